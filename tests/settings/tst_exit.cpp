#include "tests/settings/settingsfixture.h"

#include "platform/dialogs/messagedlg.h"
#include "platform/richedit/richedit.h"
#include "platform/system/formbounds.h"
#include "platform/widgets/lcd99.h"
#include "platform/widgets/menus.h"
#include "platform/widgets/toolbar.h"

namespace {

// The value names are grouped as the exit writes them: these first, then the window's and the
// toolbars' values when they are saved, then switchesLast. The tests compare the order too.
const QStringList switchesFirst = {"Wordwrap", "Clock"};
const QStringList switchesLast = {"Standard", "Formatting", "Font", "Associate"};
const QStringList toolBarPlaces = {"T1Top", "T1Left", "T2Top", "T2Left", "T3Top", "T3Left"};

// Shows the window as the program block does and waits until it is on screen.
void show()
{
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    // Handles events that arrive shortly after the window is exposed, before a test reads or
    // changes its geometry.
    QTest::qWait(20);
}

} // namespace

class TestExit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void valuesWrittenInEachCase_data();
    void valuesWrittenInEachCase();
    void normalPlacementRoundTripsWithoutDrift();
    void maximizedKeepsTheNormalPlacementBehind();
    void windowSavingOffStillAppliesTheStoredPlacement();
    void hiddenToolBarKeepsItsPlace();
    void missingKeyIsReportedAndNotMadeAgain();
};

void TestExit::valuesWrittenInEachCase_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("savewindow");
    QTest::addColumn<QStringList>("written");
    // A maximized window writes its state but not its four bounds, so the normal placement already
    // stored stays: 14 names here against 18 in the next row.
    QTest::newRow("saving on, maximized")
        << "wsMaximized"
        << "1" << switchesFirst + QStringList{"Savewindow", "State"} + toolBarPlaces + switchesLast;
    QTest::newRow("saving on, normal")
        << "wsNormal"
        << "1"
        << switchesFirst + QStringList{"Savewindow", "State", "Height", "Width", "Top", "Left"} +
               toolBarPlaces + switchesLast;
    // Savewindow itself is still written, as the choice must be kept, but the state, the bounds
    // and the toolbar places are not. That leaves 7 names.
    QTest::newRow("saving off") << "wsNormal"
                                << "0" << switchesFirst + QStringList{"Savewindow"} + switchesLast;
}

void TestExit::valuesWrittenInEachCase()
{
    QFETCH(QString, state);
    QFETCH(QString, savewindow);
    QFETCH(QStringList, written);
    SettingsFixture fixture;
    fixture.store(
        {{"State", state}, {"Savewindow", savewindow}, {"Path", platform::ProgramFolder()}});
    fixture.start();
    show();
    // Emptied between start and exit, so names() lists only what the exit writes. The key itself
    // must remain, since the exit does not make a missing one.
    fixture.emptyKey();
    fixture.exit();
    QCOMPARE(fixture.messages(), QStringList());
    QCOMPARE(fixture.names(), written);
    QCOMPARE(fixture.value(QStringLiteral("Savewindow")), savewindow);
    if (written.contains(QStringLiteral("State")))
        QCOMPARE(fixture.value(QStringLiteral("State")), state);

    // After a removal in the same run nothing at all is written.
    fixture.script.answer(platform::mrOk); // the values left out above are filled in
    fixture.start();
    // Key and flag together are the state that a removal leaves. With the key gone but the flag
    // unset, the exit would report a failed write, as missingKeyIsReportedAndNotMadeAgain shows.
    platform::TRegistry().DeleteKey(QStringLiteral("SOFTWARE\\Mivra"));
    Uninstalled = true;
    fixture.exit();
    QVERIFY(!fixture.keyExists());
}

void TestExit::normalPlacementRoundTripsWithoutDrift()
{
    SettingsFixture fixture;
    fixture.store({{"State", "wsNormal"}, {"Path", platform::ProgramFolder()}});
    fixture.start();
    show();
    // The user places the window; the frame is the platform's.
    const QMargins frame(Form1->geometry().left() - Form1->frameGeometry().left(),
                         Form1->geometry().top() - Form1->frameGeometry().top(), 0, 0);
    Form1->move(100, 50);
    // move places the frame but resize sets the area inside it, so the frame is taken off first.
    // The bottom and right edges are taken to be as wide as the left one: with 4 at the left and
    // 24 at the top, the inside is 632 by 452.
    Form1->resize(QSize(640, 480) - QSize(2 * frame.left(), frame.top() + frame.left()));
    QTest::qWait(20);
    QCOMPARE(platform::formBounds(Form1), QRect(100, 50, 640, 480));
    fixture.exit();

    // Each run starts from what the last one stored, so an error of even one pixel, such as a
    // frame counted on one side only, would show here.
    for (int run = 0; run < 3; ++run) {
        QCOMPARE(fixture.value(QStringLiteral("State")), QStringLiteral("wsNormal"));
        QCOMPARE(QStringList({fixture.value("Width"), fixture.value("Height"),
                              fixture.value("Left"), fixture.value("Top")}),
                 QStringList({"640", "480", "100", "50"}));
        fixture.start();
        show();
        QVERIFY(!Form1->isMaximized());
        QCOMPARE(Form1->frameGeometry(), QRect(100, 50, 640, 480));
        fixture.exit();
    }
}

void TestExit::maximizedKeepsTheNormalPlacementBehind()
{
    SettingsFixture fixture;
    fixture.store({{"State", "wsMaximized"},
                   {"Width", "640"},
                   {"Height", "480"},
                   {"Left", "100"},
                   {"Top", "50"},
                   {"Path", platform::ProgramFolder()}});
    for (int run = 0; run < 2; ++run) {
        fixture.start();
        show();
        QVERIFY(Form1->isMaximized());
        // While the window is maximized, formBounds still gives the normal placement behind it.
        QCOMPARE(platform::formBounds(Form1), QRect(100, 50, 640, 480));
        fixture.exit();
        QCOMPARE(fixture.value(QStringLiteral("State")), QStringLiteral("wsMaximized"));
        // The maximized exit does not write the width, so this is still the value stored at the
        // beginning.
        QCOMPARE(fixture.value(QStringLiteral("Width")), QStringLiteral("640"));
    }

    // Restored, the window takes the normal placement, and the exit stores it.
    fixture.start();
    show();
    Form1->showNormal();
    // Gives the window system time to carry out the change before the frame is measured.
    QTest::qWait(50);
    QCOMPARE(Form1->frameGeometry(), QRect(100, 50, 640, 480));
    fixture.exit();
    QCOMPARE(fixture.value(QStringLiteral("State")), QStringLiteral("wsNormal"));
    QCOMPARE(fixture.value(QStringLiteral("Left")), QStringLiteral("100"));
    QCOMPARE(fixture.value(QStringLiteral("Height")), QStringLiteral("480"));
}

void TestExit::windowSavingOffStillAppliesTheStoredPlacement()
{
    SettingsFixture fixture;
    fixture.store({{"Savewindow", "0"},
                   {"State", "wsNormal"},
                   {"Width", "640"},
                   {"Height", "480"},
                   {"T2Top", "2"},
                   {"T2Left", "300"},
                   {"Path", platform::ProgramFolder()}});
    fixture.start();
    show();
    // Neither this move nor the toolbar's may reach the store, as Savewindow is 0.
    Form1->move(300, 300);
    Form1->ToolBar2->setLeft(400);
    fixture.exit();
    fixture.start();
    // The size comes from the stored values, and 20, 20 are the defaults that store() wrote for
    // Left and Top.
    QCOMPARE(platform::formBounds(Form1), QRect(20, 20, 640, 480));
    QCOMPARE(Form1->ToolBar2->Left(), 300);
    QVERIFY(!SaveWindowEnabled);
}

void TestExit::hiddenToolBarKeepsItsPlace()
{
    SettingsFixture fixture;
    fixture.store({{"State", "wsNormal"}, {"Path", platform::ProgramFolder()}});
    fixture.start();
    show();
    Form1->Formatting1->trigger(); // the band's menu hides the toolbar
    // isVisibleTo asks whether the toolbar would show if the window did. That also works after the
    // second start below, where the window is not shown.
    QVERIFY(!Form1->ToolBar2->isVisibleTo(Form1));
    // Changed on the editor and the clock themselves and not through a menu, and the exit stores
    // what it finds there.
    Form1->RichEdit1->setWordWrap(false);
    Form1->LCD->hide();
    // Read before the exit, which destroys the toolbar with its window.
    const int top = Form1->ToolBar2->Top();
    const int left = Form1->ToolBar2->Left();
    fixture.exit();
    QCOMPARE(fixture.value(QStringLiteral("Formatting")), QStringLiteral("0"));
    QCOMPARE(fixture.value(QStringLiteral("Standard")), QStringLiteral("1"));
    QCOMPARE(fixture.value(QStringLiteral("Wordwrap")), QStringLiteral("0"));
    QCOMPARE(fixture.value(QStringLiteral("Clock")), QStringLiteral("0"));
    QCOMPARE(fixture.value(QStringLiteral("T2Top")), QString::number(top));
    QCOMPARE(fixture.value(QStringLiteral("T2Left")), QString::number(left));

    fixture.start();
    QVERIFY(!Form1->ToolBar2->isVisibleTo(Form1));
    QVERIFY(!Form1->Formatting1->isChecked());
    QCOMPARE(Form1->ToolBar2->Top(), top);
    QCOMPARE(Form1->ToolBar2->Left(), left);
}

void TestExit::missingKeyIsReportedAndNotMadeAgain()
{
    SettingsFixture fixture;
    fixture.store({{"Path", platform::ProgramFolder()}});
    fixture.start();
    QVERIFY(platform::TRegistry().DeleteKey(QStringLiteral("SOFTWARE\\Mivra")));
    // Queued before the exit, because the message comes up while the window is being destroyed.
    fixture.script.answer(platform::mrOk);
    fixture.exit();
    // The failed write does not keep the window or the registry object alive.
    QCOMPARE(Form1, nullptr);
    QCOMPARE(SettingsRegistry, nullptr);
    // One message only: the first write fails and the exit tries no other value.
    QCOMPARE(fixture.messages(), QStringList{"Failed to set data for 'Wordwrap'"});
    QCOMPARE(fixture.script.last().icon, QStringLiteral("error"));
    QCOMPARE(fixture.script.last().caption, QStringLiteral("Untitled.rtf - Mivra"));
    QVERIFY(!fixture.keyExists());

    // The next start makes the key again with its defaults.
    fixture.script.answer(platform::mrOk);
    fixture.start();
    QCOMPARE(fixture.messages().last(), QStringLiteral(" Mivra was registered successfully ."));
    // The new key holds all 22 values, not only those that an exit writes.
    QCOMPARE(fixture.names().size(), 22);
}

QTEST_MAIN(TestExit)
#include "tst_exit.moc"
