#include "platform/richedit/richedit.h"
#include "tests/support/files.h"

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace platform;

// Real-world and hostile RTF through the whole control: load, save, load again, save again.
class TestRichEditCorpus : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void saveAndReloadKeepsTheDocument_data();
    void saveAndReloadKeepsTheDocument();
};

// The corpus is shared data beside the checkout, which a bare clone does not have.
void TestRichEditCorpus::initTestCase()
{
    // A skip in initTestCase makes Qt Test skip the test functions as well.
    if (!QFile::exists(QStringLiteral(RTF_CORPUS_DIR)))
        QSKIP("no RTF corpus at " RTF_CORPUS_DIR ": the corpus goes untested");
}

void TestRichEditCorpus::saveAndReloadKeepsTheDocument_data()
{
    QTest::addColumn<QString>("path");
    QDirIterator files(QStringLiteral(RTF_CORPUS_DIR), {"*.rtf"}, QDir::Files,
                       QDirIterator::Subdirectories);
    // A folder without RTF files still gets one row, with an empty path that the test turns into a
    // failure instead of passing with nothing checked.
    if (!files.hasNext())
        QTest::newRow("empty corpus") << QString();
    while (files.hasNext()) {
        const QString path = files.next();
        // Rows are named by the path below the corpus folder; the extra 1 drops the slash after
        // it.
        QTest::newRow(qPrintable(path.mid(int(strlen(RTF_CORPUS_DIR)) + 1))) << path;
    }
}

void TestRichEditCorpus::saveAndReloadKeepsTheDocument()
{
    QFETCH(QString, path);
    QVERIFY2(!path.isEmpty(), "the RTF corpus holds no RTF file");
    QTemporaryDir dir;
    TRxRichEdit first;
    first.resize(400, 300);
    first.show();
    first.Lines()->LoadFromFile(path);
    first.Lines()->Count();
    first.Lines()->SaveToFile(dir.filePath("first.rtf"));

    TRxRichEdit second;
    second.Lines()->LoadFromFile(dir.filePath("first.rtf"));
    QCOMPARE(second.toPlainText(), first.toPlainText());
    second.Lines()->SaveToFile(dir.filePath("second.rtf"));
    // The saves are compared with each other, not with the source file, whose RTF may express the
    // same document in another way.
    QCOMPARE(readFile(dir.filePath("second.rtf")), readFile(dir.filePath("first.rtf")));
}

QTEST_MAIN(TestRichEditCorpus)
#include "tst_richedit_corpus.moc"
