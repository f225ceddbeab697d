#pragma once

#include <QFont>
#include <QObject>

#include "platform/colors.h"

class QWidget;

namespace platform {

// The font dialog: the font and colour to preset, and after OK the user's choice.
class TFontDialog : public QObject
{
    Q_OBJECT

public:
    explicit TFontDialog(QWidget *owner);

    QFont Font() const { return m_font; }
    void setFont(const QFont &font) { m_font = font; }
    TColor Color() const { return m_color; }
    void setColor(TColor color) { m_color = color; }

    bool Execute(); // true on OK

private:
    QWidget *m_owner;
    QFont m_font;
    TColor m_color = clWindowText;
};

} // namespace platform
