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
    QRect textRect(int index) const; // where the panel's text is drawn

    // How often the bar has drawn a panel; a write of an equal value adds nothing.
    int panelRepaints() const { return m_panelRepaints; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class TStatusPanel;
    void panelChanged(const TStatusPanel *panel, bool geometry);
    QRect frameRect(int index) const;

    QList<TStatusPanel *> m_panels;
    QSizeGrip *m_grip = nullptr;
    int m_panelRepaints = 0;
};

} // namespace platform
