#include "platform/rtf/rtfreader.h"
#include "rtftext.h"
#include "tests/support/files.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>

#include <map>

using namespace rtftest;

namespace {

const QString corpus = QStringLiteral(RTF_CORPUS_DIR);

// Whitespace of any kind and amount counts as one blank.
QString normalised(QString text)
{
    static const QRegularExpression whitespace(QStringLiteral("[\\s\\x{2028}\\x{00a0}]+"));
    return text.replace(whitespace, QStringLiteral(" ")).trimmed();
}

// The expected texts follow their own conventions: a "|" after each table cell, a link's
// target in brackets after its text, and list numbers as text, where Mivra keeps the cells
// as paragraphs, shows only the link's text and keeps numbering as a paragraph attribute.
// One file is two documents in a row; Mivra reads the first, as word processors do.
QString expectedText(const QString &path)
{
    QString text = QString::fromUtf8(readFile(path.chopped(4) + ".txt"));
    static const QRegularExpression linkTarget(QStringLiteral("\\(\"[^\"]*\"\\)"));
    text.replace(linkTarget, QString()).replace(u'|', u' ');
    if (path.endsWith(QStringLiteral("/issue_63.rtf")))
        text.remove(QRegularExpression(QStringLiteral("^10\\.\\s+")));
    if (path.endsWith(QStringLiteral("/encoding.rtf")))
        text.truncate(text.indexOf(QStringLiteral("Text2:")));
    return normalised(text);
}

// A picture stands in the text as an object character, where the expected texts have none;
// a "|" of the text itself is blanked as in the expected texts.
QString actualText(const rtf::Document &document)
{
    return normalised(text(document).replace(QChar(0xfffc), u' ').replace(u'|', u' '));
}

void addFiles(const QString &folder, const QString &pattern, const QStringList &subfolders = {""})
{
    QTest::addColumn<QString>("path");
    for (const QString &subfolder : subfolders) {
        const QDir dir(corpus + folder + u'/' + subfolder);
        const QStringList names = dir.entryList({pattern}, QDir::Files, QDir::Name);
        if (names.isEmpty())
            QTest::newRow("missing corpus") << dir.path();
        for (const QString &name : names)
            QTest::newRow(qPrintable(subfolder.isEmpty() ? name : subfolder + u'/' + name))
                << dir.filePath(name);
    }
}

} // namespace

class TestRtfCorpus : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void readsTheTextOfOtherWordProcessors_data();
    void readsTheTextOfOtherWordProcessors();
    void readsListsAsNumbering_data();
    void readsListsAsNumbering();
    void decodesCodePages_data();
    void decodesCodePages();
    void neverCrashesOnHostileFiles_data();
    void neverCrashesOnHostileFiles();
};

// The corpus is shared data beside the checkout, which a bare clone does not have.
void TestRtfCorpus::initTestCase()
{
    if (!QDir(corpus).exists())
        QSKIP(qPrintable(
            QStringLiteral("no RTF corpus at %1: the corpus goes untested").arg(corpus)));
}

void TestRtfCorpus::readsTheTextOfOtherWordProcessors_data()
{
    addFiles(QStringLiteral("striprtf"), QStringLiteral("*.rtf"));
}

void TestRtfCorpus::readsTheTextOfOtherWordProcessors()
{
    QFETCH(QString, path);
    const QByteArray rtf = readFile(path);
    QVERIFY2(!rtf.isEmpty(), qPrintable(path));
    rtf::Document document;
    QVERIFY(rtf::read(rtf, document));
    QCOMPARE(actualText(document), expectedText(path));
}

void TestRtfCorpus::readsListsAsNumbering_data()
{
    addFiles(QStringLiteral("pandoc"), QStringLiteral("list_*.rtf"));
}

namespace {

struct ExpectedParagraph
{
    QString firstWord;
    int numbering = 0;
};

// The paragraphs of a document tree in the file's order, each with the numbering of the
// innermost list around it: nesting follows the tree's indentation.
std::vector<ExpectedParagraph> expectedParagraphs(const QString &native)
{
    static const QRegularExpression node(
        QStringLiteral("BulletList|OrderedList\\s*\\(\\s*\\d+\\s*,\\s*(\\w+)|Para|Plain"));
    static const QRegularExpression firstWord(QStringLiteral("Str \"([^\"]*)\""));
    const std::map<QString, int> styles = {
        {"Decimal", 2}, {"LowerAlpha", 3}, {"UpperAlpha", 4}, {"LowerRoman", 5}, {"UpperRoman", 6}};
    std::vector<ExpectedParagraph> paragraphs;
    std::vector<std::pair<qsizetype, int>> lists; // column and numbering
    qsizetype lineStart = 0;
    for (auto match = node.globalMatch(native); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        lineStart = native.lastIndexOf(u'\n', m.capturedStart()) + 1;
        const qsizetype column = m.capturedStart() - lineStart;
        while (!lists.empty() && lists.back().first >= column)
            lists.pop_back();
        if (m.captured().startsWith(QStringLiteral("BulletList"))) {
            lists.push_back({column, 1});
        } else if (m.captured().startsWith(QStringLiteral("OrderedList"))) {
            const auto style = styles.find(m.captured(1));
            lists.push_back({column, style == styles.end() ? 2 : style->second});
        } else {
            const QString word = firstWord.match(native, m.capturedEnd()).captured(1);
            paragraphs.push_back({word, lists.empty() ? 0 : lists.back().second});
        }
    }
    return paragraphs;
}

} // namespace

void TestRtfCorpus::readsListsAsNumbering()
{
    QFETCH(QString, path);
    rtf::Document document;
    QVERIFY(rtf::read(readFile(path), document));
    const QString native = QString::fromUtf8(readFile(path.chopped(4) + ".native"));
    const std::vector<ExpectedParagraph> expected = expectedParagraphs(native);
    QVERIFY(!expected.empty());
    auto paragraph = document.paragraphs.begin();
    for (const ExpectedParagraph &e : expected) {
        paragraph = std::find_if(paragraph, document.paragraphs.end(), [&](const auto &p) {
            return p.text.trimmed().startsWith(e.firstWord);
        });
        QVERIFY2(paragraph != document.paragraphs.end(), qPrintable(e.firstWord));
        QVERIFY2(
            paragraph->format.numbering == e.numbering,
            qPrintable(QStringLiteral("%1: %2").arg(e.firstWord).arg(paragraph->format.numbering)));
        ++paragraph;
    }
}

void TestRtfCorpus::decodesCodePages_data()
{
    addFiles(QStringLiteral("codepages"), QStringLiteral("*.rtf"));
}

// Each expected run of text beyond ASCII must be in the document's text or font names.
void TestRtfCorpus::decodesCodePages()
{
    QFETCH(QString, path);
    rtf::Document document;
    QVERIFY(rtf::read(readFile(path), document));
    QString found = normalised(text(document));
    for (const rtf::CharFormat &format : document.charFormats)
        found += u'\n' + format.fontName;

    // The event files hold control characters that XML does not allow.
    QByteArray events = readFile(path.chopped(4) + ".xml");
    for (char &c : events) {
        if (uchar(c) < 0x20 && c != '\n' && c != '\r' && c != '\t')
            c = ' ';
    }
    QXmlStreamReader xml(events);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement ||
            xml.name() != QStringLiteral("chars"))
            continue;
        QString run = normalised(xml.readElementText());
        if (run.endsWith(u';'))
            run.chop(1);
        if (std::all_of(run.begin(), run.end(), [](QChar c) { return c.unicode() < 0x80; }))
            continue;
        QVERIFY2(found.contains(run), qPrintable(run));
    }
    QVERIFY(!xml.hasError());
}

void TestRtfCorpus::neverCrashesOnHostileFiles_data()
{
    addFiles(QStringLiteral("crash"), QStringLiteral("*.rtf"), {"pass", "fail"});
}

// Files that other readers crashed on load here; those in fail/ may also be refused.
void TestRtfCorpus::neverCrashesOnHostileFiles()
{
    QFETCH(QString, path);
    rtf::Document document;
    const bool read = rtf::read(readFile(path), document);
    QVERIFY(read || path.contains(QStringLiteral("/fail/")));
    QCOMPARE(document.paragraphs.empty(), !read);
}

QTEST_GUILESS_MAIN(TestRtfCorpus)
#include "tst_rtfcorpus.moc"
