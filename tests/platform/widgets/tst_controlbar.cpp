#include "platform/widgets/controlbar.h"
#include "platform/widgets/toolbar.h"

#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <memory>

using platform::TControlBar;
using platform::TToolBar;

// A band of the main window's shape: one toolbar on the first row, two on the second.
class Band
{
public:
    Band()
    {
        window.resize(587, 200);
        bar = new TControlBar(&window);
        bar->setGeometry(0, 0, 587, 0);
        const struct
        {
            int width, left, top, buttons;
        } design[] = {{263, 11, 2, 10}, {232, 236, 28, 9}, {212, 11, 28, 1}};
        for (const auto &place : design) {
            auto *toolBar = new TToolBar(QStringLiteral("tb"));
            for (int i = 0; i < place.buttons; ++i)
                toolBar->addButton();
            toolBar->setFixedWidth(place.width);
            toolBar->setPlace(place.left, place.top);
            bar->addToolBar(toolBar);
            toolBars.append(toolBar);
        }
        window.show();
    }
    // Drags a toolbar by its grab handle by the given distance.
    void drag(TToolBar *toolBar, QPoint by)
    {
        const QPoint from = toolBar->geometry().topLeft() + QPoint(-5, 10);
        QTest::mousePress(bar, Qt::LeftButton, {}, from);
        QTest::mouseMove(bar, from + by / 2);
        QTest::mouseMove(bar, from + by);
        QTest::mouseRelease(bar, Qt::LeftButton, {}, from + by);
    }

    QWidget window;
    TControlBar *bar;
    QList<TToolBar *> toolBars;
};

class TestControlBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rowsAndAutoHeight();
    void draggingMovesAndSnaps();
    void draggingToANewRowAndBack();
    void narrowBandWrapsWhatDoesNotFit();
    void freeAreaClickAndContextMenu();
    void skinTiledBehindToolbars();
};

void TestControlBar::rowsAndAutoHeight()
{
    Band band;
    QCOMPARE(band.bar->height(), 52);
    QCOMPARE(band.toolBars[0]->geometry(), QRect(11, 2, 263, 22));
    QCOMPARE(band.toolBars[1]->geometry(), QRect(236, 28, 232, 22));
    QCOMPARE(band.toolBars[2]->geometry(), QRect(11, 28, 212, 22));

    // A row without a visible toolbar closes up; the toolbars keep their own places.
    band.toolBars[0]->hide();
    QCOMPARE(band.bar->height(), 26);
    QCOMPARE(band.toolBars[2]->y(), 2);
    QCOMPARE(band.toolBars[2]->Top(), 28);
    band.toolBars[0]->show();
    QCOMPARE(band.bar->height(), 52);
    QCOMPARE(band.toolBars[2]->y(), 28);

    // Overlapping places are pushed apart, not stacked; a place past the end is pulled back.
    band.toolBars[1]->setLeft(20);
    QVERIFY(band.toolBars[1]->x() >= band.toolBars[2]->geometry().right());
    band.toolBars[1]->setLeft(2000);
    QCOMPARE(band.toolBars[1]->geometry().right(), band.bar->width() - 1);
    QCOMPARE(band.toolBars[1]->Left(), 2000);
}

void TestControlBar::draggingMovesAndSnaps()
{
    Band band;
    QVERIFY(QTest::qWaitForWindowExposed(&band.window));
    TToolBar *formatting = band.toolBars[1];
    // Up by most of a row and sideways: it lands on the first row's grid.
    band.drag(formatting, QPoint(100, -20));
    QCOMPARE(formatting->y(), 2);
    QCOMPARE(formatting->Top(), 2);
    QCOMPARE(formatting->x(), 336);
    QCOMPARE(formatting->Left(), 336);
    QCOMPARE(band.bar->height(), 52);

    // Dropped onto the standard toolbar, it is pushed past it and keeps that place.
    band.drag(formatting, QPoint(-300, 0));
    QCOMPARE(formatting->x(), 11 + 263 + 13);
    QCOMPARE(formatting->Left(), formatting->x());
}

void TestControlBar::draggingToANewRowAndBack()
{
    Band band;
    QVERIFY(QTest::qWaitForWindowExposed(&band.window));
    TToolBar *font = band.toolBars[2];
    band.drag(font, QPoint(0, 26));
    QCOMPARE(band.bar->height(), 78);
    QCOMPARE(font->y(), 54);
    // Its old row still holds the formatting toolbar.
    QCOMPARE(band.toolBars[1]->y(), 28);

    band.drag(band.toolBars[1], QPoint(0, -26));
    QCOMPARE(band.bar->height(), 52);
    QCOMPARE(band.toolBars[1]->y(), 2);
    QCOMPARE(font->y(), 28);
}

void TestControlBar::narrowBandWrapsWhatDoesNotFit()
{
    Band band;
    QVERIFY(QTest::qWaitForWindowExposed(&band.window));
    TToolBar *formatting = band.toolBars[1];
    band.bar->resize(400, band.bar->height());
    QCOMPARE(band.bar->height(), 78);
    QCOMPARE(formatting->geometry(), QRect(11, 54, 232, 22));
    QCOMPARE(band.toolBars[2]->geometry(), QRect(11, 28, 212, 22));
    QCOMPARE(formatting->Left(), 236);
    QCOMPARE(formatting->Top(), 28);

    // The first toolbar of a row stays on it even when the band is narrower than it.
    band.bar->resize(200, band.bar->height());
    QCOMPARE(band.toolBars[0]->geometry(), QRect(11, 2, 263, 22));
    QCOMPARE(band.bar->height(), 78);

    band.bar->resize(587, band.bar->height());
    QCOMPARE(band.bar->height(), 52);
    QCOMPARE(formatting->geometry(), QRect(236, 28, 232, 22));
}

void TestControlBar::freeAreaClickAndContextMenu()
{
    Band band;
    QVERIFY(QTest::qWaitForWindowExposed(&band.window));
    QSignalSpy clicked(band.bar, &TControlBar::OnClick);
    QTest::mouseClick(band.bar, Qt::LeftButton, {}, QPoint(560, 10));
    QCOMPARE(clicked.count(), 1);
    // A press on a grab handle starts a drag, not a click.
    band.drag(band.toolBars[0], QPoint(0, 0));
    QCOMPARE(clicked.count(), 1);

    QMenu menu;
    menu.addAction(QStringLiteral("&Standard"));
    band.bar->setPopupMenu(&menu);
    QSignalSpy shown(&menu, &QMenu::aboutToShow);
    QTimer::singleShot(0, &menu, &QMenu::close);
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(560, 10),
                            band.bar->mapToGlobal(QPoint(560, 10)));
    QApplication::sendEvent(band.bar, &event);
    QCOMPARE(shown.count(), 1);
}

void TestControlBar::skinTiledBehindToolbars()
{
    Band band;
    QVERIFY(QTest::qWaitForWindowExposed(&band.window));
    QImage skin(7, 5, QImage::Format_RGB32);
    skin.fill(QColor(10, 200, 30));
    skin.setPixel(0, 0, qRgb(250, 0, 0));
    band.bar->setPicture(QPixmap::fromImage(skin));
    const QImage shot = band.window.grab().toImage();
    // Tiled from the top-left corner at the picture's own size.
    QCOMPARE(shot.pixelColor(0, 5), QColor(250, 0, 0));
    QCOMPARE(shot.pixelColor(560, 5), QColor(250, 0, 0));
    QCOMPARE(shot.pixelColor(567, 10), QColor(250, 0, 0));
    // Through a toolbar: at a button's corner the skin shows.
    const QPoint inside = band.toolBars[0]->geometry().topLeft() + QPoint(1, 1);
    QCOMPARE(shot.pixelColor(inside), QColor(skin.pixel(inside.x() % 7, inside.y() % 5)));
}

QTEST_MAIN(TestControlBar)
#include "tst_controlbar.moc"
