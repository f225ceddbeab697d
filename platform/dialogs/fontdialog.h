#pragma once

#include "platform/richedit/richedit.h"
#include "platform/system/colors.h"

#include <QObject>
#include <QString>

class QWidget;

namespace platform {

enum TFontDialogOption : unsigned
{
    fdEffects = 1,   // the underline and strike-out boxes and the colour list
    fdNoFaceSel = 2, // open with no face name chosen
    fdNoSizeSel = 4  // open with no size chosen
};
using TFontDialogOptions = unsigned;

// A font as the font dialog presets and reports it.
struct TFont
{
    QString Name;
    int Size = 8; // whole points
    TFontStyles Style = 0;
    TColor Color = clWindowText;
};

// The font dialog: the screen's fonts (the printer's are the same), a style, a size in whole
// points with no limit, and with fdEffects underline, strike-out and the sixteen standard
// colours. Face name, size and colour that the user leaves alone are reported as preset.
class TFontDialog : public QObject
{
    Q_OBJECT

public:
    explicit TFontDialog(QWidget *owner);

    TFont Font() const { return m_font; }
    void setFont(const TFont &font) { m_font = font; }
    TFontDialogOptions Options() const { return m_options; }
    void setOptions(TFontDialogOptions options) { m_options = options; }

    bool Execute(); // true on OK, when Font holds the choice

private:
    QWidget *m_owner;
    TFont m_font;
    TFontDialogOptions m_options = fdEffects;
};

} // namespace platform
