#include "editor/form1.h"
#include "platform/richedit/richedit.h"
#include "platform/widgets/flatcombobox.h"
#include "platform/widgets/menus.h"
#include "tests/editor/quietwindow.h"
#include "tests/support/dialogscript.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <memory>

using platform::TMenuItem;

// Records the keys other than modifiers that reach a control.
class KeySeen : public QObject
{
public:
    // The target does not own the filter. Qt drops a destroyed filter object by itself, so a local
    // KeySeen needs no removal at the end of a test.
    explicit KeySeen(QObject *target) { target->installEventFilter(this); }
    QList<int> keys;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        // QTest::keyClick with Ctrl first sends a press of the Ctrl key itself. Recording it would
        // make the isEmpty() checks fail even when the shortcut was consumed.
        if (key != Qt::Key_Control && key != Qt::Key_Shift && key != Qt::Key_Alt)
            keys << key;
        // Returning false lets the event go on to the control, so watching does not change what is
        // being watched.
        return false;
    }
};

class TestMainWindowKeys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup() { form.reset(); }

    void shortcutsRunTheirItems_data();
    void shortcutsRunTheirItems();
    void disabledItemConsumesItsKey();
    void disabledHeadingConsumesItsKeys();
    void editorsOwnEditKeysNeverRun();
    void selectAllFromAFontBox();
    void otherKeysReachTheControl();
    void altLetterOpensTheMenu();

private:
    std::unique_ptr<TForm1> form;
};

// The order matters: a window has to be shown before it can become active, and only in an active
// window do shortcuts fire and the focus take hold. If the wait fails, Qt Test skips the test
// function.
void TestMainWindowKeys::init()
{
    form = makeQuietWindow();
    form->show();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    form->RichEdit1->setFocus();
}

// One row for each shortcut whose item is enabled at start. F3 is absent because Findnext1 starts
// disabled; disabledItemConsumesItsKey covers it.
void TestMainWindowKeys::shortcutsRunTheirItems_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Ctrl+N") << "New2" << int(Qt::Key_N) << int(Qt::ControlModifier);
    QTest::newRow("Ctrl+O") << "Open1" << int(Qt::Key_O) << int(Qt::ControlModifier);
    QTest::newRow("Ctrl+S") << "Save1" << int(Qt::Key_S) << int(Qt::ControlModifier);
    QTest::newRow("Ctrl+Z") << "Undo1" << int(Qt::Key_Z) << int(Qt::ControlModifier);
    QTest::newRow("Ctrl+X") << "Cut1" << int(Qt::Key_X) << int(Qt::ControlModifier);
    QTest::newRow("Ctrl+C") << "Copy1" << int(Qt::Key_C) << int(Qt::ControlModifier);
    QTest::newRow("Ctrl+V") << "Paste1" << int(Qt::Key_V) << int(Qt::ControlModifier);
    QTest::newRow("Ctrl+A") << "SelectAll1" << int(Qt::Key_A) << int(Qt::ControlModifier);
    QTest::newRow("F10") << "Settings1" << int(Qt::Key_F10) << 0;
    QTest::newRow("Ctrl+F") << "Find1" << int(Qt::Key_F) << int(Qt::ControlModifier);
    QTest::newRow("F1") << "Help2" << int(Qt::Key_F1) << 0;
}

// Each shortcut runs its item once, and the editor never sees the key.
void TestMainWindowKeys::shortcutsRunTheirItems()
{
    QFETCH(QString, item);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    const QHash<QString, TMenuItem *> items = {
        {"New2", form->New2},           {"Open1", form->Open1},
        {"Save1", form->Save1},         {"Undo1", form->Undo1},
        {"Cut1", form->Cut1},           {"Copy1", form->Copy1},
        {"Paste1", form->Paste1},       {"SelectAll1", form->SelectAll1},
        {"Settings1", form->Settings1}, {"Find1", form->Find1},
        {"Help2", form->Help2}};
    QSignalSpy clicked(items.value(item), &TMenuItem::OnClick);
    KeySeen seen(form->RichEdit1);
    DialogScript script; // the help and settings windows open modally: closed at once
    // The answer is set up before the key is sent, because keyClick does not return while a modal
    // window is open.
    if (item == QLatin1String("Help2"))
        script.answer(1);
    if (item == QLatin1String("Settings1"))
        script.answer(2);
    QTest::keyClick(form->RichEdit1, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(clicked.count(), 1);
    QVERIFY(seen.keys.isEmpty());
}

void TestMainWindowKeys::disabledItemConsumesItsKey()
{
    // Find next is disabled at start: F3 runs nothing and reaches no control.
    QSignalSpy findNext(form->Findnext1, &TMenuItem::OnClick);
    KeySeen seen(form->RichEdit1);
    QTest::keyClick(form->RichEdit1, Qt::Key_F3);
    QCOMPARE(findNext.count(), 0);
    QVERIFY(seen.keys.isEmpty());

    // With Cut disabled, Ctrl+X in the editor leaves the text alone.
    form->RichEdit1->setPlainText(QStringLiteral("keep me"));
    form->RichEdit1->selectAll();
    // A disabled action in Qt normally gives up its shortcut, and the key then goes to the focused
    // control. The editor would cut the selected text by itself, so unchanged text proves that the
    // key was held back.
    form->Cut1->setEnabled(false);
    QSignalSpy cut(form->Cut1, &TMenuItem::OnClick);
    QTest::keyClick(form->RichEdit1, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(cut.count(), 0);
    QCOMPARE(form->RichEdit1->toPlainText(), QStringLiteral("keep me"));

    // The same in a font box.
    form->FlatComboBox2->setFocus();
    form->FlatComboBox2->lineEdit()->selectAll();
    // The key goes to whatever holds the focus, which may be the edit field inside the box and not
    // the box itself.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(form->FlatComboBox2->currentText(), QStringLiteral("8"));
    QCOMPARE(cut.count(), 0);

    // Counter-check: with the item enabled again the same key raises the count from 0 to 1, so the
    // zeros above came from the disabled state and not from a key that went astray.
    form->Cut1->setEnabled(true);
    QTest::keyClick(form->RichEdit1, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(cut.count(), 1);
}

void TestMainWindowKeys::disabledHeadingConsumesItsKeys()
{
    // Only the heading is disabled and Open1 itself is left alone, so the key must be refused on
    // account of the menu that contains the item.
    form->File1->menuAction()->setEnabled(false);
    QSignalSpy open(form->Open1, &TMenuItem::OnClick);
    KeySeen seen(form->RichEdit1);
    QTest::keyClick(form->RichEdit1, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(open.count(), 0);
    QVERIFY(seen.keys.isEmpty());
}

// Ctrl+C, Ctrl+V and Ctrl+Z are the menu's: the editor never sees them, so each command runs
// once, through its menu item.
void TestMainWindowKeys::editorsOwnEditKeysNeverRun()
{
    QApplication::clipboard()->setText(QStringLiteral("from the clipboard"));
    form->RichEdit1->setPlainText(QStringLiteral("text"));
    form->RichEdit1->selectAll();
    QSignalSpy paste(form->Paste1, &TMenuItem::OnClick);
    KeySeen seen(form->RichEdit1);
    QTest::keyClick(form->RichEdit1, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(paste.count(), 1);
    // The pasted text takes the place of the selection exactly once. Had the editor handled Ctrl+V
    // too, the text would appear twice.
    QCOMPARE(form->RichEdit1->toPlainText(), QStringLiteral("from the clipboard"));

    QSignalSpy copy(form->Copy1, &TMenuItem::OnClick);
    form->RichEdit1->selectAll();
    QTest::keyClick(form->RichEdit1, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(copy.count(), 1);

    QSignalSpy undo(form->Undo1, &TMenuItem::OnClick);
    QTest::keyClick(form->RichEdit1, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(undo.count(), 1);
    // One undo takes back the whole paste and restores "text". The copy in between changed
    // nothing, so it adds no undo step.
    QCOMPARE(form->RichEdit1->toPlainText(), QStringLiteral("text"));
    QVERIFY(seen.keys.isEmpty());
}

void TestMainWindowKeys::selectAllFromAFontBox()
{
    QSignalSpy selectAll(form->SelectAll1, &TMenuItem::OnClick);
    for (platform::TFlatComboBox *box : {form->FlatComboBox1, form->FlatComboBox2}) {
        box->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    }
    // One run for each of the two boxes. The next check shows that the size box did not also
    // select its own text.
    QCOMPARE(selectAll.count(), 2);
    QVERIFY(!form->FlatComboBox2->lineEdit()->hasSelectedText());
}

void TestMainWindowKeys::otherKeysReachTheControl()
{
    form->RichEdit1->clear();
    QTest::keyClicks(form->RichEdit1, QStringLiteral("hello"));
    QTest::keyClick(form->RichEdit1, Qt::Key_Tab);
    // Tab must insert a tab character and leave the focus in the editor, where by default it could
    // move on to the next control.
    QCOMPARE(form->RichEdit1->toPlainText(), QStringLiteral("hello\t"));
    QCOMPARE(QApplication::focusWidget(), form->RichEdit1);
}

void TestMainWindowKeys::altLetterOpensTheMenu()
{
    QSignalSpy opened(form->Edit1, &QMenu::aboutToShow);
    // Queued before the key is sent, so that the menu gets closed even if opening it holds up
    // keyClick.
    QTimer::singleShot(100, form->Edit1, &QMenu::close);
    QTest::keyClick(form->RichEdit1, Qt::Key_E, Qt::AltModifier);
    // Waits and retries, since the menu may open only after keyClick has returned.
    QTRY_COMPARE(opened.count(), 1);
}

QTEST_MAIN(TestMainWindowKeys)
#include "tst_mainwindow_keys.moc"
