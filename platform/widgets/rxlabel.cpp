#include "platform/widgets/rxlabel.h"

#include <QPainter>

namespace platform {

TRxLabel::TRxLabel(QWidget *parent) : QLabel(parent), m_shadowColor(palette().color(QPalette::Dark))
{
    setTextFormat(Qt::PlainText);
}

void TRxLabel::setShadowColor(const QColor &color)
{
    if (color == m_shadowColor)
        return;
    m_shadowColor = color;
    update();
}

void TRxLabel::setShadowSize(int size)
{
    if (size == m_shadowSize)
        return;
    m_shadowSize = size;
    update();
}

void TRxLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(font());
    const QRect textRect = contentsRect().adjusted(0, 0, -m_shadowSize, -m_shadowSize);
    const int flags = int(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0);
    painter.setPen(m_shadowColor);
    painter.drawText(textRect.translated(m_shadowSize, m_shadowSize), flags, text());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(textRect, flags, text());
}

} // namespace platform
