#include "editor/form1.h"
#include "platform/dialogs/messagedlg.h"
#include "platform/richedit/richedit.h"
#include "platform/system/timeformat.h"
#include "platform/widgets/label.h"
#include "platform/widgets/lcd99.h"
#include "platform/widgets/statusbar.h"
#include "tests/editor/quietwindow.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace platform;

class TestStatusBarClock : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup() { form.reset(); }

    void modifiedMarkFollowsTheFlag();
    void indicatorsGoOnWhileAMessageBoxIsOpen();
    void layoutFollowsTheWidth_data();
    void layoutFollowsTheWidth();
    void clickOnTheClockHidesIt();
    void clockShowsTheFirstFiveCells_data();
    void clockShowsTheFirstFiveCells();
    void tickShowsTheTimeAlsoWhileHidden();

private:
    TStatusPanel *panel(int index) const { return form->ALStatusBar1->Panels(index); }
    void setOuterWidth(int width);

    std::unique_ptr<TForm1> form;
};

void TestStatusBarClock::init()
{
    form = makeQuietWindow();
    form->show();
    // Frame sizes, visibility and child positions are dependable once the window is on screen. If
    // this fails, Qt Test skips the test itself.
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
}

// Sets the width including the window frame, which is what the layout rows are given in.
void TestStatusBarClock::setOuterWidth(int width)
{
    // resize() takes the width without the frame: for 587 outside and a frame of 8 in total, it
    // gets 579. The window system may apply it later, hence the waiting comparison.
    const int frame = form->frameGeometry().width() - form->width();
    form->resize(width - frame, form->height());
    QTRY_COMPARE(form->frameGeometry().width(), width);
}

void TestStatusBarClock::modifiedMarkFollowsTheFlag()
{
    // Changing the flag does not by itself update the panel; the mark follows at the next tick,
    // here called by hand.
    form->RichEdit1->setModified(true);
    form->Timer1Timer(form->Timer1);
    QCOMPARE(panel(2)->Text(), QStringLiteral("Modified"));
    form->RichEdit1->setModified(false);
    form->Timer1Timer(form->Timer1);
    QCOMPARE(panel(2)->Text(), QString());
}

// The refresher keeps ticking inside a message box's own loop.
void TestStatusBarClock::indicatorsGoOnWhileAMessageBoxIsOpen()
{
    form->Timer1->start();
    bool seen = false;
    QTimer watch;
    connect(&watch, &QTimer::timeout, this, [&] {
        QWidget *box = QApplication::activeModalWidget();
        if (!box)
            return;
        // The flag is set once the box is open, so a mark seen at a later poll must come from a
        // tick inside the box's loop. Seeing it closes the box and lets MessageDlg() return.
        if (!form->RichEdit1->Modified()) {
            form->RichEdit1->setModified(true);
            return;
        }
        seen = panel(2)->Text() == QLatin1String("Modified");
        if (seen)
            box->close();
    });
    watch.start(20);
    // If the mark never appears, this closes the box after five seconds, so the test fails at the
    // check below instead of hanging.
    QTimer::singleShot(5000, this, [] {
        if (QWidget *box = QApplication::activeModalWidget())
            box->close();
    });
    MessageDlg(QStringLiteral("Busy"), MsgDlgType::mtInformation, mbOK);
    QVERIFY(seen);
}

void TestStatusBarClock::layoutFollowsTheWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("spacer");
    QTest::addColumn<int>("clockLeft");
    QTest::newRow("design width") << 587 << 187 << 496;
    QTest::newRow("wide") << 800 << 400 << 709;
    QTest::newRow("400") << 400 << 0 << 309;
    QTest::newRow("narrower") << 330 << 0 << 309;
    QTest::newRow("narrowest") << 310 << 0 << 309;
    QTest::newRow("372") << 372 << 0 << 309;
}

// Panel 3 takes the width beyond 400 pixels; the clock and its label keep 91 pixels from the
// right edge but never stand left of 309. The clock stays clear of its panel's frame, and the
// size grip never covers it.
void TestStatusBarClock::layoutFollowsTheWidth()
{
    QFETCH(int, width);
    QFETCH(int, spacer);
    QFETCH(int, clockLeft);
    setOuterWidth(700);
    setOuterWidth(width);
    QCOMPARE(panel(3)->Width(), spacer);
    QCOMPARE(form->LCD->pos(), QPoint(clockLeft, 3));
    QCOMPARE(form->Label1->pos(), QPoint(clockLeft, 0));
    QCOMPARE(form->ALStatusBar1->panelRect(8).left(), clockLeft - 3);

    const QRect clock = form->LCD->geometry();
    const QRect frame = form->ALStatusBar1->frameRect(8);
    QVERIFY(frame.adjusted(1, 1, -1, -1).contains(clock));
    for (const QPoint &corner :
         {clock.topLeft(), clock.topRight(), clock.bottomLeft(), clock.bottomRight()})
        if (form->ALStatusBar1->rect().contains(corner))
            QCOMPARE(form->ALStatusBar1->childAt(corner), form->LCD);
}

// A click on the clock hides it with its frame; a click on the grey label brings both back.
void TestStatusBarClock::clickOnTheClockHidesIt()
{
    QTest::mouseClick(form->LCD, Qt::LeftButton);
    QVERIFY(!form->LCD->isVisible());
    QCOMPARE(panel(8)->Bevel(), pbNone);
    QVERIFY(form->Label1->isVisible());
    // mouseClick() delivers to the named widget even if another covers it. childAt() skips hidden
    // widgets and returns the topmost one, so it shows that a real click would reach the label
    // now, and the clock once it is back.
    QCOMPARE(form->ALStatusBar1->childAt(form->Label1->geometry().center()), form->Label1);

    QTest::mouseClick(form->Label1, Qt::LeftButton);
    QVERIFY(form->LCD->isVisible());
    QCOMPARE(panel(8)->Bevel(), pbLowered);
    QCOMPARE(form->ALStatusBar1->childAt(form->LCD->geometry().center()), form->LCD);
}

void TestStatusBarClock::clockShowsTheFirstFiveCells_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("cells");
    QTest::newRow("24-hour") << "de_DE" << QTime(14, 5, 33) << "14:05";
    QTest::newRow("12-hour, one-digit hour") << "en_US" << QTime(9, 5, 33) << "9:05:";
    QTest::newRow("12-hour, two-digit hour") << "en_US" << QTime(22, 5, 33) << "10:05";
    // The Greek designator's letters blank all five cells, not just a part of the text.
    QTest::newRow("designator outside A to Z") << "el_GR" << QTime(9, 5, 33) << "     ";
}

// The time in a locale's long format, shown as the clock shows it.
void TestStatusBarClock::clockShowsTheFirstFiveCells()
{
    QFETCH(QString, locale);
    QFETCH(QTime, time);
    QFETCH(QString, cells);
    form->LCD->setValue(longTimeText(time, QLocale(locale)));
    QString shown;
    const QList<TLCD99::Cell> lit = form->LCD->Cells();
    for (const TLCD99::Cell &cell : lit)
        shown += cell.character;
    QCOMPARE(shown, cells);
}

// The clock takes the current time in the system's format at every tick, shown or hidden.
void TestStatusBarClock::tickShowsTheTimeAlsoWhileHidden()
{
    // Hides the clock first; the tick must update its value without showing it again. As the
    // second may turn during the tick, the time before or after it is accepted.
    form->LCDClick(form->LCD);
    const QString before = longTimeText(QTime::currentTime());
    form->Timer2Timer(form->Timer2);
    const QString after = longTimeText(QTime::currentTime());
    QVERIFY2(form->LCD->Value() == before || form->LCD->Value() == after,
             qPrintable(form->LCD->Value()));
    QVERIFY(!form->LCD->isVisible());
}

QTEST_MAIN(TestStatusBarClock)
#include "tst_statusbar_clock.moc"
