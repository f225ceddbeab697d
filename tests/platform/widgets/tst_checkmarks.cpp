#include "platform/widgets/checkmarks.h"

#include <QImage>
#include <QPixmap>
#include <QTest>

using platform::CheckMark;

class TestCheckMarks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void markShowsOnAnyImageAndRow_data();
    void markShowsOnAnyImageAndRow();
};

void TestCheckMarks::markShowsOnAnyImageAndRow_data()
{
    QTest::addColumn<int>("mark");
    QTest::addColumn<QColor>("image");
    for (const auto &[name, mark] : {std::pair{"dot", CheckMark::Dot}, {"tick", CheckMark::Tick}})
        for (const QColor &colour : {QColor(Qt::white), QColor(Qt::black), QColor(Qt::yellow)})
            QTest::addRow("%s on %s", name, qPrintable(colour.name())) << int(mark) << colour;
}

// The unchecked picture is the image itself. The checked one changes it with black pixels and
// white ones, so the mark stands out from an image of any colour, on a white row as on a
// highlighted one.
void TestCheckMarks::markShowsOnAnyImageAndRow()
{
    QFETCH(int, mark);
    QFETCH(QColor, image);
    QPixmap square(16, 16);
    square.fill(image);
    const QIcon icon = platform::withCheckMark(QIcon(square), CheckMark(mark));

    const QImage off = icon.pixmap(16, QIcon::Normal, QIcon::Off).toImage();
    const QImage on = icon.pixmap(16, QIcon::Normal, QIcon::On).toImage();
    const QImage selected = icon.pixmap(16, QIcon::Active, QIcon::On).toImage();
    QCOMPARE(off, square.toImage());
    QCOMPARE(selected, on);
    int black = 0;
    int white = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const QColor pixel = on.pixelColor(x, y);
            if (pixel == off.pixelColor(x, y))
                continue;
            black += pixel.lightness() < 40;
            white += pixel.lightness() > 215;
        }
    QVERIFY2(black >= 6, qPrintable(QString::number(black)));
    QVERIFY2(white >= 6 || image == Qt::white, qPrintable(QString::number(white)));
}

QTEST_MAIN(TestCheckMarks)
#include "tst_checkmarks.moc"
