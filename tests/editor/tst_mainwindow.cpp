#include "editor/form1.h"
#include "platform/richedit/richedit.h"
#include "platform/widgets/controlbar.h"
#include "platform/widgets/flatcombobox.h"
#include "platform/widgets/imagelist.h"
#include "platform/widgets/label.h"
#include "platform/widgets/lcd99.h"
#include "platform/widgets/menus.h"
#include "platform/widgets/statusbar.h"
#include "platform/widgets/toolbar.h"
#include "tests/editor/quietwindow.h"

#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <memory>

using platform::TMenuItem;
using platform::TToolButton;

class TestMainWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs init() and cleanup() around each test function, and around each data row of
    // menuItemsAtStart, so every row gets its own window.
    void init() { form = makeQuietWindow(); }
    void cleanup() { form.reset(); }

    void windowProperties();
    void menuItemsAtStart_data();
    void menuItemsAtStart();
    void menuHeadingsAndPopupMenus();
    void imageLists();
    void toolbarButtonsInOrder();
    void toolbarsOnTheBand();
    void statusBarPanelsAtStart();
    void timersArmedBeforeCreation();
    void bindingsReachEveryListedControl();
    void toolbarSwitchFromBandMenu();
    void bandMenuOpensOnRightClick();
    void bandFreeAreaClick();
    void fontColorButtonDropsColourMenu();
    void focusInEditorAtFirstActivation();
    void radioItemsShowTheirCheckOnTheirImage();

private:
    // Sole owner of the window under test. Pointers such as form->ToolBar1 are only borrowed from
    // it and must not be kept past the test, because cleanup() destroys the window.
    std::unique_ptr<TForm1> form;
};

void TestMainWindow::windowProperties()
{
    QCOMPARE(form->windowTitle(), QStringLiteral("Untitled.rtf - Mivra"));
    QCOMPARE(form->size(), QSize(587, 576));
    QCOMPARE(form->pos(), QPoint(225, 124));
    QCOMPARE(form->font().pointSize(), 8);
    // Compares pointers: the form's MainMenu1 must be the very menu bar installed in the window,
    // not a second one with the same contents.
    QCOMPARE(form->menuBar(), form->MainMenu1);
}

// Qt Test calls this before menuItemsAtStart and then runs that test once per row. The item's name
// serves both as the row label in reports and as the key that finds the item in the test's own
// table.
void TestMainWindow::menuItemsAtStart_data()
{
    // The columns must stand in the same order and have the same types as the values streamed into
    // newRow below, and QFETCH looks them up by these exact names.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::addColumn<bool>("enabled");
    // An empty sequence equals the shortcut of an item that has none, so these rows prove that no
    // shortcut is set.
    const QKeySequence none;
    const struct
    {
        // Captions are compared character for character. The ampersands and the trailing blanks in
        // "&Undo " and "&Help... " are part of the expected text and must not be tidied away.
        const char *name, *caption;
        QKeySequence shortcut;
        bool enabled;
    } rows[] = {
        {"New2", "&New", QKeySequence(Qt::CTRL | Qt::Key_N), true},
        {"Open1", "&Open...", QKeySequence(Qt::CTRL | Qt::Key_O), true},
        {"Save1", "&Save", QKeySequence(Qt::CTRL | Qt::Key_S), true},
        {"SaveAs1", "Save &As...", none, true},
        {"Print1", "&Print...", none, true},
        {"PrintSetup1", "P&rint Setup...", none, true},
        {"Exit1", "E&xit", none, true},
        {"Undo1", "&Undo ", QKeySequence(Qt::CTRL | Qt::Key_Z), true},
        {"Cut1", "Cu&t", QKeySequence(Qt::CTRL | Qt::Key_X), true},
        {"Copy1", "&Copy", QKeySequence(Qt::CTRL | Qt::Key_C), true},
        {"Paste1", "&Paste", QKeySequence(Qt::CTRL | Qt::Key_V), true},
        {"SelectAll1", "Select &All", QKeySequence(Qt::CTRL | Qt::Key_A), true},
        {"New1", "C&lear All", none, true},
        {"Settings1", "&Settings...", QKeySequence(Qt::Key_F10), true},
        {"Find1", "F&ind...", QKeySequence(Qt::CTRL | Qt::Key_F), true},
        {"Findnext1", "Find &next", QKeySequence(Qt::Key_F3), false},
        {"Font1", "&Set Font...", none, true},
        {"Left1", "&Left", none, true},
        {"Center1", "&Center", none, true},
        {"Right1", "&Right", none, true},
        {"Help2", "&Help... ", QKeySequence(Qt::Key_F1), true},
        {"About1", "&About...", none, true},
    };
    for (const auto &row : rows)
        QTest::newRow(row.name) << QString::fromLatin1(row.name) << QString::fromLatin1(row.caption)
                                << row.shortcut << row.enabled;
}

// The main menu in order: each item under its name, caption, shortcut and enabled state.
void TestMainWindow::menuItemsAtStart()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QKeySequence, shortcut);
    QFETCH(bool, enabled);

    // Maps the row's name to the window's own item. A row added to the data function needs an
    // entry here too; otherwise value() returns null and the QVERIFY below stops that row before
    // the pointer is used.
    const QHash<QString, TMenuItem *> items = {
        {"New2", form->New2},       {"Open1", form->Open1},
        {"Save1", form->Save1},     {"SaveAs1", form->SaveAs1},
        {"Print1", form->Print1},   {"PrintSetup1", form->PrintSetup1},
        {"Exit1", form->Exit1},     {"Undo1", form->Undo1},
        {"Cut1", form->Cut1},       {"Copy1", form->Copy1},
        {"Paste1", form->Paste1},   {"SelectAll1", form->SelectAll1},
        {"New1", form->New1},       {"Settings1", form->Settings1},
        {"Find1", form->Find1},     {"Findnext1", form->Findnext1},
        {"Font1", form->Font1},     {"Left1", form->Left1},
        {"Center1", form->Center1}, {"Right1", form->Right1},
        {"Help2", form->Help2},     {"About1", form->About1},
    };
    TMenuItem *item = items.value(name);
    QVERIFY(item);
    QCOMPARE(item->text(), caption);
    QCOMPARE(item->shortcut(), shortcut);
    QCOMPARE(item->isEnabled(), enabled);
    // No row expects a check mark, so this holds for all of them, the three alignment items
    // included: none of them is ticked at start.
    QVERIFY(!item->isChecked());
}

void TestMainWindow::menuHeadingsAndPopupMenus()
{
    QStringList headings;
    for (QAction *action : form->MainMenu1->actions())
        headings << action->text();
    QCOMPARE(headings, QStringList({"&File", "&Edit", "&Text", "&Help"}));

    // Lists a menu's entries in order, with "-" for a separator, so that a moved or missing
    // separator fails the comparison as well. A submenu shows up as its heading, as "&Align" does
    // at the end of Text1.
    auto captions = [](QMenu *menu) {
        QStringList list;
        for (QAction *action : menu->actions())
            list << (action->isSeparator() ? QStringLiteral("-") : action->text());
        return list;
    };
    QCOMPARE(captions(form->File1), QStringList({"&New", "&Open...", "&Save", "Save &As...", "-",
                                                 "&Print...", "P&rint Setup...", "-", "E&xit"}));
    QCOMPARE(captions(form->Edit1),
             QStringList({"&Undo ", "-", "Cu&t", "&Copy", "&Paste", "Select &All", "C&lear All",
                          "-", "&Settings..."}));
    QCOMPARE(captions(form->Text1),
             QStringList({"F&ind...", "Find &next", "-", "&Set Font...", "&Align"}));
    QCOMPARE(captions(form->Align1), QStringList({"&Left", "&Center", "&Right"}));
    QCOMPARE(captions(form->Help1), QStringList({"&Help... ", "-", "&About..."}));
    // The context menu has its own captions: here the font item is "Set &Font...", while the main
    // menu has "&Set Font...", with another access key.
    QCOMPARE(captions(form->PopupMenu1),
             QStringList({"Cu&t", "&Copy", "&Paste", "-", "Set &Font...", "-", "F&ind..."}));
    QCOMPARE(captions(form->PopupMenu3), QStringList({"&Standard", "&Formatting", "F&ont"}));
    for (TMenuItem *item : {form->Standard1, form->Formatting1, form->Font3})
        QVERIFY(item->isChecked());

    // The alignment items are one radio group: checking one clears the others.
    QCOMPARE(form->Left1->Tag(), 0);
    // The tags do not follow the order on screen: left, center and right carry 0, 2 and 1. The
    // alignment buttons ToolButton15 to ToolButton17 carry the same numbers, so a change on one
    // side must be made on the other.
    QCOMPARE(form->Center1->Tag(), 2);
    QCOMPARE(form->Right1->Tag(), 1);
    form->Left1->setChecked(true);
    form->Right1->setChecked(true);
    QVERIFY(!form->Left1->isChecked());
    QVERIFY(form->Right1->isChecked());

    QCOMPARE(form->PopupMenu2->actions().size(), 16);
    QVERIFY(form->Black1->isChecked());
}

void TestMainWindow::imageLists()
{
    // Each list is paired with the number of pictures it must hold. The index loop below relies on
    // that number, which is why Count() is compared before any Image(i) is read.
    const QList<QPair<platform::TImageList *, int>> lists = {
        {form->ImageList1, 11}, {form->ImageList2, 11},    {form->ImageList3, 9},
        {form->ImageList4, 9},  {form->ImageListMenu, 16}, {form->ImageList5, 21}};
    for (const auto &[list, count] : lists) {
        QCOMPARE(list->Count(), count);
        // Every picture is compiled in under the name the list asks for.
        for (int i = 0; i < count; ++i)
            QVERIFY2(!list->Image(i).isNull(), qPrintable(QString::number(i)));
    }
    // An icon is null when no picture was assigned, so these three lines sample the window, a
    // toolbar button and a menu item to show that the pictures reach their users.
    QVERIFY(!form->windowIcon().isNull());
    QVERIFY(!form->ToolButton1->icon().isNull());
    QVERIFY(!form->New2->icon().isNull());
}

void TestMainWindow::toolbarButtonsInOrder()
{
    // Reads the buttons in the order of the toolbar's child list, not by their position on screen.
    // Only direct children of type TToolButton count, which is why ToolBar3 gives just "|" below:
    // its font boxes are not buttons.
    auto hints = [](QToolBar *toolBar) {
        QStringList list;
        for (auto *button : toolBar->findChildren<TToolButton *>(Qt::FindDirectChildrenOnly))
            list << (button->Style() == platform::tbsSeparator ? QStringLiteral("|")
                                                               : button->toolTip());
        return list;
    };
    QCOMPARE(hints(form->ToolBar1),
             QStringList({"New", "Open...", "Save", "|", "Print...", "Printer Setup", "|", "Find",
                          "|", "Cut", "Copy", "Paste", "|", "Undo"}));
    QCOMPARE(hints(form->ToolBar2),
             QStringList({"Bold", "Italic", "Underline", "StrikeOut", "|", "Align left", "Center",
                          "Align right", "|", "Font color", "|", "Bullet"}));
    QCOMPARE(hints(form->ToolBar3), QStringList({"|"}));
    QCOMPARE(form->FlatComboBox1->toolTip(), QStringLiteral("Font"));
    QCOMPARE(form->FlatComboBox2->toolTip(), QStringLiteral("Font size"));
    QCOMPARE(form->FlatComboBox2->count(), 16);
    QCOMPARE(form->FlatComboBox2->currentText(), QStringLiteral("8"));
    // The box shows "8" although no list entry is selected: its text and its index are separate.
    // Code that reads the size from currentIndex() would get -1 at this point.
    QCOMPARE(form->FlatComboBox2->currentIndex(), -1);

    // Picture numbers for ToolButton1 to ToolButton10 in turn. They do not simply count up: at i =
    // 3 ToolButton4 must have picture 6, and at i = 6 ToolButton7 must have picture 3.
    const QList<int> standardImages = {0, 1, 2, 6, 7, 8, 3, 4, 5, 9};
    const QList<TToolButton *> standard = {form->ToolButton1, form->ToolButton2, form->ToolButton3,
                                           form->ToolButton4, form->ToolButton5, form->ToolButton6,
                                           form->ToolButton7, form->ToolButton8, form->ToolButton9,
                                           form->ToolButton10};
    for (int i = 0; i < standard.size(); ++i)
        QCOMPARE(standard[i]->ImageIndex(), standardImages[i]);
    QCOMPARE(form->ToolButton19->ImageIndex(), 7);
    QCOMPARE(form->ToolButton11->ImageIndex(), 6);

    QCOMPARE(form->ToolButton15->Tag(), 0);
    QCOMPARE(form->ToolButton16->Tag(), 2);
    QCOMPARE(form->ToolButton17->Tag(), 1);
    QVERIFY(form->ToolButton16->Grouped());

    // A click never latches a button: only the program sets Down. The alignment buttons'
    // handlers leave Down alone, unlike the style toggles.
    QTest::mouseClick(form->ToolButton15, Qt::LeftButton);
    QVERIFY(!form->ToolButton15->Down());
    // The second click starts with Down set. A click that cleared the button would go unnoticed in
    // the first half, where Down was false to begin with.
    form->ToolButton15->setDown(true);
    QTest::mouseClick(form->ToolButton15, Qt::LeftButton);
    QVERIFY(form->ToolButton15->Down());
    // A button that takes no focus leaves it in the editor when clicked, so the selection that the
    // style buttons act on stays with the focused control.
    QCOMPARE(form->ToolButton12->focusPolicy(), Qt::NoFocus);
}

void TestMainWindow::toolbarsOnTheBand()
{
    QCOMPARE(form->ControlBar1->toolBars(),
             QList<platform::TToolBar *>({form->ToolBar1, form->ToolBar2, form->ToolBar3}));
    // Two rows of 26 pixels: a toolbar is 22 high with 2 pixels above and below, so the first row
    // starts at y = 2 and the second at 26 + 2 = 28. In the second row ToolBar3 ends at 11 + 212 =
    // 223 and ToolBar2 starts at 236, so they do not overlap.
    QCOMPARE(form->ControlBar1->height(), 52);
    QCOMPARE(form->ToolBar1->geometry(), QRect(11, 2, 263, 22));
    QCOMPARE(form->ToolBar2->geometry(), QRect(236, 28, 232, 22));
    QCOMPARE(form->ToolBar3->geometry(), QRect(11, 28, 212, 22));
}

void TestMainWindow::statusBarPanelsAtStart()
{
    platform::TALStatusBar *bar = form->ALStatusBar1;
    QCOMPARE(bar->height(), 19);
    QCOMPARE(bar->PanelCount(), 10);
    const QStringList texts = {"Row", "Col", "", "", "NUM", "CAPS", "SCRL", "", "", ""};
    const QList<int> widths = {50, 50, 50, 200, 33, 36, 37, 50, 48, 50};
    const QList<platform::TStatusPanelBevel> bevels = {
        platform::pbLowered, platform::pbLowered, platform::pbLowered, platform::pbNone,
        platform::pbLowered, platform::pbLowered, platform::pbLowered, platform::pbNone,
        platform::pbLowered, platform::pbNone};
    // The three lists above are parallel, one entry for each of the 10 panels. A panel added or
    // removed must be changed in all of them and in this bound.
    for (int i = 0; i < 10; ++i) {
        QCOMPARE(bar->Panels(i)->Text(), texts[i]);
        QCOMPARE(bar->Panels(i)->Width(), widths[i]);
        QCOMPARE(bar->Panels(i)->Bevel(), bevels[i]);
    }
    QCOMPARE(form->Label1->text(), QStringLiteral("Clock"));
    QCOMPARE(form->Label1->geometry(), QRect(488, 0, 43, 19));
    QCOMPARE(form->Label1->toolTip(), QStringLiteral("Click to enable"));
    QCOMPARE(form->LCD->geometry(), QRect(541, 3, 43, 14));
    QCOMPARE(form->LCD->toolTip(), QStringLiteral("Click to disable"));
    QCOMPARE(form->LCD->Value(), QStringLiteral("00:00"));
    // isHidden() tells whether the display itself was hidden. isVisible() would not do here,
    // because it is false for every child of a window that is not on screen.
    QVERIFY(!form->LCD->isHidden());
}

void TestMainWindow::timersArmedBeforeCreation()
{
    // Built directly instead of through makeQuietWindow, so the timers are seen just as the
    // constructor leaves them. The test runs no event loop before the checks, so it gives neither
    // timer a chance to fire first.
    TForm1 fresh;
    QVERIFY(fresh.Timer1->isActive());
    QCOMPARE(fresh.Timer1->interval(), 10);
    QVERIFY(fresh.Timer2->isActive());
    QCOMPARE(fresh.Timer2->interval(), 1000);
}

// Every control that the binding table lists is bound, and the controls it leaves out are not.
void TestMainWindow::bindingsReachEveryListedControl()
{
    // Disconnecting reports whether the window had bound anything to the signal.
    auto bound = [this](auto *sender, auto signal) {
        // The null slot matches every connection from this signal to the window, and the result is
        // true if at least one was removed. The check uses up what it finds: asking twice about
        // the same signal gives false the second time, and the window no longer reacts to it
        // afterwards.
        return QObject::disconnect(sender, signal, form.get(), nullptr);
    };
    for (TToolButton *button :
         {form->ToolButton1, form->ToolButton2, form->ToolButton3, form->ToolButton4,
          form->ToolButton5, form->ToolButton6, form->ToolButton7, form->ToolButton8,
          form->ToolButton9, form->ToolButton10, form->ToolButton12, form->ToolButton13,
          form->ToolButton14, form->ToolButton19, form->ToolButton15, form->ToolButton16,
          form->ToolButton17, form->ToolButton25})
        QVERIFY2(bound(button, &QToolButton::clicked), qPrintable(button->toolTip()));
    // The font color button is the exception: it drops its menu on a mouse press, so the window
    // has no handler on its clicked signal.
    QVERIFY(!bound(form->ToolButton11, &QToolButton::clicked));

    const QList<QMenu *> menus = {form->File1,      form->Edit1,     form->Text1,
                                  form->Align1,     form->Help1,     form->PopupMenu1,
                                  form->PopupMenu2, form->PopupMenu3};
    // Entries that are not TMenuItem objects give null in the cast and are skipped. Submenus are
    // not entered, so Align1 has its own place in the list. An item must sit in just one of these
    // menus, since a second disconnect would report false.
    for (QMenu *menu : menus)
        for (QAction *action : menu->actions())
            if (auto *item = qobject_cast<TMenuItem *>(action))
                QVERIFY2(bound(item, &TMenuItem::OnClick), qPrintable(item->text()));

    QVERIFY(bound(form->ControlBar1, &platform::TControlBar::OnClick));
    QVERIFY(bound(form->FlatComboBox1, &platform::TFlatComboBox::OnClick));
    QVERIFY(bound(form->FlatComboBox1, &platform::TFlatComboBox::OnKeyUp));
    QVERIFY(bound(form->FlatComboBox2, &platform::TFlatComboBox::OnClick));
    QVERIFY(bound(form->FlatComboBox2, &platform::TFlatComboBox::OnKeyUp));
    QVERIFY(bound(form->RichEdit1, &platform::TRxRichEdit::OnChange));
    QVERIFY(bound(form->RichEdit1, &platform::TRxRichEdit::OnSelectionChange));
    QVERIFY(bound(form->RichEdit1, &platform::TRxRichEdit::OnURLClick));
    QVERIFY(bound(form->Label1, &platform::TLabel::OnClick));
    QVERIFY(bound(form->LCD, &platform::TLCD99::OnClick));
    QVERIFY(bound(form->Timer1, &QTimer::timeout));
    QVERIFY(bound(form->Timer2, &QTimer::timeout));
}

// The band's switches: a toolbar disappears with its check, the band closes up, and both
// come back with the band's second row.
void TestMainWindow::toolbarSwitchFromBandMenu()
{
    // The stored settings switch toolbars before the window is first shown.
    form->Font3Click(form->Font3);
    // The second row stays while one of its two toolbars is visible: without the font toolbar the
    // height is still 52, and only hiding the formatting toolbar as well brings it down to 26.
    QCOMPARE(form->ControlBar1->height(), 52);
    form->Formatting1Click(form->Formatting1);
    QCOMPARE(form->ControlBar1->height(), 26);
    // Calls both handlers again to bring the toolbars back, so that the part on screen starts with
    // all three visible.
    form->Font3Click(form->Font3);
    form->Formatting1Click(form->Formatting1);

    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // Holds the top of ALStatusBar1. It must be the same after the band shrinks from 52 to 26, so
    // the freed height may not pull the status bar upwards.
    const int editorTop = form->ALStatusBar1->y();

    form->Standard1->trigger();
    QVERIFY(form->ToolBar1->isHidden());
    QVERIFY(!form->Standard1->isChecked());
    QCOMPARE(form->ControlBar1->height(), 26);
    // Both toolbars of the former second row move up from y = 28 to y = 2, the place of the first
    // row.
    QCOMPARE(form->ToolBar3->y(), 2);
    QCOMPARE(form->ToolBar2->y(), 2);
    QCOMPARE(form->ALStatusBar1->y(), editorTop);

    form->Standard1->trigger();
    QVERIFY(!form->ToolBar1->isHidden());
    QVERIFY(form->Standard1->isChecked());
    QCOMPARE(form->ControlBar1->height(), 52);
    QCOMPARE(form->ToolBar1->geometry(), QRect(11, 2, 263, 22));
    QCOMPARE(form->ToolBar3->y(), 28);

    // All three hidden: the band takes no room at all; each switch follows visibility, not
    // the check mark.
    form->Standard1->trigger();
    form->Formatting1->trigger();
    form->Font3->trigger();
    QCOMPARE(form->ControlBar1->height(), 0);
    // Puts the mark at odds with the toolbar, which is still hidden, and calls the handler
    // directly. A handler that inverted the mark would leave the toolbar hidden; one that looks at
    // visibility shows it and keeps the mark.
    form->Formatting1->setChecked(true);
    form->Formatting1Click(form->Formatting1);
    QVERIFY(!form->ToolBar2->isHidden());
    QVERIFY(form->Formatting1->isChecked());
    QCOMPARE(form->ControlBar1->height(), 26);
}

void TestMainWindow::bandMenuOpensOnRightClick()
{
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QSignalSpy shown(form->PopupMenu3, &QMenu::aboutToShow);
    QTimer::singleShot(0, form->PopupMenu3, &QMenu::close);
    // Right-clicks on the band's free area and on a toolbar button both reach the band.
    for (QWidget *target :
         {static_cast<QWidget *>(form->ControlBar1), static_cast<QWidget *>(form->ToolButton1)}) {
        // The timer is set before the event is sent: if the open menu runs its own event loop,
        // sendEvent returns only after something inside that loop closes the menu.
        QTimer::singleShot(50, form->PopupMenu3, &QMenu::close);
        // In the first row ToolBar1 ends at 11 + 263 = 274, so x = 560 hits bare band inside the
        // 587 pixel window. (5, 5) lies inside the button.
        const QPoint at = target == form->ControlBar1 ? QPoint(560, 10) : QPoint(5, 5);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
        QApplication::sendEvent(target, &event);
    }
    QCOMPARE(shown.count(), 2);
}

void TestMainWindow::bandFreeAreaClick()
{
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QSignalSpy clicked(form->ControlBar1, &platform::TControlBar::OnClick);
    // x = 550 is well to the right of ToolBar1, which ends at 274, so the click lands on the band
    // itself.
    QTest::mouseClick(form->ControlBar1, Qt::LeftButton, {}, QPoint(550, 10));
    QCOMPARE(clicked.count(), 1);
    // A click on a toolbar is the toolbar's, not the band's.
    QTest::mouseClick(form->ToolButton1, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    const QRect before = form->ToolBar1->geometry();
    // Calls the handler directly on a band in its start layout: it must neither move nor hide the
    // first toolbar.
    form->ControlBar1Click(form->ControlBar1);
    QCOMPARE(form->ToolBar1->geometry(), before);
    QVERIFY(!form->ToolBar1->isHidden());
}

void TestMainWindow::fontColorButtonDropsColourMenu()
{
    // Room on the screen for both of the menu's columns, so that it need not be moved in.
    form->move(0, 0);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QPoint shownAt;
    connect(form->PopupMenu2, &QMenu::aboutToShow, this, [&] {
        // aboutToShow comes before the menu has been placed, so its position is read one turn of
        // the event loop later, when it is open. The same step closes the menu.
        QTimer::singleShot(0, form->PopupMenu2, [&] {
            shownAt = form->PopupMenu2->pos();
            form->PopupMenu2->close();
        });
    });
    // A press without a release is enough, because the menu drops on the press.
    QTest::mousePress(form->ToolButton11, Qt::LeftButton, {}, QPoint(5, 5));
    const QPoint below = form->ToolButton11->mapToGlobal(QPoint(0, form->ToolButton11->height()));
    // A null point means that the menu never opened. A correct position cannot be mistaken for it,
    // since the menu lies at least a button's height below the top of the screen.
    QVERIFY(!shownAt.isNull());
    QCOMPARE(shownAt.x(), below.x());
    QVERIFY(qAbs(shownAt.y() - below.y()) <= 1);
}

void TestMainWindow::focusInEditorAtFirstActivation()
{
    form->show();
    form->activateWindow();
    // focusWidget() is null while the application has no active window, so the check has to wait
    // for activation. Nothing here sets the focus by hand: the window must do that itself.
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QCOMPARE(QApplication::focusWidget(), form->RichEdit1);
}

// A checked item with an image shows its image's checked picture, which carries the mark.
void TestMainWindow::radioItemsShowTheirCheckOnTheirImage()
{
    QList<TMenuItem *> items = {form->Left1, form->Center1, form->Right1};
    for (QAction *action : form->PopupMenu2->actions())
        items.append(qobject_cast<TMenuItem *>(action));
    QCOMPARE(items.size(), 19);
    for (TMenuItem *item : items) {
        const QImage off = item->icon().pixmap(16, QIcon::Normal, QIcon::Off).toImage();
        const QImage on = item->icon().pixmap(16, QIcon::Normal, QIcon::On).toImage();
        QVERIFY2(!off.isNull() && on != off, qPrintable(item->text()));
    }
}

// Supplies main() with a QApplication and runs the private slots. The moc output is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
