// Renders an SVG picture into a square PNG of the given size: the build makes the application
// icon's theme sizes with it, so that no rendition is kept beside its source.
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QTextStream err(stderr);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 4) {
        err << "usage: mivra-svgrender <picture.svg> <size> <output.png>\n";
        return 2;
    }
    bool isNumber = false;
    const int size = arguments.at(2).toInt(&isNumber);
    if (!isNumber || size < 1 || size > 4096) {
        err << "mivra-svgrender: not a size: " << arguments.at(2) << "\n";
        return 2;
    }
    QSvgRenderer renderer(arguments.at(1));
    if (!renderer.isValid()) {
        err << "mivra-svgrender: cannot read " << arguments.at(1) << "\n";
        return 1;
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    if (!image.save(arguments.at(3), "PNG")) {
        err << "mivra-svgrender: cannot write " << arguments.at(3) << "\n";
        return 1;
    }
    return 0;
}
