#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>

namespace {

QImage rendered(QSvgRenderer &renderer, int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

// The smallest rectangle that holds every pixel drawn with any opacity.
QRect drawnArea(const QImage &image)
{
    QRect area;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0)
                area |= QRect(x, y, 1, 1);
        }
    }
    return area;
}

int opaquePixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) == 255 ? 1 : 0;
    }
    return count;
}

} // namespace

class TestIcons : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void commandPictures_data();
    void commandPictures();
    void programPictures_data();
    void programPictures();
};

void TestIcons::commandPictures_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name :
         {"new",       "open",       "save",      "cut",       "copy",   "paste",
          "print",     "printsetup", "find",      "undo",      "help",   "bold",
          "italic",    "underline",  "strikeout", "alignleft", "center", "alignright",
          "fontcolor", "bullet",     "settings",  "font"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// Each toolbar and menu picture comes with its variant shown under the mouse; both are drawn for
// 16 pixels and must stay legible there.
void TestIcons::commandPictures()
{
    QFETCH(QString, name);
    QSvgRenderer normal(QStringLiteral(":/icons/%1.svg").arg(name));
    QSvgRenderer hot(QStringLiteral(":/icons/%1-hot.svg").arg(name));
    QVERIFY(normal.isValid());
    QVERIFY(hot.isValid());
    QCOMPARE(normal.viewBoxF(), QRectF(0, 0, 16, 16));
    QCOMPARE(hot.viewBoxF(), QRectF(0, 0, 16, 16));

    const QImage picture = rendered(normal, 16);
    const QImage hotPicture = rendered(hot, 16);
    QVERIFY2(opaquePixels(picture) >= 20, "hardly anything is drawn at 16 pixels");
    QCOMPARE(drawnArea(hotPicture), drawnArea(picture));
    QVERIFY2(hotPicture != picture, "the hot variant looks exactly like the normal one");
}

void TestIcons::programPictures_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("application") << QStringLiteral(":/icons/mivra.svg");
    QTest::newRow("document") << QStringLiteral(":/icons/mivra-document.svg");
}

// The application and document icons serve every size from 16 pixels up, so the drawing must
// fill its canvas at each of them rather than sit in a corner or be clipped.
void TestIcons::programPictures()
{
    QFETCH(QString, path);
    QSvgRenderer renderer(path);
    QVERIFY(renderer.isValid());
    for (int size : {16, 32, 48, 256}) {
        const QImage picture = rendered(renderer, size);
        const QRect area = drawnArea(picture);
        QVERIFY2(area.height() >= size * 7 / 8, qPrintable(QString::number(size)));
        QVERIFY2(area.width() >= size * 5 / 8, qPrintable(QString::number(size)));
        QVERIFY2(opaquePixels(picture) >= size * size / 2, qPrintable(QString::number(size)));
    }
}

QTEST_MAIN(TestIcons)
#include "tst_icons.moc"
