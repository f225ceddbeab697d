#include "editor/form1.h"
#include "platform/dialogs/filedialogs.h"
#include "platform/dialogs/picturedialog.h"
#include "platform/richedit/richedit.h"
#include "platform/widgets/flatcontrols.h"
#include "platform/widgets/lcd99.h"
#include "platform/widgets/menus.h"
#include "platform/widgets/rxlabel.h"
#include "platform/widgets/toolbar.h"
#include "settings/settingsdialog.h"
#include "tests/settings/settingswindows.h"
#include "tests/support/dialogscript.h"
#include "tests/support/fifo.h"

#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// The Settings dialog: its design, what it shows of the main window, its browsers and its
// modal results.
class TestSettingsDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this pair around each test function and, for the data-driven ones, around each
    // row, so a row starts from fresh windows as well.
    void init();
    void cleanup();

    void design();
    void tabOrder();
    void showingMirrorsTheMainWindow();
    void showingDiscardsCancelledChanges();
    void checkBoxesAnswerCaptionAndAccelerator();
    void modalResults_data();
    void modalResults();
    void folderBrowsers_data();
    void folderBrowsers();
    void cancelledBrowserKeepsTheText();
    void pictureChooser();
    void pictureChooserPreview();

private:
    std::unique_ptr<SettingsWindows> windows;
    // Not owned here: init() takes it anew from the global TheSettings1, and it must not be used
    // after cleanup() has dropped the windows.
    TTheSettings1 *dialog = nullptr;
};

// The windows come first and the globals are cleared after them, so whatever construction may have
// put into SkinFile, ProgramPath and the two flags is overwritten. Tests that need other values
// set them before they show the dialog.
void TestSettingsDialog::init()
{
    windows = std::make_unique<SettingsWindows>();
    dialog = TheSettings1;
    SkinFile = ProgramPath = QString();
    SaveWindowEnabled = AssociateEnabled = false;
}

void TestSettingsDialog::cleanup()
{
    // Released here and not left to the assignment in init(), which would build the new set before
    // destroying the old one. Two sets would then exist at once while the globals Form1 and
    // TheSettings1 can name only one of them.
    windows.reset();
}

// Compares the dialog as constructed, without showing it, so texts and positions are those of the
// design and not of loaded settings. A deliberate change of layout has to be repeated in these
// tables.
void TestSettingsDialog::design()
{
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Settings..."));
    QCOMPARE(dialog->size(), QSize(343, 382));
    QVERIFY(dialog->OKBtn->isDefault());

    // Positions are relative to the parent widget, which is why Check3 and Check1 can both stand
    // at 16, 16: they sit in different group boxes. OKBtn and CancelBtn use larger numbers because
    // their positions count from the dialog's own corner.
    const QList<std::tuple<QAbstractButton *, QString, QRect>> buttons = {
        {dialog->OKBtn, "&OK", {176, 352, 75, 25}},
        {dialog->CancelBtn, "&Cancel", {256, 352, 75, 25}},
        {dialog->Check3, "&Standard", {16, 16, 73, 17}},
        {dialog->Check4, "&Formatting", {16, 40, 73, 17}},
        {dialog->Check5, "Fo&nt", {16, 64, 49, 17}},
        {dialog->Check1, "&Word wrap", {16, 16, 73, 17}},
        {dialog->Check6, "C&lock", {16, 40, 65, 17}},
        {dialog->Check7, "&Save window position size", {16, 64, 153, 17}},
        {dialog->CheckBox1,
         "Assoc&iate RTF files with Mivra using  \" Edit with Mivra \"  in \r\n"
         "a file's context ( right click ) menu\r\n",
         {8, 16, 305, 33}},
        {dialog->FlatButton1, "&Remove Mivra", {16, 88, 113, 33}},
    };
    for (const auto &[button, caption, bounds] : buttons) {
        QCOMPARE(button->text(), caption);
        // A font wider than the design's may widen a check box, never move or narrow it.
        QCOMPARE(button->pos(), bounds.topLeft());
        QCOMPARE(button->height(), bounds.height());
        QVERIFY2(button->width() >= bounds.width(), qPrintable(caption));
    }
    // Guards the exact spacing of the two-line caption. The first line has 65 characters and the
    // second 39, counting the ampersand, the doubled spaces and both \r\n pairs, which makes 104.
    QCOMPARE(dialog->CheckBox1->text().size(), 104);
    QVERIFY(!dialog->FlatButton1->icon().isNull());

    const QList<std::tuple<QGroupBox *, QString, QRect>> groups = {
        {dialog->GroupBox1, "ToolBars", {8, 8, 137, 89}},
        {dialog->GroupBox2, "Miscellaneous", {152, 8, 185, 89}},
        {dialog->GroupBox3, "Environment", {8, 104, 329, 105}},
        {dialog->GroupBox4, "Special", {8, 216, 329, 129}},
    };
    for (const auto &[group, caption, bounds] : groups) {
        QCOMPARE(group->title(), caption);
        QCOMPARE(group->geometry(), bounds);
    }
    // The positions checked above mean nothing without the parent: a box moved into the wrong
    // group at the same offset would still pass them.
    for (QWidget *check : {dialog->Check3, dialog->Check4, dialog->Check5})
        QCOMPARE(check->parentWidget(), dialog->GroupBox1);
    for (QWidget *check : {dialog->Check1, dialog->Check6, dialog->Check7})
        QCOMPARE(check->parentWidget(), dialog->GroupBox2);

    const QList<std::tuple<platform::TSpeedButton *, QString, QRect, QGroupBox *>> speedButtons = {
        {dialog->SpeedButton1, "Browse picture", {272, 16, 33, 22}, dialog->GroupBox3},
        {dialog->SpeedButton2,
         "Browse \"Save to\" directory",
         {272, 42, 33, 22},
         dialog->GroupBox3},
        {dialog->SpeedButton3,
         "Browse \"Open from\" directory",
         {272, 69, 33, 22},
         dialog->GroupBox3},
        {dialog->SpeedButton4, "Browse program directory", {272, 52, 33, 22}, dialog->GroupBox4},
    };
    // The first button's icon is the reference for all four. It is checked for null beforehand,
    // since two null images compare equal and missing icons would otherwise pass.
    const QImage picture = dialog->SpeedButton1->icon().pixmap(19, 18).toImage();
    QVERIFY(!picture.isNull());
    for (const auto &[button, hint, bounds, group] : speedButtons) {
        QCOMPARE(button->toolTip(), hint);
        QCOMPARE(button->geometry(), bounds);
        QCOMPARE(button->parentWidget(), group);
        QVERIFY(button->autoRaise());
        QVERIFY(button->text().isEmpty());
        // Without focus these buttons stay out of the Tab chain, which is why the list in
        // tabOrder() has none of them.
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        QCOMPARE(button->icon().pixmap(19, 18).toImage(), picture);
    }

    // The two widths belong to one right edge: 88 + 177 and 96 + 169 both give 265, which leaves 7
    // pixels before the browse buttons at 272.
    const QList<std::tuple<platform::TFlatEdit *, QRect, QGroupBox *>> edits = {
        {dialog->Edit1, {88, 17, 177, 19}, dialog->GroupBox3},
        {dialog->Edit2, {88, 44, 177, 19}, dialog->GroupBox3},
        {dialog->Edit3, {88, 70, 177, 19}, dialog->GroupBox3},
        {dialog->Edit4, {96, 54, 169, 19}, dialog->GroupBox4},
    };
    for (const auto &[edit, bounds, group] : edits) {
        QCOMPARE(edit->geometry(), bounds);
        QCOMPARE(edit->parentWidget(), group);
    }

    // Only the text and the top left corner are fixed here; the size of a label is left open.
    const QList<std::tuple<platform::TRxLabel *, QString, QPoint>> labels = {
        {dialog->RxLabel1, "Skin picture", {16, 22}},
        {dialog->RxLabel2, "Save To", {16, 45}},
        {dialog->RxLabel3, "Open From", {16, 72}},
        {dialog->RxLabel4, "Mivra directory", {16, 56}},
    };
    for (const auto &[label, caption, pos] : labels) {
        QCOMPARE(label->text(), caption);
        QCOMPARE(label->pos(), pos);
    }

    // Filter holds a description and its patterns, split by a bar. The trailing semicolon is part
    // of the expected value, while pictureChooser() checks that the file dialog shows the same
    // filter without an empty last pattern.
    platform::TOpenPictureDialog *chooser = dialog->OpenPictureDialog1;
    QCOMPARE(chooser->Title(), QStringLiteral("Choose skin picture"));
    QCOMPARE(chooser->Filter(), QStringLiteral("All supported formats|*.bmp;*.jpeg;*.jpg;"));
    QCOMPARE(chooser->DefaultExt(), QStringLiteral("bmp"));
    QVERIFY(chooser->InitialDir().isEmpty());
    QVERIFY(chooser->FileName().isEmpty());
}

// Walks the chain with real Tab presses and compares it as a whole. The order isn't simply top to
// bottom: it starts at the buttons on the lower edge, and FlatButton1 and CheckBox1 come before
// Edit4.
void TestSettingsDialog::tabOrder()
{
    const QList<QWidget *> expected = {
        dialog->OKBtn,  dialog->CancelBtn,   dialog->Check3,    dialog->Check4, dialog->Check5,
        dialog->Check1, dialog->Check6,      dialog->Check7,    dialog->Edit1,  dialog->Edit2,
        dialog->Edit3,  dialog->FlatButton1, dialog->CheckBox1, dialog->Edit4};
    dialog->show();
    // focusWidget() is null until one of the application's windows is active, so without this wait
    // the first comparison could fail for reasons of timing.
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    QCOMPARE(QApplication::focusWidget(), dialog->OKBtn);
    QList<QWidget *> order = {QApplication::focusWidget()};
    // Starts at 1 because the widget that has focus at the beginning is already recorded: 14
    // entries need 13 presses. Each press goes to the widget that holds focus at that moment.
    for (qsizetype i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order.append(QApplication::focusWidget());
    }
    QCOMPARE(order, expected);
    dialog->hide();
}

// Puts Form1 and the globals into a mixed state first and shows the dialog last, since the
// controls take their values at that moment.
void TestSettingsDialog::showingMirrorsTheMainWindow()
{
    // The clock is switched off below by a mouse click, so the main window has to be on screen
    // first.
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    // A toolbar switched off from the band's menu, the clock switched off by a click on it.
    Form1->Formatting1->trigger();
    QTest::mouseClick(Form1->LCD, Qt::LeftButton);
    Form1->RichEdit1->setWordWrap(false);
    Form1->SaveDialog1->setInitialDir(QStringLiteral("/save/here"));
    Form1->OpenDialog1->setInitialDir(QStringLiteral("/open/there"));
    SaveWindowEnabled = true;
    AssociateEnabled = true;
    SkinFile = QStringLiteral("/pictures/skin.bmp");
    ProgramPath = QStringLiteral("/opt/mivra/");

    dialog->show();
    // On and off are mixed on purpose. Only the formatting toolbar was switched off, so Check3 or
    // Check5 would fail if it followed that toolbar in place of its own.
    QVERIFY(!dialog->Check1->isChecked());
    QVERIFY(dialog->Check3->isChecked());
    QVERIFY(!dialog->Check4->isChecked());
    QVERIFY(dialog->Check5->isChecked());
    QVERIFY(!dialog->Check6->isChecked());
    QVERIFY(dialog->Check7->isChecked());
    QCOMPARE(dialog->Edit1->text(), SkinFile);
    QCOMPARE(dialog->Edit2->text(), QStringLiteral("/save/here"));
    QCOMPARE(dialog->Edit3->text(), QStringLiteral("/open/there"));
    QVERIFY(dialog->CheckBox1->isChecked());
    QCOMPARE(dialog->Edit4->text(), QStringLiteral("/opt/mivra/"));
    dialog->hide();
}

// Alters all seven boxes and four edits, leaves with Escape and shows the same dialog object
// again. What was typed is still in the controls at that point, so only a reload on show can bring
// the old values back.
void TestSettingsDialog::showingDiscardsCancelledChanges()
{
    dialog->show();
    for (QAbstractButton *check : {dialog->Check1, dialog->Check3, dialog->Check4, dialog->Check5,
                                   dialog->Check6, dialog->Check7, dialog->CheckBox1})
        check->toggle();
    for (QLineEdit *edit : {dialog->Edit1, dialog->Edit2, dialog->Edit3, dialog->Edit4})
        edit->setText(QStringLiteral("/typed"));
    QTest::keyClick(dialog, Qt::Key_Escape);
    // The dialog's own code for cancelling, the same as in modalResults(). QDialog::Rejected would
    // be 0.
    QCOMPARE(dialog->result(), 2);

    dialog->show();
    for (QAbstractButton *check :
         {dialog->Check1, dialog->Check3, dialog->Check4, dialog->Check5, dialog->Check6})
        QVERIFY(check->isChecked());
    // These two are off because init() cleared SaveWindowEnabled and AssociateEnabled; the five
    // above are on because a fresh main window has wrapping, toolbars and clock switched on.
    QVERIFY(!dialog->Check7->isChecked());
    QVERIFY(!dialog->CheckBox1->isChecked());
    for (QLineEdit *edit : {dialog->Edit1, dialog->Edit2, dialog->Edit3, dialog->Edit4})
        QVERIFY(edit->text().isEmpty());
    dialog->hide();
}

void TestSettingsDialog::checkBoxesAnswerCaptionAndAccelerator()
{
    dialog->show();
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    // The starting state is read and not assumed, so the test checks two toggles: the accelerator
    // gives the opposite and the click returns to this value.
    const bool associate = dialog->CheckBox1->isChecked();
    QTest::keyClick(dialog, Qt::Key_I, Qt::AltModifier);
    // Polls for a while, so the check still holds if the toggle comes only after events have been
    // processed. The accelerator must move the focus to the box too.
    QTRY_COMPARE(dialog->CheckBox1->isChecked(), !associate);
    QCOMPARE(QApplication::focusWidget(), dialog->CheckBox1);

    // A click on the second line of the caption toggles the box too.
    QTest::mouseClick(dialog->CheckBox1, Qt::LeftButton, {}, QPoint(200, 25));
    // The clicked point, 200, 25, lies in the lower half of a box 33 pixels high and far to the
    // right of its check mark, so the whole caption has to react.
    QCOMPARE(dialog->CheckBox1->isChecked(), associate);
    dialog->hide();
}

// The codes are 1 for OK, 2 for cancelling and 3 for Remove. The action text is matched literally
// in modalResults(); a row with an unknown action would do nothing, run into the time limit and
// end with -1.
void TestSettingsDialog::modalResults_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("result");
    QTest::newRow("OK clicked") << "click OK" << 1;
    QTest::newRow("Cancel clicked") << "click Cancel" << 2;
    QTest::newRow("Remove clicked") << "click Remove" << 3;
    QTest::newRow("Alt+R") << "Alt+R" << 3;
    QTest::newRow("Alt+O") << "Alt+O" << 1;
    QTest::newRow("Enter") << "Enter" << 1;
    QTest::newRow("Enter on Cancel") << "Enter on Cancel" << 2;
    QTest::newRow("Enter on Remove") << "Enter on Remove" << 3;
    QTest::newRow("Enter in an edit box") << "Enter in Edit2" << 1;
    QTest::newRow("Escape") << "Escape" << 2;
    QTest::newRow("close box") << "close" << 2;
}

void TestSettingsDialog::modalResults()
{
    QFETCH(QString, action);
    QFETCH(int, result);
    int shownResult = -1;
    // exec() blocks, so the action has to be queued before it and runs inside its event loop. The
    // captured locals are still alive then, because exec() returns only after the dialog has been
    // left.
    QTimer::singleShot(0, dialog, [&] {
        // Accelerators reach only the active window.
        if (!QTest::qWaitForWindowActive(dialog))
            return;
        if (action == "click OK")
            QTest::mouseClick(dialog->OKBtn, Qt::LeftButton);
        else if (action == "click Cancel")
            QTest::mouseClick(dialog->CancelBtn, Qt::LeftButton);
        else if (action == "click Remove")
            QTest::mouseClick(dialog->FlatButton1, Qt::LeftButton);
        else if (action == "Alt+R")
            QTest::keyClick(dialog, Qt::Key_R, Qt::AltModifier);
        else if (action == "Alt+O")
            QTest::keyClick(dialog, Qt::Key_O, Qt::AltModifier);
        else if (action == "Enter")
            QTest::keyClick(dialog->OKBtn, Qt::Key_Return);
        else if (action == "Enter on Cancel") {
            // Focus moves first, as it would by tabbing. The row expects 2, so the focused button
            // must win over OKBtn, which is the default.
            dialog->CancelBtn->setFocus();
            QTest::keyClick(dialog->CancelBtn, Qt::Key_Return);
        } else if (action == "Enter on Remove") {
            dialog->FlatButton1->setFocus();
            QTest::keyClick(dialog->FlatButton1, Qt::Key_Return);
        } else if (action == "Enter in Edit2") {
            // An edit box has no result of its own: Enter must pass through it to the default
            // button, hence 1.
            dialog->Edit2->setFocus();
            QTest::keyClick(dialog->Edit2, Qt::Key_Return);
        } else if (action == "Escape")
            QTest::keyClick(dialog, Qt::Key_Escape);
        else if (action == "close")
            dialog->close();
    });
    // A stray dialog would never close: give up after a while instead of hanging.
    QTimer::singleShot(5000, dialog, [&] { dialog->done(-1); });
    // Both timers have the dialog as context object, so the five second one is dropped if the
    // dialog is destroyed before it fires. When it does fire, -1 matches none of the rows and the
    // test fails instead of hanging.
    shownResult = dialog->exec();
    QCOMPARE(shownResult, result);
}

// The button column is the number in the control's name. The chosen folder is given with and
// without a trailing slash to show that the box receives it without one: "/tmp/" becomes "/tmp".
void TestSettingsDialog::folderBrowsers_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("expected");
    const QString temp = QDir::tempPath();
    QTest::newRow("save folder") << 2 << "Select \"Save To\" directory" << temp + "/" << temp;
    QTest::newRow("open folder") << 3 << "Select \"Open From\" directory" << temp << temp;
    QTest::newRow("program folder") << 4 << "Select Mivra directory" << temp + "/" << temp;
    // The root is the exception to dropping the slash, as nothing would be left of it.
    QTest::newRow("root") << 2 << "Select \"Save To\" directory"
                          << "/"
                          << "/";
}

void TestSettingsDialog::folderBrowsers()
{
    QFETCH(int, button);
    QFETCH(QString, title);
    QFETCH(QString, chosen);
    QFETCH(QString, expected);
    // Buttons and boxes are paired by position, and the numbers start at 2: button 3 gives index
    // 1, which is SpeedButton3 with Edit3.
    platform::TSpeedButton *const buttons[] = {dialog->SpeedButton2, dialog->SpeedButton3,
                                               dialog->SpeedButton4};
    platform::TFlatEdit *const boxes[] = {dialog->Edit2, dialog->Edit3, dialog->Edit4};
    platform::TFlatEdit *box = boxes[button - 2];
    box->setText(QDir::rootPath() + QStringLiteral("usr"));

    QString startFolder;
    DialogScript script;
    script.answer([&](platform::DialogRequest &request) {
        auto *browser = qobject_cast<QFileDialog *>(request.dialog);
        if (!browser)
            return int(QDialog::Rejected);
        // Read inside the answer, before the folder is changed, because this is the moment when
        // the browser still stands where the program opened it.
        startFolder = browser->directory().absolutePath();
        browser->setDirectory(chosen);
        return int(QDialog::Accepted);
    });
    // Shown so that a real mouse click can reach the button. The click returns only after the
    // browser has been answered, so the box can be read straight afterwards.
    dialog->show();
    QTest::mouseClick(buttons[button - 2], Qt::LeftButton);
    dialog->hide();

    // An answer still pending would mean that no browser was opened, so this is checked before the
    // last request is looked at.
    QCOMPARE(script.pending(), 0);
    const platform::DialogRequest &request = script.last();
    QCOMPARE(request.kind, QStringLiteral("folder"));
    QCOMPARE(request.caption, title);
    // The box's text is not handed to the browser.
    QCOMPARE(startFolder, QDir::homePath());
    QCOMPARE(box->text(), expected);
}

// The answers are turned round here: a browser of the wrong kind is accepted, so its folder would
// replace the text and fail the comparison at the end.
void TestSettingsDialog::cancelledBrowserKeepsTheText()
{
    DialogScript script;
    script.answer([](platform::DialogRequest &request) {
        auto *browser = qobject_cast<QFileDialog *>(request.dialog);
        // Folders only: no file can be picked here.
        if (!browser || browser->fileMode() != QFileDialog::Directory ||
            !browser->testOption(QFileDialog::ShowDirsOnly))
            return int(QDialog::Accepted);
        // A folder is picked before cancelling, so a handler that ignored the result would be
        // noticed.
        browser->setDirectory(QDir::tempPath());
        return int(QDialog::Rejected);
    });
    dialog->Edit3->setText(QStringLiteral("typed by hand"));
    // The handler is called directly and the dialog stays hidden, since showing it would reload
    // Edit3 and lose the typed text.
    dialog->SpeedButton3Click(dialog->SpeedButton3);
    QCOMPARE(dialog->Edit3->text(), QStringLiteral("typed by hand"));
}

void TestSettingsDialog::pictureChooser()
{
    // Two folders, so that the place where the chooser starts can be told from the place where the
    // name is picked.
    QTemporaryDir first;
    QTemporaryDir second;
    QString shownFolder;
    QString shownName;
    QString shownTitle;
    QStringList shownFilters;
    // Builds an answer that notes what the chooser shows and then types a name. Folder and name
    // are copied into it, because the parameters are gone by the time the script runs it; the
    // noted values are references to locals of the test.
    auto typeName = [&](const QString &folder, const QString &name) {
        return [&, folder, name](platform::DialogRequest &request) {
            auto *chooser = qobject_cast<QFileDialog *>(request.dialog);
            shownFolder = chooser->directory().absolutePath();
            // This is the object name Qt gives the name box of its own file dialog; a native
            // dialog would have no such child.
            shownName = chooser->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text();
            shownTitle = chooser->windowTitle();
            shownFilters = chooser->nameFilters();
            // An empty name stands for cancelling, and the folder is then ignored.
            if (name.isEmpty())
                return int(QDialog::Rejected);
            chooser->setDirectory(folder);
            chooser->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(name);
            return int(QDialog::Accepted);
        };
    };
    DialogScript script;

    // Edit1 names a file: the chooser starts in its folder, and a name typed without an
    // extension comes back with ".bmp", whether the file exists or not.
    dialog->Edit1->setText(first.path() + QStringLiteral("/old.jpg"));
    script.answer(typeName(second.path(), QStringLiteral("skin")));
    // Called without showing the dialog, which would replace the path just put into Edit1 with
    // SkinFile.
    dialog->SpeedButton1Click(dialog->SpeedButton1);
    QCOMPARE(script.last().kind, QStringLiteral("picture"));
    QCOMPARE(shownTitle, QStringLiteral("Choose skin picture"));
    QCOMPARE(shownFilters, QStringList({"All supported formats (*.bmp *.jpeg *.jpg)"}));
    QCOMPARE(shownFolder, first.path());
    QCOMPARE(dialog->Edit1->text(), second.path() + QStringLiteral("/skin.bmp"));
    // The picked name goes to Edit1 only. A name kept in the chooser would appear in its name box
    // next time, which the following step rules out.
    QVERIFY(dialog->OpenPictureDialog1->FileName().isEmpty());

    // Edit1 empty: the chooser starts in the folder the last choice set, with an empty name box.
    dialog->Edit1->clear();
    script.answer(typeName(QString(), QString()));
    dialog->SpeedButton1Click(dialog->SpeedButton1);
    // This is the first folder, where the chooser started last time, and not the second, where the
    // name was picked.
    QCOMPARE(shownFolder, first.path());
    QVERIFY(shownName.isEmpty());
    QVERIFY(dialog->Edit1->text().isEmpty());

    // A name with its own extension keeps it; cancelling changes nothing.
    script.answer(typeName(first.path(), QStringLiteral("photo.jpeg")));
    dialog->SpeedButton1Click(dialog->SpeedButton1);
    QCOMPARE(dialog->Edit1->text(), first.path() + QStringLiteral("/photo.jpeg"));
    // Cancelled once more, now with a path in Edit1, to show that an existing text survives as
    // well as an empty one.
    script.answer(typeName(QString(), QString()));
    dialog->SpeedButton1Click(dialog->SpeedButton1);
    QCOMPARE(dialog->Edit1->text(), first.path() + QStringLiteral("/photo.jpeg"));
    QCOMPARE(script.pending(), 0);
}

void TestSettingsDialog::pictureChooserPreview()
{
    QTemporaryDir folder;
    const QString picture = folder.filePath(QStringLiteral("red.bmp"));
    QImage red(40, 30, QImage::Format_RGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(picture));

    Fifo pipe(folder.filePath(QStringLiteral("pipe.bmp")));
    QVERIFY(pipe.made());

    QSize previewSize;
    bool emptyForText = false;
    bool emptyForPipe = false;
    DialogScript script;
    script.answer([&](platform::DialogRequest &request) {
        auto *chooser = qobject_cast<QFileDialog *>(request.dialog);
        auto *preview = chooser->findChild<QLabel *>(QStringLiteral("preview"));
        if (!preview)
            return int(QDialog::Rejected);
        Q_EMIT chooser->currentChanged(picture);
        previewSize = preview->pixmap().size();
        Q_EMIT chooser->currentChanged(folder.path());
        emptyForText = preview->pixmap().isNull();
        Q_EMIT chooser->currentChanged(folder.filePath(QStringLiteral("pipe.bmp")));
        emptyForPipe = preview->pixmap().isNull();
        return int(QDialog::Rejected);
    });
    dialog->SpeedButton1Click(dialog->SpeedButton1);
    QCOMPARE(previewSize, QSize(40, 30));
    QVERIFY(emptyForText);
    // A pipe is not read: nothing waits for a writer.
    QVERIFY(emptyForPipe);
    QVERIFY(!pipe.rescued());
}

QTEST_MAIN(TestSettingsDialog)
#include "tst_settingsdialog.moc"
