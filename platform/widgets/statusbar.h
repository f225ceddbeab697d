#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QSizeGrip;

namespace platform {

enum TStatusPanelBevel
{
    pbNone,
    pbLowered,
    pbRaised
};

class TALStatusBar;

// One panel of the status bar. Setting a value equal to the current one does nothing.
class TStatusPanel
{
public:
    explicit TStatusPanel(TALStatusBar *bar) : m_bar(bar) {}

    QString Text() const { return m_text; }
    void setText(const QString &text);
    int Width() const { return m_width; }
    void setWidth(int width);
    TStatusPanelBevel Bevel() const { return m_bevel; }
    void setBevel(TStatusPanelBevel bevel);

private:
    TALStatusBar *m_bar;
    QString m_text;
    int m_width = 50;
    TStatusPanelBevel m_bevel = pbLowered;
};

// A status bar of panels that can hold child controls, placed in the bar's own coordinates.
// Each panel's right edge is the sum of the widths up to it; the last reaches the bar's end.
// A text too wide for its panel is drawn condensed; one that still does not fit widens its
// panel, taking the room from the blank spacer panels after it while they have any.
class TALStatusBar : public QWidget
{
    Q_OBJECT

public:
    explicit TALStatusBar(QWidget *parent = nullptr);
    ~TALStatusBar() override;

    TStatusPanel *addPanel(const QString &text, int width, TStatusPanelBevel bevel);
    int PanelCount() const { return m_panels.size(); }
    TStatusPanel *Panels(int index) const { return m_panels.at(index); }
    QRect panelRect(int index) const;
    QRect frameRect(int index) const; // where the panel's bevel is drawn
    QRect textRect(int index) const;  // where the panel's text is drawn
    QFont textFont(int index) const;  // the face the panel's text is drawn in

    // How often the bar has drawn a panel; a write of an equal value adds nothing.
    int panelRepaints() const { return m_panelRepaints; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    friend class TStatusPanel;
    void panelChanged(const TStatusPanel *panel, bool geometry);
    void layOut();

    QList<TStatusPanel *> m_panels;
    QList<int> m_widths; // as drawn: the panels' widths with the room their texts need
    QList<QFont> m_fonts;
    QSizeGrip *m_grip = nullptr;
    int m_panelRepaints = 0;
};

} // namespace platform
