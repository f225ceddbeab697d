#include "editor/form1.h"
#include "platform/dialogs/filedialogs.h"
#include "platform/dialogs/messagedlg.h"
#include "platform/registry/registry.h"
#include "platform/richedit/richedit.h"
#include "platform/widgets/controlbar.h"
#include "platform/widgets/flatcontrols.h"
#include "platform/widgets/lcd99.h"
#include "platform/widgets/menus.h"
#include "platform/widgets/statusbar.h"
#include "platform/widgets/toolbar.h"
#include "settings/settingsdialog.h"
#include "tests/settings/settingswindows.h"
#include "tests/settings/storefixture.h"
#include "tests/support/dialogscript.h"
#include "tests/support/files.h"

#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

// The Settings command: OK makes the window take the dialog's values at once and stores the
// text settings and the association; Cancel changes nothing.
class TestSettingsCommand : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void okAppliesEachSwitch_data();
    void okAppliesEachSwitch();
    void switchingWordWrapKeepsTheCaretInView();
    void okStoresTheTextSettingsAndTheAssociation();
    void programFolderStoredWhenItDiffers_data();
    void programFolderStoredWhenItDiffers();
    void okWithTheSkinEmptied();
    void skinThatCannotBeLoaded_data();
    void skinThatCannotBeLoaded();
    void cancelChangesNothing_data();
    void cancelChangesNothing();
    void okWithoutTheSettingsKey_data();
    void okWithoutTheSettingsKey();

private:
    using Edit = std::function<void(TTheSettings1 *)>;
    // Runs the command, edits the dialog as a person would and leaves it with the button.
    // Messages that follow are answered with OK.
    void runSettings(const Edit &edit, int messages = 0, const Edit &leave = pressOk);
    // The usual way out of the dialog. It is static because a default argument cannot use a
    // non-static member.
    static void pressOk(TTheSettings1 *dialog) { QTest::mouseClick(dialog->OKBtn, Qt::LeftButton); }
    QStringList messages() const;

    // Members are destroyed in reverse order, so even without cleanup() the windows would go
    // before the script and the store.
    std::unique_ptr<StoreFixture> store;
    std::unique_ptr<DialogScript> script;
    std::unique_ptr<SettingsWindows> windows;
};

namespace {

// Compared byte for byte with the dump, so the order of the values counts too. Path equals the
// ProgramPath that init() sets, so an OK with the folder left alone has no difference to store.
const QByteArray settingsKey = "[HKEY_CURRENT_USER\\SOFTWARE]\n"
                               "[HKEY_CURRENT_USER\\SOFTWARE\\Mivra]\n"
                               "\"Save\"=\"\"\n"
                               "\"Open\"=\"\"\n"
                               "\"Skin\"=\"\"\n"
                               "\"Associate\"=\"0\"\n"
                               "\"Wordwrap\"=\"1\"\n"
                               "\"Path\"=\"/opt/mivra/\"\n";

} // namespace

// Store, script and globals are ready before the windows are built, so anything the windows read
// while being constructed is the prepared state.
void TestSettingsCommand::init()
{
    store = std::make_unique<StoreFixture>();
    store->write(settingsKey);
    script = std::make_unique<DialogScript>();
    SkinFile = SaveDirectory = OpenDirectory = RtfFileClass = QString();
    ProgramPath = QStringLiteral("/opt/mivra/");
    // Window saving starts switched on here, so that switching it off in okAppliesEachSwitch() is
    // a real change.
    SaveWindowEnabled = true;
    AssociateEnabled = Uninstalled = false;
    windows = std::make_unique<SettingsWindows>();
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
}

void TestSettingsCommand::cleanup()
{
    // The reverse of init(): the windows go while the script and the store still exist.
    windows.reset();
    script.reset();
    store.reset();
}

// The first answer is for the Settings dialog itself, the following ones for message boxes, in the
// order in which they are asked. Both callbacks are held by reference, which is enough because
// Click() returns only after they have run.
void TestSettingsCommand::runSettings(const Edit &edit, int messages, const Edit &leave)
{
    // Forgets earlier runs, so that messages() and the checks below speak of this run only.
    script->clear();
    script->answer([&](platform::DialogRequest &request) {
        auto *dialog = qobject_cast<TTheSettings1 *>(request.dialog);
        // The same dialog object serves several runs. Without this, the 1 of an earlier OK would
        // be returned again even if leaving the dialog had no effect.
        dialog->setResult(0);
        // Shown before it is edited, because showing loads the controls and would overwrite what
        // edit() has put there.
        dialog->show();
        edit(dialog);
        leave(dialog);
        return dialog->result();
    });
    for (int i = 0; i < messages; ++i)
        script->answer(platform::mrOk);
    Form1->Settings1->Click();
    // Fails if fewer messages appeared than were announced, or if the dialog never came up.
    QCOMPARE(script->pending(), 0);
    QCOMPARE(script->shown().first().kind, QStringLiteral("settings"));
}

// Texts of the message boxes of the last run in the order shown. The Settings dialog is in the
// same list and is filtered out by its kind.
QStringList TestSettingsCommand::messages() const
{
    QStringList texts;
    for (const platform::DialogRequest &request : script->shown())
        if (request.kind == QLatin1String("message"))
            texts.append(request.text);
    return texts;
}

// The rows name the control; the test turns the name into a widget and into the entries of its
// state list that have to change.
void TestSettingsCommand::okAppliesEachSwitch_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("word wrap") << "Check1";
    QTest::newRow("standard toolbar") << "Check3";
    QTest::newRow("formatting toolbar") << "Check4";
    QTest::newRow("font toolbar") << "Check5";
    QTest::newRow("clock") << "Check6";
    QTest::newRow("window saving") << "Check7";
}

void TestSettingsCommand::okAppliesEachSwitch()
{
    QFETCH(QString, name);
    Form1->RichEdit1->setHtml(QStringLiteral("<b>Some</b> text<p>over two lines"));
    // Marked as modified to show that a change of wrap doesn't clear the mark. The document is
    // read back as HTML below, since the editor writes it in its own form and not as it was passed
    // in.
    Form1->RichEdit1->setModified(true);
    const QString document = Form1->RichEdit1->toHtml();
    // Ten entries, addressed by index below. Toolbars and clock take two each, because the bar and
    // its menu item, or the clock and the bevel of its status panel, have to change together.
    auto state = [] {
        return QList<bool>{Form1->RichEdit1->WordWrap(),
                           !Form1->ToolBar1->isHidden(),
                           Form1->Standard1->isChecked(),
                           !Form1->ToolBar2->isHidden(),
                           Form1->Formatting1->isChecked(),
                           !Form1->ToolBar3->isHidden(),
                           Form1->Font3->isChecked(),
                           !Form1->LCD->isHidden(),
                           Form1->ALStatusBar1->Panels(8)->Bevel() == platform::pbLowered,
                           SaveWindowEnabled};
    };
    // Check4, for example, owns entries 3 and 4, the formatting toolbar and its menu item. An
    // entry outside the list that moves is a failure.
    const QList<int> changed =
        QMap<QString, QList<int>>{{"Check1", {0}},    {"Check3", {1, 2}}, {"Check4", {3, 4}},
                                  {"Check5", {5, 6}}, {"Check6", {7, 8}}, {"Check7", {9}}}
            .value(name);
    const QList<bool> before = state();

    // Off comes first because the switches start on, so both passes make a change. With Check6 the
    // first pass turns entries 7 and 8 to false and the second brings them back.
    for (bool on : {false, true}) {
        runSettings([&](TTheSettings1 *dialog) {
            const QMap<QString, platform::TFlatCheckBox *> checks = {
                {"Check1", dialog->Check1}, {"Check3", dialog->Check3}, {"Check4", dialog->Check4},
                {"Check5", dialog->Check5}, {"Check6", dialog->Check6}, {"Check7", dialog->Check7}};
            checks.value(name)->setChecked(on);
        });
        // Starts from the original state in both passes and replaces only the switch's own
        // entries, so side effects on other switches show up.
        QList<bool> expected = before;
        for (int index : changed)
            expected[index] = on;
        QCOMPARE(state(), expected);
    }

    // The switches reach the store only at exit; the text is untouched by a change of wrap.
    QCOMPARE(store->keys(), settingsKey);
    QCOMPARE(Form1->RichEdit1->toHtml(), document);
    QVERIFY(Form1->RichEdit1->Modified());
    QVERIFY(messages().isEmpty());
}

// The caret on the last line, at the window's bottom: the scroll bar that word wrap's end
// brings must not cover it, nor must the re-wrapped text push it out of sight.
void TestSettingsCommand::switchingWordWrapKeepsTheCaretInView()
{
    platform::TRxRichEdit *edit = Form1->RichEdit1;
    QString text = QString(400, u'w') + u'\n';
    for (int line = 0; line < 200; ++line)
        text += QStringLiteral("line %1 with some words in it\n").arg(line);
    edit->setPlainText(text + QStringLiteral("last"));
    for (bool wrap : {false, true}) {
        edit->moveCursor(QTextCursor::End);
        edit->ensureCursorVisible();
        runSettings([&](TTheSettings1 *dialog) { dialog->Check1->setChecked(wrap); });
        QCOMPARE(edit->WordWrap(), wrap);
        QCoreApplication::processEvents();
        const QRect caret = edit->cursorRect();
        QVERIFY2(edit->viewport()->rect().contains(caret),
                 qPrintable(QStringLiteral("wrap %1: caret at %2,%3, viewport %4 high")
                                .arg(wrap)
                                .arg(caret.x())
                                .arg(caret.bottom())
                                .arg(edit->viewport()->height())));
    }
}

void TestSettingsCommand::okStoresTheTextSettingsAndTheAssociation()
{
    const QString skin = store->dir.filePath(QStringLiteral("skin.bmp"));
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QVERIFY(picture.save(skin));

    runSettings([&](TTheSettings1 *dialog) {
        dialog->Edit1->setText(skin);
        dialog->Edit2->setText(QStringLiteral("/save/to"));
        dialog->Edit3->setText(QStringLiteral("/open/from"));
        dialog->Edit4->setText(QStringLiteral("/usr/local/bin/"));
        dialog->CheckBox1->setChecked(true);
    });
    QVERIFY(messages().isEmpty());
    // The size of the picture just saved, 8 by 6, proves that the file was loaded and not merely
    // noted.
    QCOMPARE(Form1->ControlBar1->Picture().size(), QSize(8, 6));
    QCOMPARE(SkinFile, skin);
    QCOMPARE(Form1->SaveDialog1->InitialDir(), QStringLiteral("/save/to"));
    QCOMPARE(Form1->OpenDialog1->InitialDir(), QStringLiteral("/open/from"));
    // OK hands the two folders to the file dialogs and to the store; these globals stay as they
    // were.
    QVERIFY(SaveDirectory.isEmpty() && OpenDirectory.isEmpty());
    QCOMPARE(ProgramPath, QStringLiteral("/usr/local/bin/"));
    QVERIFY(AssociateEnabled);
    // The four text values and Associate change in place, and the keys of the association follow
    // them. The typed folder ends in a slash and is joined with another, hence
    // "/usr/local/bin//mivra" in the icon and in the command.
    const QByteArray associated = "[HKEY_CURRENT_USER\\SOFTWARE]\n"
                                  "[HKEY_CURRENT_USER\\SOFTWARE\\Mivra]\n"
                                  "\"Save\"=\"/save/to\"\n"
                                  "\"Open\"=\"/open/from\"\n"
                                  "\"Skin\"=\"" +
                                  skin.toUtf8() +
                                  "\"\n"
                                  "\"Associate\"=\"1\"\n"
                                  "\"Wordwrap\"=\"1\"\n"
                                  "\"Path\"=\"/usr/local/bin/\"\n"
                                  "[HKEY_CLASSES_ROOT\\.rtf]\n"
                                  "@=\"Mivra.RTF\"\n"
                                  "[HKEY_CLASSES_ROOT\\Mivra.RTF]\n"
                                  "@=\"Mivra Rich Format Document\"\n"
                                  "[HKEY_CLASSES_ROOT\\Mivra.RTF\\DefaultIcon]\n"
                                  "@=\"/usr/local/bin//mivra,2\"\n"
                                  "[HKEY_CLASSES_ROOT\\Mivra.RTF\\shell]\n"
                                  "[HKEY_CLASSES_ROOT\\Mivra.RTF\\shell\\openwithmivra]\n"
                                  "@=\"Open with &Mivra\"\n"
                                  "[HKEY_CLASSES_ROOT\\Mivra.RTF\\shell\\openwithmivra\\command]\n"
                                  "@=\"\\\"/usr/local/bin//mivra\\\" %1\"\n";
    QCOMPARE(store->keys(), associated);
    // The association is written a second time as an entry file, whose Exec line takes the file as
    // %f where the registry command has %1.
    QVERIFY(store->entry().contains("\nExec=\"/usr/local/bin//mivra\" %f\n"));

    // The dialog shows what OK left; turning the association off takes the verb away, and
    // the unchanged folder is not stored again.
    {
        // Plants a marker in Path behind the program's back. ProgramPath still holds the old
        // folder, so the next OK sees no difference; if it stored the folder all the same, the
        // marker would be gone. The block ends the registry object's life before the command runs.
        platform::TRegistry registry;
        registry.OpenKey(QStringLiteral("SOFTWARE\\Mivra"), false);
        registry.WriteString(QStringLiteral("Path"), QStringLiteral("changed outside"));
    }
    runSettings([&](TTheSettings1 *dialog) {
        QCOMPARE(dialog->Edit1->text(), skin);
        QCOMPARE(dialog->Edit2->text(), QStringLiteral("/save/to"));
        QCOMPARE(dialog->Edit4->text(), QStringLiteral("/usr/local/bin/"));
        QVERIFY(dialog->CheckBox1->isChecked());
        dialog->CheckBox1->setChecked(false);
    });
    // The expected dump is derived from the one before: the association flag goes to 0, Path keeps
    // the marker, and the text is cut at the verb's key. The command key stands below it and goes
    // too, while the file type, its icon and the empty shell key stay.
    QByteArray removed = associated;
    removed.replace("\"Associate\"=\"1\"", "\"Associate\"=\"0\"");
    removed.replace("\"Path\"=\"/usr/local/bin/\"", "\"Path\"=\"changed outside\"");
    removed.truncate(removed.indexOf("[HKEY_CLASSES_ROOT\\Mivra.RTF\\shell\\openwithmivra]"));
    QCOMPARE(store->keys(), removed);
    QVERIFY(!AssociateEnabled);
    QVERIFY(!QFile::exists(store->entryPath()));
}

// The folder is compared exactly: a missing slash or another letter case counts as a change, and
// so does an empty text. The first row expects the marker "kept", meaning that nothing was
// written.
void TestSettingsCommand::programFolderStoredWhenItDiffers_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("stored");
    QTest::newRow("unchanged") << "/opt/mivra/"
                               << "kept";
    QTest::newRow("without the trailing slash") << "/opt/mivra"
                                                << "/opt/mivra";
    QTest::newRow("in other letter case") << "/opt/Mivra/"
                                          << "/opt/Mivra/";
    QTest::newRow("emptied") << ""
                             << "";
}

void TestSettingsCommand::programFolderStoredWhenItDiffers()
{
    QFETCH(QString, folder);
    QFETCH(QString, stored);
    QByteArray key = settingsKey;
    // replace() works in place, hence the copy in key. The store now says "kept" while ProgramPath
    // says "/opt/mivra/", so a write can be told from no write.
    store->write(key.replace("\"Path\"=\"/opt/mivra/\"", "\"Path\"=\"kept\""));
    runSettings([&](TTheSettings1 *dialog) { dialog->Edit4->setText(folder); });
    QCOMPARE(ProgramPath, folder);
    QCOMPARE(store->keys(), QByteArray(settingsKey).replace("/opt/mivra/", stored.toUtf8()));
}

void TestSettingsCommand::okWithTheSkinEmptied()
{
    const QString skin = store->dir.filePath(QStringLiteral("skin.bmp"));
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(skin));
    runSettings([&](TTheSettings1 *dialog) { dialog->Edit1->setText(skin); });
    QVERIFY(!Form1->ControlBar1->Picture().isNull());

    // The first run has left a picture in the window and a path in the store, so emptying the box
    // has something to undo in both.
    runSettings([&](TTheSettings1 *dialog) { dialog->Edit1->clear(); });
    QVERIFY(Form1->ControlBar1->Picture().isNull());
    QVERIFY(SkinFile.isEmpty());
    // Skin is back to an empty value, so the whole dump equals the starting one again.
    QCOMPARE(store->keys(), settingsKey);
}

// Messages are compared by their beginning only, so whatever follows, such as a path, is left
// open. Empty content means that no file is written, which makes the first row a missing file.
void TestSettingsCommand::skinThatCannotBeLoaded_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << "missing.bmp" << QByteArray() << "Cannot open file";
    QTest::newRow("extension no picture kind claims")
        << "skin.png" << QByteArray("png") << "Unknown picture file extension (.png)";
    QTest::newRow("damaged") << "damaged.jpg" << QByteArray("not a picture") << "The picture in";
}

void TestSettingsCommand::skinThatCannotBeLoaded()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    const QString previous = store->dir.filePath(QStringLiteral("previous.bmp"));
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(previous));
    // A picture that loads goes in first, so the failing run has something it must leave alone.
    runSettings([&](TTheSettings1 *dialog) { dialog->Edit1->setText(previous); });
    // Taken after the first run, so it already holds the path of the previous picture.
    const QByteArray storedBefore = store->keys();
    // The key changes when a picture is loaded anew, so an equal key later means that the very
    // same picture is still shown, not a reloaded copy.
    const qint64 shownPicture = Form1->ControlBar1->Picture().cacheKey();

    const QString skin = store->dir.filePath(name);
    if (!content.isEmpty())
        writeFile(skin, content);
    runSettings(
        [&](TTheSettings1 *dialog) {
            // The edits fall on both sides of the picture: wrap, clock and save folder are applied
            // before it, program folder and association after it.
            dialog->Check1->setChecked(false);
            dialog->Check6->setChecked(false);
            dialog->Edit1->setText(skin);
            dialog->Edit2->setText(QStringLiteral("/save/to"));
            dialog->Edit4->setText(QStringLiteral("/elsewhere"));
            dialog->CheckBox1->setChecked(true);
        },
        1);

    QCOMPARE(messages().size(), 1);
    QVERIFY2(messages().first().startsWith(message), qPrintable(messages().first()));
    QCOMPARE(script->shown().last().icon, QStringLiteral("error"));
    // What comes before the picture is in effect, the picture and everything after it are not.
    QVERIFY(!Form1->RichEdit1->WordWrap());
    QVERIFY(Form1->LCD->isHidden());
    // The save folder is in effect in the window although the store below has not changed:
    // applying it comes before the picture, storing it after.
    QCOMPARE(Form1->SaveDialog1->InitialDir(), QStringLiteral("/save/to"));
    QCOMPARE(Form1->ControlBar1->Picture().cacheKey(), shownPicture);
    QCOMPARE(SkinFile, previous);
    QCOMPARE(ProgramPath, QStringLiteral("/opt/mivra/"));
    QVERIFY(!AssociateEnabled);
    QCOMPARE(store->keys(), storedBefore);
    QVERIFY(!QFile::exists(store->entryPath()));
}

void TestSettingsCommand::cancelChangesNothing_data()
{
    QTest::addColumn<QString>("leave");
    QTest::newRow("Cancel") << "Cancel";
    QTest::newRow("Escape") << "Escape";
    QTest::newRow("close box") << "close";
}

void TestSettingsCommand::cancelChangesNothing()
{
    QFETCH(QString, leave);
    // Collects flags and texts in one list of strings, so a single comparison covers both kinds.
    auto state = [] {
        return QStringList{QString::number(Form1->RichEdit1->WordWrap()),
                           QString::number(Form1->ToolBar1->isHidden()),
                           QString::number(Form1->ToolBar2->isHidden()),
                           QString::number(Form1->ToolBar3->isHidden()),
                           QString::number(Form1->Font3->isChecked()),
                           QString::number(Form1->LCD->isHidden()),
                           QString::number(SaveWindowEnabled),
                           QString::number(AssociateEnabled),
                           SkinFile,
                           ProgramPath,
                           Form1->SaveDialog1->InitialDir(),
                           Form1->OpenDialog1->InitialDir()};
    };
    const QStringList before = state();
    runSettings(
        [](TTheSettings1 *dialog) {
            // Toggled and not set to a fixed value, so all seven boxes differ from what the dialog
            // loaded, whatever that was.
            for (platform::TFlatCheckBox *check :
                 {dialog->Check1, dialog->Check3, dialog->Check4, dialog->Check5, dialog->Check6,
                  dialog->Check7, dialog->CheckBox1})
                check->toggle();
            for (QLineEdit *edit : {dialog->Edit1, dialog->Edit2, dialog->Edit3, dialog->Edit4})
                edit->setText(QStringLiteral("/typed"));
        },
        0,
        [&](TTheSettings1 *dialog) {
            // Three ways out, and the same outcome is expected: the command may act on OK alone,
            // not on the dialog merely having closed.
            if (leave == "Cancel")
                QTest::mouseClick(dialog->CancelBtn, Qt::LeftButton);
            else if (leave == "Escape")
                QTest::keyClick(dialog, Qt::Key_Escape);
            else
                dialog->close();
        });
    QCOMPARE(state(), before);
    QCOMPARE(store->keys(), settingsKey);
    QVERIFY(!QFile::exists(store->entryPath()));
    QVERIFY(messages().isEmpty());
}

// Which value fails shows the order of writing: a changed folder is stored before the other texts,
// so Path fails first; with the folder unchanged, the first write is Save.
void TestSettingsCommand::okWithoutTheSettingsKey_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("message");
    QTest::newRow("folder unchanged") << "/opt/mivra/"
                                      << "Failed to set data for 'Save'";
    QTest::newRow("folder changed") << "/opt/other"
                                    << "Failed to set data for 'Path'";
}

void TestSettingsCommand::okWithoutTheSettingsKey()
{
    QFETCH(QString, folder);
    QFETCH(QString, message);
    // Empties the store completely, so the key the values belong to is missing.
    store->write(QByteArray());
    runSettings(
        [&](TTheSettings1 *dialog) {
            dialog->Check3->setChecked(false);
            dialog->Edit4->setText(folder);
            dialog->CheckBox1->setChecked(true);
        },
        1);
    // Exactly one message: the first failed write ends the command, and the values after it are
    // not tried.
    QCOMPARE(messages(), QStringList{message});
    // The switches are applied before anything is stored, so the toolbar is hidden in spite of the
    // failure. ProgramPath has the typed folder too, even in the row where writing it failed.
    QVERIFY(Form1->ToolBar1->isHidden());
    QCOMPARE(ProgramPath, folder);
    // The association comes after the failed write, so neither its flag nor its entry file
    // appears, and the missing key isn't created on the way.
    QVERIFY(!AssociateEnabled);
    QVERIFY(store->keys().isEmpty());
    QVERIFY(!QFile::exists(store->entryPath()));
}

QTEST_MAIN(TestSettingsCommand)
#include "tst_settingsdialog_command.moc"
