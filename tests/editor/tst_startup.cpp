#include "tests/settings/settingsfixture.h"

#include "platform/dialogs/filedialogs.h"
#include "platform/dialogs/messagedlg.h"
#include "platform/richedit/richedit.h"
#include "platform/system/application.h"
#include "platform/system/timeformat.h"
#include "platform/widgets/alignlayout.h"
#include "platform/widgets/controlbar.h"
#include "platform/widgets/flatcombobox.h"
#include "platform/widgets/lcd99.h"
#include "tests/support/fifo.h"
#include "tests/support/files.h"

#include <QImage>

namespace {

// Caption of the window, the application and the path question as long as no document is open.
const QString untitled = QStringLiteral("Untitled.rtf - Mivra");
const QString problem = QStringLiteral("There was a problem running the program.");

// Rebuilds the path question character for character, backtick and line break included, because
// the tests compare whole message texts. The stored folder comes first and the program folder
// last.
QString question(const QString &oldFolder)
{
    return QStringLiteral("Do you want to change Mivra`s old path - ") + oldFolder +
           QStringLiteral("\n\r with ") + platform::ProgramFolder();
}

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstStartStoresTheProgramFolderSilently();
    void storedFolderThatDiffersIsOffered_data();
    void storedFolderThatDiffersIsOffered();
    void existingDocumentIsOpened();
    void missingDocumentIsCreatedEmpty();
    void documentThatCannotBeCreatedIsReported_data();
    void documentThatCannotBeCreatedIsReported();
    void nameInTheLocalesEncodingOnly_data();
    void nameInTheLocalesEncodingOnly();
    void skinPicture();
    void fontBoxListsTheScreenFonts();
    void clockShowsTheTime();
};

void TestStartup::firstStartStoresTheProgramFolderSilently()
{
    SettingsFixture fixture;
    // Nothing was stored, so this counts as a first start. The one answer serves the registration
    // notice; a question about the path would show up as a second message.
    fixture.script.answer(platform::mrOk);
    fixture.start();
    QCOMPARE(fixture.messages(), QStringList{" Mivra was registered successfully ."});
    QCOMPARE(fixture.value(QStringLiteral("Path")), platform::ProgramFolder());
    // The row without a trailing slash in the next test chops one character and relies on this
    // ending.
    QVERIFY(platform::ProgramFolder().endsWith(QLatin1Char('/')));
    QCOMPARE(Form1->windowTitle(), untitled);
    QCOMPARE(platform::applicationTitle(), untitled);
    QCOMPARE(Form1->SaveDialog1->FileName(), QStringLiteral("Untitled.rtf"));
    QVERIFY(!Form1->RichEdit1->Modified());
    QVERIFY(editorFillsWindow());
}

void TestStartup::storedFolderThatDiffersIsOffered_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("answer");
    // The last two rows derive from the real folder to show that the comparison is by exact text:
    // /opt/mivra/ would become /OPT/MIVRA/ or /opt/mivra, and either must raise the question.
    const QString folder = platform::ProgramFolder();
    QTest::newRow("moved, Yes") << "/old/place/" << int(platform::mrYes);
    QTest::newRow("moved, No") << "/old/place/" << int(platform::mrNo);
    QTest::newRow("other letter case") << folder.toUpper() << int(platform::mrNo);
    QTest::newRow("no trailing slash") << folder.chopped(1) << int(platform::mrYes);
}

void TestStartup::storedFolderThatDiffersIsOffered()
{
    QFETCH(QString, stored);
    QFETCH(int, answer);
    SettingsFixture fixture;
    fixture.store({{"Path", stored}});
    // Yes replaces the stored folder with the program folder; No leaves the stored text untouched,
    // even if it differs just in case.
    const QString kept = answer == platform::mrYes ? platform::ProgramFolder() : stored;

    fixture.script.answer(answer);
    fixture.start();
    QCOMPARE(fixture.messages(), QStringList{question(stored)});
    const platform::DialogRequest &asked = fixture.script.last();
    QCOMPARE(asked.type, QStringLiteral("Custom"));
    QCOMPARE(asked.caption, untitled);
    QCOMPARE(asked.icon, QString());
    QCOMPARE(asked.buttons, QStringList({QStringLiteral("&Yes"), QStringLiteral("&No")}));
    QCOMPARE(asked.defaultButton, QStringLiteral("&Yes"));
    // Esc counts as No, so dismissing the question keeps the stored folder.
    QCOMPARE(asked.escapeButton, QStringLiteral("&No"));
    QCOMPARE(fixture.value(QStringLiteral("Path")), kept);
    QCOMPARE(ProgramPath, kept);
    fixture.exit();

    // The next start without a document asks again unless the new folder was stored.
    fixture.script.clear();
    // After Yes the second start must ask nothing, so no answer is queued. clear() has dropped the
    // first run's message, which makes the expected count 1 after No and 0 after Yes.
    if (answer == platform::mrNo)
        fixture.script.answer(platform::mrNo);
    fixture.start();
    QCOMPARE(fixture.messages().size(), answer == platform::mrNo ? 1 : 0);
}

void TestStartup::existingDocumentIsOpened()
{
    SettingsFixture fixture;
    fixture.store();
    const QString folder = fixture.dir.filePath(QStringLiteral("docs"));
    QVERIFY(QDir().mkpath(folder));
    writeFile(folder + QStringLiteral("/my notes.txt"), "first line\n");

    // A relative name stays as it was given; only the first argument counts.
    const QString previous = QDir::currentPath();
    // The relative name resolves against the current directory, which belongs to the whole
    // process. It is restored right after start(), before the checks, because a failing check
    // returns from the function and would leave later tests in the fixture's folder.
    QDir::setCurrent(fixture.dir.path());
    fixture.start({QStringLiteral("docs/my notes.txt"), QStringLiteral("other.rtf")});
    QDir::setCurrent(previous);

    QCOMPARE(fixture.messages(), QStringList());
    // The file ends with a line break, so the comparison leaves open what follows the first line.
    QVERIFY(Form1->RichEdit1->toPlainText().startsWith(QStringLiteral("first line")));
    QCOMPARE(Form1->SaveDialog1->FileName(), QStringLiteral("docs/my notes.txt"));
    QCOMPARE(Form1->windowTitle(), QStringLiteral("my notes.txt - Mivra"));
    QCOMPARE(platform::applicationTitle(), QStringLiteral("my notes.txt - Mivra"));
    QVERIFY(!Form1->RichEdit1->Modified());
    QCOMPARE(fixture.value(QStringLiteral("Path")), QString()); // neither written nor compared
    // A missing first argument would be created, as the next test shows; the second one must not
    // be. The relative name would have landed in this folder.
    QVERIFY(!QFile::exists(fixture.dir.filePath(QStringLiteral("other.rtf"))));
}

void TestStartup::missingDocumentIsCreatedEmpty()
{
    SettingsFixture fixture;
    fixture.store();
    const QString name = fixture.dir.filePath(QStringLiteral("new.rtf"));
    fixture.start({name});
    QCOMPARE(fixture.messages(), QStringList());
    QVERIFY(QFileInfo(name).isFile());
    // The new file holds no bytes at all, not even an RTF header.
    QCOMPARE(QFileInfo(name).size(), 0);
    QCOMPARE(Form1->windowTitle(), QStringLiteral("new.rtf - Mivra"));
    QCOMPARE(Form1->RichEdit1->toPlainText(), QString());
    QVERIFY(!Form1->RichEdit1->Modified());
}

void TestStartup::documentThatCannotBeCreatedIsReported_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("missing folder") << "no/such/folder/doc.rtf";
    QTest::newRow("a folder") << "docs";
    QTest::newRow("a pipe") << "pipe.rtf";
}

void TestStartup::documentThatCannotBeCreatedIsReported()
{
    QFETCH(QString, name);
    SettingsFixture fixture;
    fixture.store({{"Path", "/old/place/"}});
    QVERIFY(QDir(fixture.dir.path()).mkdir(QStringLiteral("docs")));
    Fifo pipe(fixture.dir.filePath(QStringLiteral("pipe.rtf")));
    const QString argument = fixture.dir.filePath(name);
    fixture.script.answer(platform::mrOk);
    fixture.start({argument});
    QVERIFY(!pipe.rescued());
    QCOMPARE(fixture.messages(), QStringList{argument + "is not a valid filename"});
    QCOMPARE(fixture.script.last().type, QStringLiteral("Error"));
    QCOMPARE(fixture.script.last().buttons, QStringList{QStringLiteral("OK")});
    QCOMPARE(Form1->windowTitle(), untitled);
    QCOMPARE(platform::applicationTitle(), untitled);
    QCOMPARE(Form1->SaveDialog1->FileName(), QStringLiteral("Untitled.rtf"));
    QCOMPARE(fixture.value(QStringLiteral("Path")), QStringLiteral("/old/place/"));
    QCOMPARE(SettingsRegistry, nullptr);
}

void TestStartup::nameInTheLocalesEncodingOnly_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("valid");
    QTest::newRow("UTF-8") << QByteArray("\xc3\xa9t\xc3\xa9.txt") << true;
    QTest::newRow("Latin-1") << QByteArray("\xe9t\xe9.txt") << false;
}

// The argument's bytes name the file; bytes that the locale's encoding cannot hold are
// refused before anything is made, since any decoding of them names another file.
void TestStartup::nameInTheLocalesEncodingOnly()
{
    QFETCH(QByteArray, name);
    QFETCH(bool, valid);
    SettingsFixture fixture;
    fixture.store();
    QVERIFY(QDir(fixture.dir.path()).mkdir(QStringLiteral("docs")));
    const QByteArray argument =
        QFile::encodeName(fixture.dir.filePath(QStringLiteral("docs/"))) + name;
    if (!valid)
        fixture.script.answer(platform::mrOk);
    platform::setRawParams({argument});
    platform::CreateForm(Form1);

    const QStringList made =
        QDir(fixture.dir.filePath(QStringLiteral("docs"))).entryList(QDir::Files);
    if (valid) {
        QCOMPARE(fixture.messages(), QStringList());
        QCOMPARE(made, QStringList{QStringLiteral("\u00e9t\u00e9.txt")});
        QCOMPARE(Form1->windowTitle(), QStringLiteral("\u00e9t\u00e9.txt - Mivra"));
        return;
    }
    QCOMPARE(fixture.messages(),
             QStringList{QFile::decodeName(argument) + QStringLiteral("is not a valid filename")});
    QCOMPARE(made, QStringList());
    QCOMPARE(Form1->windowTitle(), untitled);
}

void TestStartup::skinPicture()
{
    SettingsFixture fixture;
    const QString skin = fixture.dir.filePath(QStringLiteral("skin.BMP"));
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QVERIFY(image.save(skin, "bmp"));
    // Path matches the program folder, so the path question cannot mix with the messages checked
    // here.
    fixture.store({{"Skin", skin}, {"Path", platform::ProgramFolder()}});
    fixture.start();
    QCOMPARE(fixture.messages(), QStringList());
    QCOMPARE(Form1->ControlBar1->Picture().size(), QSize(8, 8));
    fixture.exit();

    // A skin that is gone fails start-up at the picture, at every start.
    QVERIFY(QFile::remove(skin));
    // The second run shows that the failure leaves the stored skin name in place. Clearing the
    // script in each run keeps the message list down to that run's own.
    for (int run = 0; run < 2; ++run) {
        fixture.script.answer(platform::mrOk);
        fixture.start();
        QCOMPARE(fixture.messages(), QStringList{problem});
        fixture.script.clear();
        QVERIFY(Form1->ControlBar1->Picture().isNull());
        // The picture comes before the layout and the font list in start-up, so a failure there
        // leaves the editor unsized and the font box empty.
        QVERIFY(!editorFillsWindow());
        QCOMPARE(Form1->FlatComboBox1->count(), 0);
        fixture.exit();
    }
}

void TestStartup::fontBoxListsTheScreenFonts()
{
    SettingsFixture fixture;
    fixture.store({{"Path", platform::ProgramFolder()}});
    fixture.start();
    QStringList items;
    for (int i = 0; i < Form1->FlatComboBox1->count(); ++i)
        items.append(Form1->FlatComboBox1->itemText(i));
    QVERIFY(items.contains(QStringLiteral("Default")));
    QStringList sorted = items;
    sorted.sort(Qt::CaseInsensitive);
    QCOMPARE(items, sorted);
    // removeDuplicates() returns how many entries it dropped, so 0 means that no font is listed
    // twice.
    QCOMPARE(items.removeDuplicates(), 0);
    for (const QString &item : items) // names as documents use them, without Qt's foundry
        QVERIFY2(!item.endsWith(QLatin1Char(']')), qPrintable(item));
    const int design = items.indexOf(Form1->font().family());
    QCOMPARE(Form1->FlatComboBox1->currentIndex(), design); // -1 when not installed
    fixture.exit();

    // The window's own font name is found without regard to case.
    QVERIFY(items.contains(QStringLiteral("DejaVu Sans")));
    // FormCreate() picks the entry for the window's font, so the font has to be set on a fresh
    // form before the handler is called by hand.
    Form1 = new TForm1();
    QFont font = Form1->font();
    font.setFamilies({QStringLiteral("dejavu sans")});
    Form1->setFont(font);
    Form1->FormCreate(Form1);
    QCOMPARE(Form1->FlatComboBox1->currentText(), QStringLiteral("DejaVu Sans"));
}

void TestStartup::clockShowsTheTime()
{
    SettingsFixture fixture;
    fixture.store({{"Path", platform::ProgramFolder()}});
    // A second may turn during start-up, so the time is taken on both sides of it: with 10:15:07
    // before and 10:15:08 after, either text passes.
    const QTime before = QTime::currentTime();
    fixture.start();
    const QTime after = QTime::currentTime();
    const QString shown = Form1->LCD->Value();
    QVERIFY2(shown == platform::longTimeText(before) || shown == platform::longTimeText(after),
             qPrintable(shown));
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
