#include "platform/rtf/rtfreader.h"
#include "rtftext.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>

using namespace rtftest;

namespace {

const QString corpus = QStringLiteral(RTF_CORPUS_DIR);

QByteArray contents(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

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
    QString text = QString::fromUtf8(contents(path.chopped(4) + ".txt"));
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
            QTest::newRow(qPrintable(subfolder + u'/' + name)) << dir.filePath(name);
    }
}

} // namespace

class TestRtfCorpus : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsTheTextOfOtherWordProcessors_data();
    void readsTheTextOfOtherWordProcessors();
    void decodesCodePages_data();
    void decodesCodePages();
    void neverCrashesOnHostileFiles_data();
    void neverCrashesOnHostileFiles();
};

void TestRtfCorpus::readsTheTextOfOtherWordProcessors_data()
{
    addFiles(QStringLiteral("striprtf"), QStringLiteral("*.rtf"));
}

void TestRtfCorpus::readsTheTextOfOtherWordProcessors()
{
    QFETCH(QString, path);
    const QByteArray rtf = contents(path);
    QVERIFY2(!rtf.isEmpty(), qPrintable(path));
    rtf::Document document;
    QVERIFY(rtf::read(rtf, document));
    QCOMPARE(actualText(document), expectedText(path));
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
    QVERIFY(rtf::read(contents(path), document));
    QString found = normalised(text(document));
    for (const rtf::CharFormat &format : document.charFormats)
        found += u'\n' + format.fontName;

    // The event files hold control characters that XML does not allow.
    QByteArray events = contents(path.chopped(4) + ".xml");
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
    const bool read = rtf::read(contents(path), document);
    QVERIFY(read || path.contains(QStringLiteral("/fail/")));
    QCOMPARE(document.paragraphs.empty(), !read);
}

QTEST_GUILESS_MAIN(TestRtfCorpus)
#include "tst_rtfcorpus.moc"
