#include "platform/widgets/groupbox.h"

#include <QTest>

using platform::TGroupBox;

class TestGroupBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void frameLineRunsThroughTheCaption();
};

void TestGroupBox::frameLineRunsThroughTheCaption()
{
    TGroupBox box(QStringLiteral("ToolBars"));
    box.resize(137, 89);
    const QImage image = box.grab().toImage();
    const int top = box.frameTop();
    const QRgb line = box.palette().color(QPalette::Mid).rgb();
    const int captionWidth = box.fontMetrics().horizontalAdvance(box.title());

    // Controls placed 16 pixels down, as dialogs place their first row, lie inside the frame.
    QVERIFY(top > 0 && top < 16);
    QCOMPARE(image.pixel(3, top), line);
    QCOMPARE(image.pixel(8 + captionWidth + 8, top), line);
    QCOMPARE(image.pixel(3, 87), line);
    // Where the caption stands the line gives way to the window's colour.
    QCOMPARE(image.pixel(9, top), box.palette().color(QPalette::Window).rgb());
}

QTEST_MAIN(TestGroupBox)
#include "tst_groupbox.moc"
