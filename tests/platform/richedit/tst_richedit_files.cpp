#include "platform/richedit/fileerrors.h"
#include "platform/richedit/richedit.h"
#include "tests/support/exceptions.h"
#include "tests/support/files.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <csignal>
#include <sys/resource.h>

using namespace platform;

namespace {

// Empty paragraphs are kept as empty strings, so a trailing line break shows up as a last empty
// item.
QStringList paragraphs(TRxRichEdit &edit)
{
    return edit.toPlainText().split(u'\n');
}

} // namespace

class TestRichEditFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void formatFollowsExtension_data();
    void formatFollowsExtension();
    void rtfThatIsNotRtfIsReadAsPlainText();
    void lineBreaksAndEncodings_data();
    void lineBreaksAndEncodings();
    void plainTextIsWrittenAsUtf8WithLf();
    void caretAtStartAfterRead();
    void loadedTextStaysUnmodified();
    void caretReadsTheLoadedFormat();
    void failures();
    void failedSaveLeavesOldFile();
    void saveKeepsPermissionsAndLinks();

private:
    // The folder lasts for the whole run, so files written by one test are still there in the
    // next.
    QTemporaryDir m_dir;
    QString path(const QString &name) const { return m_dir.filePath(name); }
};

void TestRichEditFiles::init()
{
    QVERIFY(m_dir.isValid());
}

void TestRichEditFiles::formatFollowsExtension_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("plain");
    // Only the last extension of the file name decides, in any letter case: "a.rtf.txt" is plain
    // while "a.txt.rtf" is not, and a dot in a folder name does not count.
    QTest::newRow("txt") << "a.txt" << true;
    QTest::newRow("TXT") << "a.TXT" << true;
    QTest::newRow("Txt") << "notes.Txt" << true;
    QTest::newRow("two dots") << "a.rtf.txt" << true;
    QTest::newRow("rtf") << "a.rtf" << false;
    QTest::newRow("txt then rtf") << "a.txt.rtf" << false;
    QTest::newRow("other") << "a.doc" << false;
    QTest::newRow("none") << "readme" << false;
    QTest::newRow("dot in folder") << "d.txt/readme" << false;
    QTest::newRow("txtx") << "a.txtx" << false;
}

// An RTF source in a plain-text file shows as text; the same bytes under another name are RTF.
void TestRichEditFiles::formatFollowsExtension()
{
    QFETCH(QString, name);
    QFETCH(bool, plain);
    const QString file = path(name);
    // The row "d.txt/readme" needs its folder to exist before the file can be written.
    QDir().mkpath(QFileInfo(file).path());
    writeFile(file, "{\\rtf1 hello}");
    TRxRichEdit edit;
    edit.Lines()->LoadFromFile(file);
    // The RTF markup is visible only if the file was taken as plain text, so this one test tells
    // the two ways of reading apart.
    QCOMPARE(edit.toPlainText().startsWith(u"{\\rtf1"), plain);
}

void TestRichEditFiles::rtfThatIsNotRtfIsReadAsPlainText()
{
    writeFile(path("plain.rtf"), "just text\nsecond");
    TRxRichEdit edit;
    edit.Lines()->LoadFromFile(path("plain.rtf"));
    QCOMPARE(paragraphs(edit), QStringList({"just text", "second"}));
}

void TestRichEditFiles::lineBreaksAndEncodings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("LF") << QByteArray("a\nb\n") << QStringList({"a", "b", ""});
    QTest::newRow("CR LF") << QByteArray("a\r\nb") << QStringList({"a", "b"});
    // A lone CR is a break of its own, so two in a row leave an empty paragraph. CR LF is one
    // break, but LF CR is two.
    QTest::newRow("CR") << QByteArray("a\rb\r\rc") << QStringList({"a", "b", "", "c"});
    QTest::newRow("LF CR is two") << QByteArray("a\n\rb") << QStringList({"a", "", "b"});
    QTest::newRow("UTF-8") << QByteArray("gr\xC3\xBC\xC3\x9F") << QStringList({u"grüß"_qs});
    QTest::newRow("UTF-8 BOM") << QByteArray("\xEF\xBB\xBFx") << QStringList({"x"});
    // The length is given because the text contains zero bytes, at which the literal would
    // otherwise end: 2 bytes of mark and 5 units of 2 bytes make 12.
    QTest::newRow("UTF-16LE BOM") << QByteArray("\xFF\xFEh\0i\0\r\0\n\0\xAC\x20", 12)
                                  << QStringList({"hi", u"€"_qs});
    QTest::newRow("UTF-16BE BOM") << QByteArray("\xFE\xFF\0h\0i", 6) << QStringList({"hi"});
    // The byte E9 followed by a space is not valid UTF-8, so the text has to be read as
    // Windows-1252, where 80 is the euro sign and 93 and 94 are the curly quotes.
    QTest::newRow("Windows-1252") << QByteArray("caf\xE9 \x80 \x93q\x94")
                                  << QStringList({u"café € “q”"_qs});
}

void TestRichEditFiles::lineBreaksAndEncodings()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, expected);
    writeFile(path("in.txt"), bytes);
    TRxRichEdit edit;
    edit.Lines()->LoadFromFile(path("in.txt"));
    QCOMPARE(paragraphs(edit), expected);
}

void TestRichEditFiles::plainTextIsWrittenAsUtf8WithLf()
{
    TRxRichEdit edit;
    // U+2028 is a line break inside a paragraph; in the plain file it becomes an ordinary LF.
    edit.setPlainText(u"Zürich\nline\u2028break\n"_qs);
    edit.Lines()->SaveToFile(path("out.TXT"));
    QCOMPARE(readFile(path("out.TXT")), QByteArray("Z\xC3\xBCrich\nline\nbreak\n"));
}

void TestRichEditFiles::caretAtStartAfterRead()
{
    writeFile(path("c.txt"), "one\ntwo\nthree");
    TRxRichEdit edit;
    edit.setPlainText("previous text");
    // The old text is fully selected so that the load has a selection to reset.
    edit.SelectAll();
    QSignalSpy changes(&edit, &TRxRichEdit::OnChange);
    edit.Lines()->LoadFromFile(path("c.txt"));
    QCOMPARE(edit.SelStart(), 0);
    QCOMPARE(edit.SelLength(), 0);
    QCOMPARE(changes.count(), 1);
    QVERIFY(!edit.CanUndo());

    // A second load into the same control must have its links marked as well.
    writeFile(path("second.txt"), "www.example.org again");
    edit.Lines()->LoadFromFile(path("second.txt"));
    QCOMPARE(edit.toPlainText(), "www.example.org again");
    QTRY_VERIFY(!edit.document()->begin().layout()->formats().isEmpty());
}

// Marking the links is no edit: neither a fresh control nor a loaded file count as changed
// once the event loop has run.
void TestRichEditFiles::loadedTextStaysUnmodified()
{
    TRxRichEdit edit;
    edit.show();
    QSignalSpy changes(&edit, &TRxRichEdit::OnChange);
    // The wait lets the event loop run, since the marking happens there and not during the load.
    QTest::qWait(20);
    QCOMPARE(changes.count(), 0);

    writeFile(path("plain.rtf"), "{\\rtf1 plain text}");
    writeFile(path("link.rtf"), "{\\rtf1 see www.example.org\\par}");
    // The file with the link comes last, because the check after the loop looks at the document
    // that is left in the control.
    for (const char *name : {"plain.rtf", "link.rtf"}) {
        edit.Lines()->LoadFromFile(path(name));
        edit.setModified(false);
        changes.clear();
        QTest::qWait(20);
        QCOMPARE(changes.count(), 0);
        QVERIFY(!edit.Modified());
    }
    // This shows that marking did take place, so the missing change signals above are not merely
    // due to nothing having happened.
    QVERIFY(!edit.document()->lastBlock().layout()->formats().isEmpty());
}

// The window fills its boxes from the selection change that a load sends.
void TestRichEditFiles::caretReadsTheLoadedFormat()
{
    writeFile(path("big.rtf"), "{\\rtf1\\fs28\\b Big bold\\par}");
    TRxRichEdit edit;
    int sizeAtChange = 0;
    // The size is read inside the signal handler, so the loaded format must already be in place
    // when the signal is sent. \fs28 is in half points and gives 14.
    connect(&edit, &TRxRichEdit::OnSelectionChange,
            [&] { sizeAtChange = edit.SelAttributes()->Size(); });
    edit.Lines()->LoadFromFile(path("big.rtf"));
    QCOMPARE(sizeAtChange, 14);
    QVERIFY(edit.SelAttributes()->Style() & fsBold);
}

void TestRichEditFiles::failures()
{
    TRxRichEdit edit;
    const QString missing = path("missing.rtf");
    QCOMPARE(messageOf<EFOpenError>([&] { edit.Lines()->LoadFromFile(missing); }),
             "Cannot open file " + missing);
    // A folder is refused with the same error as a missing file.
    QCOMPARE(messageOf<EFOpenError>([&] { edit.Lines()->LoadFromFile(m_dir.path()); }),
             "Cannot open file " + m_dir.path());
    const QString nowhere = path("no/such/folder/x.rtf");
    QCOMPARE(messageOf<EFCreateError>([&] { edit.Lines()->SaveToFile(nowhere); }),
             "Cannot create file " + nowhere);
    // Opens, but every read of its first page fails; the text shown stays.
    edit.setPlainText("kept");
    QCOMPARE(messageOf<EStreamError>([&] { edit.Lines()->LoadFromFile("/proc/self/mem"); }),
             "Failed to Load Stream");
    QCOMPARE(edit.toPlainText(), "kept");
    // Too large for the control: refused before it is read, whatever its name.
    for (const QString &name : {path("huge.rtf"), path("huge.txt")}) {
        QFile huge(name);
        QVERIFY(huge.open(QIODevice::WriteOnly));
        // One byte above 128 MiB. The size is set by resize, so no data has to be written for it.
        QVERIFY(huge.resize(qint64(128) * 1024 * 1024 + 1));
        huge.close();
        QCOMPARE(messageOf<EStreamError>([&] { edit.Lines()->LoadFromFile(name); }),
                 "Failed to Load Stream");
        QCOMPARE(edit.toPlainText(), "kept");
    }
}

// The file-size limit makes the write of the new content fail half-way, as a full disk would.
void TestRichEditFiles::failedSaveLeavesOldFile()
{
    // A folder of its own lets the listing at the end show any leftover temporary file.
    QDir(m_dir.path()).mkdir("full");
    const QString file = path("full/keep.txt");
    writeFile(file, "the old content\n");
    TRxRichEdit edit;
    // 200000 one-byte characters are far beyond the limit of 4096 bytes set below.
    edit.setPlainText(QString(200000, u'x'));

    // Going over the limit sends SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write returns an error instead.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // Only the soft limit is lowered; the hard limit stays, so the process may raise the soft one
    // again.
    rlimit small = old;
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
    const QString message = messageOf<EStreamError>([&] { edit.Lines()->SaveToFile(file); });
    // Restored before the comparisons, because a failing one returns at once and would leave the
    // limit in force for the rest of the run.
    setrlimit(RLIMIT_FSIZE, &old);

    QCOMPARE(message, "Failed to Save Stream");
    QCOMPARE(readFile(file), QByteArray("the old content\n"));
    QCOMPARE(QDir(path("full")).entryList(QDir::Files), QStringList({"keep.txt"}));
}

void TestRichEditFiles::saveKeepsPermissionsAndLinks()
{
    const QString file = path("target.txt");
    writeFile(file, "old");
    // Read and write for the owner and read for the group, a set that a newly created file would
    // not normally get, so a lost permission shows.
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    const QString link = path("link.txt");
    QVERIFY(QFile::link(file, link));

    TRxRichEdit edit;
    edit.setPlainText("new");
    edit.Lines()->SaveToFile(link);

    // The save goes through the link: the link itself must remain and the new text must be in its
    // target.
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(readFile(file), QByteArray("new"));
    // Qt reports the rights of the owner and of the current user in separate bits; the mask drops
    // the owner bits and keeps those for user, group and others.
    QCOMPARE(QFile::permissions(file) & 0x0FFF,
             QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup);
}

QTEST_MAIN(TestRichEditFiles)
#include "tst_richedit_files.moc"
