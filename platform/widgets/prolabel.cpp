#include "platform/widgets/prolabel.h"

#include <QPainter>
#include <QPainterPath>

namespace platform {

namespace {

QPoint unitStep(TDirection direction)
{
    switch (direction) {
    case TDirection::drUp:
        return {0, -1};
    case TDirection::drDown:
        return {0, 1};
    case TDirection::drLeft:
        return {-1, 0};
    case TDirection::drRight:
        return {1, 0};
    case TDirection::drUpLeft:
        return {-1, -1};
    case TDirection::drUpRight:
        return {1, -1};
    case TDirection::drDownLeft:
        return {-1, 1};
    case TDirection::drDownRight:
        return {1, 1};
    }
    return {};
}

} // namespace

TProLabel::TProLabel(QWidget *parent) : QWidget(parent) {}

void TProLabel::setCaption(const QString &caption)
{
    m_caption = caption;
    update();
}

void TProLabel::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void TProLabel::setAngle(int degrees)
{
    m_angle = degrees;
    update();
}

void TProLabel::setHighlight(const Edge &highlight)
{
    m_highlight = highlight;
    update();
}

void TProLabel::setShadow(const Edge &shadow)
{
    m_shadow = shadow;
    update();
}

void TProLabel::paintEvent(QPaintEvent *)
{
    // The text's outline, turned about its own centre and placed at the label's centre.
    QPainterPath text;
    text.addText(0, 0, font(), m_caption);
    QTransform turn;
    turn.translate(width() / 2.0, height() / 2.0);
    turn.rotate(-m_angle);
    turn.translate(-text.boundingRect().center().x(), -text.boundingRect().center().y());
    const QPainterPath turned = turn.map(text);

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Farthest layers first, so that nearer ones and the text itself lie on top.
    for (const Edge &edge : {m_shadow, m_highlight}) {
        const QPoint step = unitStep(edge.direction);
        for (int layer = edge.depth + edge.size - 1; layer >= edge.depth && layer > 0; --layer)
            painter.fillPath(turned.translated(step * layer), edge.color);
    }
    painter.fillPath(turned, m_color);
}

} // namespace platform
