#include "platform/widgets/statusbar.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QSizeGrip>
#include <QStyle>
#include <QStyleOption>

namespace platform {

namespace {
constexpr int BarHeight = 19;
constexpr int TextIndent = 3;
constexpr int StatusFontPixels = 10;
constexpr int FrameGap = 2;                           // between one panel's frame and the next
constexpr int TextMargin = TextIndent + 1 + FrameGap; // a panel's width beyond its text's

bool isSpacer(const TStatusPanel *panel)
{
    return panel->Bevel() == pbNone && panel->Text().isEmpty();
}
} // namespace

void TStatusPanel::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    m_bar->panelChanged(this, false);
}

void TStatusPanel::setWidth(int width)
{
    if (width == m_width)
        return;
    m_width = width;
    m_bar->panelChanged(this, true);
}

void TStatusPanel::setBevel(TStatusPanelBevel bevel)
{
    if (bevel == m_bevel)
        return;
    m_bevel = bevel;
    m_bar->panelChanged(this, false);
}

TALStatusBar::TALStatusBar(QWidget *parent) : QWidget(parent)
{
    setFixedHeight(BarHeight);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The desktop's face at the small size status bars use, so that "Modified" fits its panel.
    QFont small;
    small.setPixelSize(StatusFontPixels);
    setFont(small);
    m_grip = new QSizeGrip(this);
    m_grip->resize(m_grip->sizeHint().boundedTo(QSize(BarHeight, BarHeight)));
}

TALStatusBar::~TALStatusBar()
{
    qDeleteAll(m_panels);
}

TStatusPanel *TALStatusBar::addPanel(const QString &text, int width, TStatusPanelBevel bevel)
{
    auto *panel = new TStatusPanel(this);
    m_panels.append(panel);
    panel->setText(text);
    panel->setWidth(width);
    panel->setBevel(bevel);
    layOut();
    update();
    return panel;
}

QRect TALStatusBar::panelRect(int index) const
{
    int left = 0;
    for (int i = 0; i < index; ++i)
        left += m_widths.at(i);
    const int right = index == m_panels.size() - 1 ? width() : left + m_widths.at(index);
    return QRect(left, 0, std::max(0, right - left), height());
}

QSize TALStatusBar::sizeHint() const
{
    return QSize(QWidget::sizeHint().width(), BarHeight);
}

QFont TALStatusBar::textFont(int index) const
{
    return m_fonts.at(index);
}

// Each text in the bar's face, or condensed where that is too wide; a panel that still cannot
// hold its text grows, and the spacers after it give up the room as far as they have it.
void TALStatusBar::layOut()
{
    QFont condensed = font();
    condensed.setStretch(QFont::Condensed);
    m_widths.clear();
    m_fonts.clear();
    for (const TStatusPanel *panel : m_panels) {
        m_widths.append(panel->Width());
        m_fonts.append(font());
    }
    for (int i = 0; i < m_panels.size(); ++i) {
        const QString text = m_panels.at(i)->Text();
        const auto needed = [&](const QFont &face) {
            return QFontMetrics(face).horizontalAdvance(text) + TextMargin;
        };
        if (text.isEmpty() || needed(font()) <= m_widths[i])
            continue;
        m_fonts[i] = condensed;
        int growth = needed(condensed) - m_widths[i];
        if (growth <= 0)
            continue;
        m_widths[i] += growth;
        for (int j = i + 1; j < m_panels.size() - 1 && growth > 0; ++j) {
            if (!isSpacer(m_panels.at(j)))
                continue;
            const int taken = std::min(growth, m_widths[j]);
            m_widths[j] -= taken;
            growth -= taken;
        }
    }
}

void TALStatusBar::panelChanged(const TStatusPanel *panel, bool geometry)
{
    ++m_panelRepaints;
    const int index = int(m_panels.indexOf(panel));
    if (index < 0 || index >= m_widths.size())
        return; // still being added
    const QList<int> widths = m_widths;
    layOut();
    if (geometry || m_widths != widths) {
        update();
        return;
    }
    update(panelRect(index));
}

// Panels are drawn with a two-pixel gap between frames, as status bars do, half of it on each
// side, so that a child standing 3 pixels inside a panel keeps clear of both of its edges.
QRect TALStatusBar::frameRect(int index) const
{
    return panelRect(index).adjusted(FrameGap / 2, 2, -FrameGap / 2, -1);
}

QRect TALStatusBar::textRect(int index) const
{
    return frameRect(index).adjusted(TextIndent, 0, -1, 0);
}

void TALStatusBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor shadow = palette().color(QPalette::Mid);
    const QColor light = palette().color(QPalette::Light);
    for (int i = 0; i < m_panels.size(); ++i) {
        const TStatusPanel *panel = m_panels.at(i);
        const QRect frame = frameRect(i);
        if (panel->Bevel() != pbNone) {
            const bool lowered = panel->Bevel() == pbLowered;
            painter.setPen(lowered ? shadow : light);
            painter.drawLine(frame.topLeft(), frame.topRight());
            painter.drawLine(frame.topLeft(), frame.bottomLeft());
            painter.setPen(lowered ? light : shadow);
            painter.drawLine(frame.bottomLeft(), frame.bottomRight());
            painter.drawLine(frame.topRight(), frame.bottomRight());
        }
        painter.setPen(palette().color(QPalette::WindowText));
        painter.setFont(m_fonts.at(i));
        painter.drawText(textRect(i), Qt::AlignLeft | Qt::AlignVCenter, panel->Text());
    }
}

void TALStatusBar::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        layOut();
        update();
    }
}

void TALStatusBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The grip lies under the bar's children, as a grip drawn by the bar itself would: where
    // the window is narrow enough to bring the clock to the bar's end, the clock stays whole.
    m_grip->move(width() - m_grip->width(), height() - m_grip->height());
    m_grip->lower();
}

} // namespace platform
