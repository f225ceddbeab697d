#include "editor/form1.h"
#include "platform/dialogs/filedialogs.h"
#include "platform/dialogs/messagedlg.h"
#include "platform/richedit/richedit.h"
#include "platform/system/desktopentry.h"
#include "platform/widgets/flatcontrols.h"
#include "platform/widgets/menus.h"
#include "settings/settingsdialog.h"
#include "tests/settings/settingswindows.h"
#include "tests/settings/storefixture.h"
#include "tests/support/dialogscript.h"

#include <QFileDialog>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

// The removal from the Settings dialog's Remove button: a confirmation, the settings key and
// the association deleted, an information message and the ordinary close.
class TestRemoval : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Makes a new store, script and window for each test. The globals are reset by hand, since all
    // tests run in one process and would otherwise see the last one's values.
    void init();
    void cleanup();

    void removal_data();
    void removal();
    void cancelAtTheConfirmation();
    void modifiedDocument_data();
    void modifiedDocument();
    void afterACancelledClose();
    void unreadableClassNameStopsTheRemoval();
    void foldersThatHeldSomethingStay();

private:
    // Presses Remove in the dialog and answers the messages that follow, in order.
    void remove(const QList<int> &answers);
    QStringList shownTexts() const;

    // Made in this order and dropped in the opposite one, so the windows are gone before the
    // script that answers their dialogs and the folder that holds their store.
    std::unique_ptr<StoreFixture> store;
    std::unique_ptr<DialogScript> script;
    std::unique_ptr<SettingsWindows> windows;
};

namespace {

const QString confirmation = QStringLiteral("Are you sure you want to uninstall Mivra ?");
const QString information =
    QStringLiteral("Mivra was successfully unregistered. To remove Mivra completely delete the "
                   ".exe file.\n\r If you want to use Mivra again rerun the program file ");

// Leftover shows that the key goes with its subkeys, and Other that a neighbour under SOFTWARE
// stays.
const QByteArray settingsKey = "[HKEY_CURRENT_USER\\SOFTWARE]\n"
                               "[HKEY_CURRENT_USER\\SOFTWARE\\Mivra]\n"
                               "\"Save\"=\"\"\n"
                               "\"Associate\"=\"1\"\n"
                               "[HKEY_CURRENT_USER\\SOFTWARE\\Mivra\\Leftover]\n"
                               "\"Other\"=\"x\"\n"
                               "[HKEY_CURRENT_USER\\SOFTWARE\\Other]\n"
                               "\"Kept\"=\"1\"\n";
const QByteArray otherSoftware = "[HKEY_CURRENT_USER\\SOFTWARE]\n"
                                 "[HKEY_CURRENT_USER\\SOFTWARE\\Other]\n"
                                 "\"Kept\"=\"1\"\n";

// The class without its verb, which is kept apart in ownVerb, so that a row can expect the one to
// stay and the other to go.
const QByteArray ownClass = "[HKEY_CLASSES_ROOT\\Mivra.RTF]\n"
                            "@=\"Mivra Rich Format Document\"\n"
                            "[HKEY_CLASSES_ROOT\\Mivra.RTF\\DefaultIcon]\n"
                            "@=\"/opt/mivra/mivra,2\"\n"
                            "[HKEY_CLASSES_ROOT\\Mivra.RTF\\shell]\n";
const QByteArray ownVerb = "[HKEY_CLASSES_ROOT\\Mivra.RTF\\shell\\openwithmivra]\n"
                           "@=\"Open with &Mivra\"\n"
                           "[HKEY_CLASSES_ROOT\\Mivra.RTF\\shell\\openwithmivra\\command]\n"
                           "@=\"\\\"/opt/mivra/mivra\\\" %1\"\n";
const QByteArray wordPad = "[HKEY_CLASSES_ROOT\\.rtf]\n"
                           "@=\"Word.RTF\"\n"
                           "[HKEY_CLASSES_ROOT\\Word.RTF]\n"
                           "[HKEY_CLASSES_ROOT\\Word.RTF\\shell]\n"
                           "[HKEY_CLASSES_ROOT\\Word.RTF\\shell\\edit]\n"
                           "@=\"&Edit\"\n";
const QByteArray wordPadVerb = "[HKEY_CLASSES_ROOT\\Word.RTF\\shell\\openwithmivra]\n"
                               "@=\"Open with &Mivra\"\n"
                               "[HKEY_CLASSES_ROOT\\Word.RTF\\shell\\openwithmivra\\command]\n"
                               "@=\"\\\"/opt/mivra/mivra\\\" %1\"\n";

} // namespace

void TestRemoval::init()
{
    store = std::make_unique<StoreFixture>();
    script = std::make_unique<DialogScript>();
    Uninstalled = false;
    RtfFileClass.clear();
    windows = std::make_unique<SettingsWindows>();
    // The question about unsaved changes takes its file name from here.
    Form1->SaveDialog1->setFileName(QStringLiteral("Untitled.rtf"));
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
}

void TestRemoval::cleanup()
{
    windows.reset();
    script.reset();
    store.reset();
}

// The Settings dialog takes the first answer itself: the function clicks Remove and gives back the
// dialog's result. The messages come up during that click, so their answers are queued behind it,
// before the command is started.
void TestRemoval::remove(const QList<int> &answers)
{
    script->clear();
    script->answer([](platform::DialogRequest &request) {
        auto *dialog = qobject_cast<TTheSettings1 *>(request.dialog);
        dialog->show();
        QTest::mouseClick(dialog->FlatButton1, Qt::LeftButton);
        return dialog->result();
    });
    for (int answer : answers)
        script->answer(answer);
    Form1->Settings1->Click();
    // An answer left over means that an expected message did not appear.
    QCOMPARE(script->pending(), 0);
}

// Messages are listed by their text and other dialogs by their kind, so the list starts with
// "settings" in these tests.
QStringList TestRemoval::shownTexts() const
{
    QStringList texts;
    for (const platform::DialogRequest &request : script->shown())
        texts.append(request.kind == QLatin1String("message") ? request.text : request.kind);
    return texts;
}

void TestRemoval::removal_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("own class") << settingsKey + "[HKEY_CLASSES_ROOT\\.rtf]\n@=\"Mivra.RTF\"\n" +
                                      ownClass + ownVerb +
                                      wordPad.mid(wordPad.indexOf("[HKEY_CLASSES_ROOT\\Word"))
                               << otherSoftware +
                                      wordPad.mid(wordPad.indexOf("[HKEY_CLASSES_ROOT\\Word"));
    QTest::newRow("another program's class")
        << settingsKey + wordPad + wordPadVerb << otherSoftware + wordPad;
    QTest::newRow("own class in other letter case")
        << settingsKey + "[HKEY_CLASSES_ROOT\\.rtf]\n@=\"mivra.rtf\"\n" + ownClass + ownVerb
        << otherSoftware + "[HKEY_CLASSES_ROOT\\.rtf]\n@=\"mivra.rtf\"\n" + ownClass;
    QTest::newRow(".rtf missing") << settingsKey + ownClass + ownVerb
                                  << otherSoftware + ownClass + ownVerb;
    QTest::newRow("nothing left: a second removal")
        << otherSoftware + wordPad << otherSoftware + wordPad;
    // What the first start and the association made, and nothing else.
    QTest::newRow("only what the program made")
        << "[HKEY_CURRENT_USER\\SOFTWARE]\n[HKEY_CURRENT_USER\\SOFTWARE\\Mivra]\n\"Save\"=\"\"\n"
           "[HKEY_CLASSES_ROOT\\.rtf]\n@=\"Mivra.RTF\"\n" +
               ownClass + ownVerb
        << QByteArray();
}

void TestRemoval::removal()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    store->write(before);
    platform::WriteOpenWithEntry(QStringLiteral("mivra-openwithmivra.desktop"),
                                 {QStringLiteral("Open with Mivra"),
                                  QStringLiteral("/x/mivra"),
                                  {QStringLiteral("application/rtf")}});

    remove({platform::mrOk, platform::mrOk});

    QCOMPARE(store->keys(), after);
    QCOMPARE(shownTexts(), (QStringList{"settings", confirmation, information}));
    const platform::DialogRequest &question = script->shown()[1];
    QCOMPARE(question.type, QStringLiteral("Confirm"));
    QCOMPARE(question.buttons, (QStringList{"OK", "Cancel"}));
    const platform::DialogRequest &message = script->shown()[2];
    QCOMPARE(message.caption, QStringLiteral("Mivra"));
    QCOMPARE(message.icon, QStringLiteral("information"));
    QCOMPARE(message.buttons, QStringList{"OK"});
    QVERIFY(Uninstalled);
    QVERIFY(!QFile::exists(store->entryPath()));
    QVERIFY(!QFileInfo::exists(store->path + QStringLiteral(".lock")));
    // The data folder did not exist before the entry was written.
    QVERIFY(!QFileInfo::exists(store->dir.filePath(QStringLiteral("data"))));
    // A document that is not modified closes without a question.
    QVERIFY(!Form1->isVisible());
}

// Cancelling comes before the first deletion: the store is the same to the byte and the window
// stays open.
void TestRemoval::cancelAtTheConfirmation()
{
    const QByteArray before = settingsKey + wordPad + wordPadVerb;
    store->write(before);
    remove({platform::mrCancel});
    QCOMPARE(store->keys(), before);
    QCOMPARE(shownTexts(), (QStringList{"settings", confirmation}));
    QVERIFY(!Uninstalled);
    QVERIFY(Form1->isVisible());
}

void TestRemoval::modifiedDocument_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("saved");
    QTest::newRow("Yes") << int(platform::mrYes) << true << true;
    QTest::newRow("No") << int(platform::mrNo) << true << false;
    // Only closing is cancelled. The removal is already done, and the checks on the store and on
    // Uninstalled are the same for all three rows.
    QTest::newRow("Cancel") << int(platform::mrCancel) << false << false;
}

void TestRemoval::modifiedDocument()
{
    QFETCH(int, answer);
    QFETCH(bool, closed);
    QFETCH(bool, saved);
    store->write(settingsKey);
    Form1->RichEdit1->setPlainText(QStringLiteral("unsaved words"));
    Form1->RichEdit1->setModified(true);
    const QString document = store->dir.filePath(QStringLiteral("saved.rtf"));

    script->clear();
    script->answer([](platform::DialogRequest &request) {
        auto *dialog = qobject_cast<TTheSettings1 *>(request.dialog);
        dialog->show();
        // The accelerator reaches only the active window.
        if (!QTest::qWaitForWindowActive(dialog))
            return 0;
        // Presses Alt+R where the other tests click the button.
        QTest::keyClick(dialog, Qt::Key_R, Qt::AltModifier);
        (void)QTest::qWaitFor([dialog] { return dialog->isHidden(); });
        // Read once the dialog is hidden, when the removal started by the key has ended.
        return dialog->result();
    });
    // The order is the confirmation, the information, the question about saving and, after Yes,
    // the file dialog.
    script->answer(platform::mrOk);
    script->answer(platform::mrOk);
    script->answer(answer);
    if (saved)
        script->answer(
            [&](platform::DialogRequest &request) { return chooseFile(request, document); });
    Form1->Settings1->Click();

    QCOMPARE(script->pending(), 0);
    // Yes adds a file dialog as a fifth request, so only the first four are compared.
    QCOMPARE(shownTexts().mid(0, 4), (QStringList{"settings", confirmation, information,
                                                  "Save changes to Untitled.rtf ?"}));
    QCOMPARE(store->keys(), otherSoftware);
    QVERIFY(Uninstalled);
    QCOMPARE(Form1->isVisible(), !closed);
    QCOMPARE(QFile::exists(document), saved);
}

void TestRemoval::afterACancelledClose()
{
    store->write(settingsKey + wordPad + wordPadVerb);
    Form1->RichEdit1->setModified(true);
    // The modified document brings up a third message, and Cancel there leaves the window open
    // after the removal.
    remove({platform::mrOk, platform::mrOk, platform::mrCancel});
    QVERIFY(Form1->isVisible());
    QVERIFY(Uninstalled);

    // OK stores nothing now and reports its first write.
    script->clear();
    script->answer([](platform::DialogRequest &request) {
        auto *dialog = qobject_cast<TTheSettings1 *>(request.dialog);
        dialog->show();
        dialog->CheckBox1->setChecked(true);
        QTest::mouseClick(dialog->OKBtn, Qt::LeftButton);
        return dialog->result();
    });
    // Answers the error message, which comes up while OK is being handled.
    script->answer(platform::mrOk);
    Form1->Settings1->Click();
    QCOMPARE(shownTexts(), (QStringList{"settings", "Failed to set data for 'Save'"}));
    // The failed write makes no settings key and, although the box is ticked, no verb comes back
    // to the other program's class.
    QCOMPARE(store->keys(), otherSoftware + wordPad);

    // A second removal finds nothing left, and asks and reports all the same.
    remove({platform::mrOk, platform::mrOk, platform::mrCancel});
    // The document is still modified, so the question about saving follows again and is left out
    // of the comparison.
    QCOMPARE(shownTexts().mid(0, 3), (QStringList{"settings", confirmation, information}));
    QCOMPARE(store->keys(), otherSoftware + wordPad);
}

// Shows the order of the removal. The settings key is deleted first, then the class name is read
// and throws, so the classes stay whole, Uninstalled stays false and the window is not closed.
void TestRemoval::unreadableClassNameStopsTheRemoval()
{
    const QByteArray classes = "[HKEY_CLASSES_ROOT\\.rtf]\n@=dword:00000001\n" + ownClass + ownVerb;
    store->write(settingsKey + classes);
    // The second OK answers the error message, which takes the place of the information.
    remove({platform::mrOk, platform::mrOk});
    QCOMPARE(shownTexts(), (QStringList{"settings", confirmation, "Invalid data type for ''"}));
    QCOMPARE(store->keys(), otherSoftware + classes);
    QVERIFY(!Uninstalled);
    QVERIFY(Form1->isVisible());
}

void TestRemoval::foldersThatHeldSomethingStay()
{
    const QString applications = store->dir.filePath(QStringLiteral("data/applications"));
    QVERIFY(QDir().mkpath(applications));
    writeFile(applications + QStringLiteral("/other.desktop"),
              "[Desktop Entry]\nType=Application\nName=Other\nExec=true %f\n"
              "MimeType=application/rtf;\n");
    store->write(settingsKey + wordPad + wordPadVerb);
    platform::WriteOpenWithEntry(QStringLiteral("mivra-openwithmivra.desktop"),
                                 {QStringLiteral("Open with Mivra"),
                                  QStringLiteral("/x/mivra"),
                                  {QStringLiteral("application/rtf")}});

    remove({platform::mrOk, platform::mrOk});

    QVERIFY(!QFile::exists(store->entryPath()));
    QVERIFY(QFile::exists(applications + QStringLiteral("/other.desktop")));
    if (!QStandardPaths::findExecutable(QStringLiteral("update-desktop-database")).isEmpty()) {
        const QByteArray cache = readFile(applications + QStringLiteral("/mimeinfo.cache"));
        QVERIFY2(cache.contains("application/rtf=other.desktop;"), cache.constData());
    }
}

QTEST_MAIN(TestRemoval)
#include "tst_removal.moc"
