#include "platform/widgets/checkmarks.h"

#include <QPainter>
#include <QPainterPath>

namespace platform {

namespace {

constexpr int kImageSize = 16;

QPainterPath markPath(CheckMark mark)
{
    QPainterPath path;
    if (mark == CheckMark::Dot) {
        path.addEllipse(QPointF(11.5, 11.5), 4, 4);
        return path;
    }
    path.moveTo(3.5, 8);
    path.lineTo(6.5, 11.5);
    path.lineTo(12.5, 4.5);
    return path;
}

void drawMark(QPainter &painter, CheckMark mark)
{
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath path = markPath(mark);
    const QColor ink(Qt::black);
    const QColor outline(Qt::white);
    if (mark == CheckMark::Dot) {
        painter.setPen(QPen(outline, 1.6));
        painter.setBrush(ink);
        painter.drawPath(path);
        return;
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(outline, 4.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(path);
    painter.setPen(QPen(ink, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(path);
}

} // namespace

QIcon withCheckMark(const QIcon &icon, CheckMark mark)
{
    const QPixmap image = icon.pixmap(kImageSize, kImageSize);
    QPixmap marked = image;
    {
        QPainter painter(&marked);
        drawMark(painter, mark);
    }
    QIcon result;
    result.addPixmap(image, QIcon::Normal, QIcon::Off);
    result.addPixmap(marked, QIcon::Normal, QIcon::On);
    return result;
}

} // namespace platform
