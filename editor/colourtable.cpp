/*
 * Paints the colour over pixels 1 to 14 of a black square, leaving the outermost pixels as its
 * border.
 */
#include "editor/colourtable.h"

#include <QPainter>
#include <QPixmap>

QIcon colourSwatch(platform::TColor colour)
{
    QPixmap swatch(16, 16);
    swatch.fill(Qt::black);
    QPainter painter(&swatch);
    painter.fillRect(1, 1, 14, 14, platform::toQColor(colour));
    return QIcon(swatch);
}
