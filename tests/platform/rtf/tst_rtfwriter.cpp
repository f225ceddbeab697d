#include "platform/rtf/rtfreader.h"
#include "platform/rtf/rtfwriter.h"
#include "rtftext.h"

#include <QTest>

using namespace rtftest;

namespace {

// A document of one paragraph per entry, each paragraph one span in its own format.
rtf::Document documentOf(const std::vector<std::pair<QString, rtf::CharFormat>> &runs,
                         const rtf::ParaFormat &paragraph = {})
{
    rtf::Document document;
    for (const auto &[text, format] : runs) {
        // Pushed before the paragraph is built, so that size() - 1 below is this run's own index.
        // Equal formats are not merged: two default runs give two entries.
        document.charFormats.push_back(format);
        // A span is a length in UTF-16 units and an index into charFormats. {"styled", "plain"}
        // gives the spans {6, 0} and {5, 1}.
        document.paragraphs.push_back(
            {text, {{int(text.size()), int(document.charFormats.size()) - 1}}, paragraph});
    }
    return document;
}

} // namespace

class TestRtfWriter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTripsCharacterFormats_data();
    void roundTripsCharacterFormats();
    void roundTripsParagraphFormats_data();
    void roundTripsParagraphFormats();
    void roundTripsPictures();
    void roundTripsAWholeDocument();
    void writesWhatOtherReadersExpect();
    void bulletFontIsNoTextsDefault();
    void namesTheBaseFontAndTogglesRuns();
    void manyBulletsHaveNoListTable();
    void encodesText_data();
    void encodesText();
    void writesAnEmptyDocument();
};

void TestRtfWriter::roundTripsCharacterFormats_data()
{
    QTest::addColumn<rtf::CharFormat>("format");
    QTest::newRow("default") << rtf::CharFormat{};
    QTest::newRow("font") << charFormat("Times New Roman");
    QTest::newRow("font with odd characters")
        << charFormat(QStringLiteral("Fönt; {x}\t\u2028 \\ Ω"));
    QTest::newRow("size") << charFormat({}, 210);
    QTest::newRow("explicit black") << charFormat({}, 0, 0x000000);
    QTest::newRow("colour") << charFormat({}, 0, 0x80ff01);
    QTest::newRow("bold") << charFormat({}, 0, {}, "b");
    QTest::newRow("italic") << charFormat({}, 0, {}, "i");
    QTest::newRow("underline") << charFormat({}, 0, {}, "u");
    QTest::newRow("strike-out") << charFormat({}, 0, {}, "s");
    QTest::newRow("everything") << charFormat("Arial", 480, 0xc00000, "bius");
    rtf::CharFormat superscript, subscript, highlight;
    superscript.position = rtf::CharFormat::Superscript;
    subscript.position = rtf::CharFormat::Subscript;
    highlight.highlight = 0xffff00;
    highlight.rgb = 0xffff00;
    QTest::newRow("superscript") << superscript;
    QTest::newRow("subscript") << subscript;
    QTest::newRow("highlight in a colour of the text") << highlight;
}

void TestRtfWriter::roundTripsCharacterFormats()
{
    QFETCH(rtf::CharFormat, format);
    // Beside a paragraph in the default format, so that no format leaks into the next.
    const rtf::Document document = documentOf({{"styled", format}, {"plain", {}}});
    const QByteArray written = rtf::write(document);
    rtf::Document read;
    QVERIFY(rtf::read(written, read));
    // Looked up by position instead of comparing whole documents: in the "default" row the table
    // holds two equal entries, and the one read back need not.
    QCOMPARE(formatAt(read, 0, 0), format);
    QCOMPARE(formatAt(read, 1, 0), rtf::CharFormat{});
    QCOMPARE(text(read), QString("styled\nplain"));
    QCOMPARE(rtf::write(read), written);
}

void TestRtfWriter::roundTripsParagraphFormats_data()
{
    QTest::addColumn<rtf::ParaFormat>("format");
    QTest::newRow("left") << rtf::ParaFormat{};
    QTest::newRow("right") << paraFormat(1, 0, 0, 0, 0, 0);
    QTest::newRow("centre") << paraFormat(2, 0, 0, 0, 0, 0);
    QTest::newRow("justified") << paraFormat(3, 0, 0, 0, 0, 0);
    QTest::newRow("bullet") << paraFormat(0, 1, 200, 200, 0, -200);
    QTest::newRow("bullet with wide offset") << paraFormat(2, 1, 300, 360, 0, -300);
    QTest::newRow("numbers") << paraFormat(0, 2, 360, 720, 0, -360);
    QTest::newRow("upper roman") << paraFormat(0, 6, 360, 720, 0, -360);
    QTest::newRow("indents") << paraFormat(0, 0, 0, 1440, 720, 360);
    QTest::newRow("hanging indent") << paraFormat(0, 0, 0, 300, 0, -300);
    rtf::ParaFormat spaced = paraFormat(3, 1, 200, 200, 0, -200);
    spaced.spaceBeforeTwips = 120;
    spaced.spaceAfterTwips = 200;
    spaced.lineSpacing = 276;
    spaced.lineSpacingMultiple = true;
    spaced.tabs = {{720, rtf::TabStop::Left},
                   {1440, rtf::TabStop::Centre},
                   {2880, rtf::TabStop::Right},
                   {4000, rtf::TabStop::Decimal}};
    QTest::newRow("spacing and tabs") << spaced;
    rtf::ParaFormat exactly, atLeast;
    exactly.lineSpacing = -300;
    atLeast.lineSpacing = 300;
    QTest::newRow("exact line spacing") << exactly;
    QTest::newRow("least line spacing") << atLeast;
}

void TestRtfWriter::roundTripsParagraphFormats()
{
    QFETCH(rtf::ParaFormat, format);
    rtf::Document document = documentOf({{"one", {}}, {"two", {}}, {"after", {}}}, format);
    // Two equal paragraphs and then a default one: the format has to hold across a paragraph end
    // and stop where it is no longer wanted.
    document.paragraphs[2].format = {};
    const QByteArray written = rtf::write(document);
    rtf::Document read;
    QVERIFY(rtf::read(written, read));
    QCOMPARE(text(read), QString("one\ntwo\nafter"));
    QCOMPARE(read.paragraphs[0].format, format);
    QCOMPARE(read.paragraphs[1].format, format);
    QCOMPARE(read.paragraphs[2].format, rtf::ParaFormat{});
    QCOMPARE(rtf::write(read), written);
}

void TestRtfWriter::roundTripsPictures()
{
    rtf::Document document = documentOf({{QStringLiteral("a\ufffcb\ufffc"), {}}});
    rtf::CharFormat png, jpeg;
    png.picture = 0;
    jpeg.picture = 1;
    document.charFormats = {{}, png, jpeg};
    document.paragraphs[0].spans = {{1, 0}, {1, 1}, {1, 0}, {1, 2}};
    document.pictures = {{QByteArray(200, '\x89'), "png", 300, 450},
                         {QByteArray("\xff\xd8\xff\xd9", 4), "jpeg", 20, 10}};
    // Metafiles keep their bytes, though nothing here draws them.
    for (const QByteArray format : {"wmf", "emf"}) {
        rtf::CharFormat metafile;
        metafile.picture = int(document.pictures.size());
        document.charFormats.push_back(metafile);
        document.pictures.push_back({QByteArray(77, '\x01') + format, format, 1440, 720});
        document.paragraphs[0].text += QChar(0xfffc);
        document.paragraphs[0].spans.push_back({1, int(document.charFormats.size()) - 1});
    }
    const QByteArray written = rtf::write(document);
    rtf::Document read;
    QVERIFY(rtf::read(written, read));
    QCOMPARE(read, document);
    QCOMPARE(rtf::write(read), written);
}

// Formats numbered in the order of their first use, as the reader numbers them.
void TestRtfWriter::roundTripsAWholeDocument()
{
    rtf::Document document;
    document.charFormats = {charFormat("Arial", 240), charFormat("Arial", 240, 0xff0000, "b"),
                            charFormat({}, 0, 0x000000, "iu"), charFormat("Courier New", 180),
                            charFormat("Arial", 240, {}, "s")};
    const rtf::ParaFormat bullet = paraFormat(0, 1, 200, 200, 0, -200),
                          centred = paraFormat(2, 0, 0, 0, 0, 0),
                          numbered = paraFormat(3, 4, 360, 720, 144, -360);
    document.paragraphs = {
        {QStringLiteral("Plain, red bold, black"), {{7, 0}, {8, 1}, {7, 2}}, centred},
        {QStringLiteral("• first\tpoint"), {{13, 3}}, bullet},
        {QString(), {}, bullet},
        {QStringLiteral("a) lettered café €"), {{10, 4}, {8, 0}}, numbered},
        {QStringLiteral("line\u2028break"), {{10, 0}}, {}},
    };
    const QByteArray written = rtf::write(document);
    rtf::Document read;
    QVERIFY(rtf::read(written, read));
    QCOMPARE(read.charFormats, document.charFormats);
    for (size_t i = 0; i < document.paragraphs.size(); ++i) {
        QCOMPARE(read.paragraphs.at(i).text, document.paragraphs[i].text);
        QCOMPARE(read.paragraphs.at(i).spans, document.paragraphs[i].spans);
        QCOMPARE(read.paragraphs.at(i).format, document.paragraphs[i].format);
    }
    QCOMPARE(read, document);
    QCOMPARE(rtf::write(read), written);
}

// The parts that word processors look for: a colour table whose first entry is empty for
// the automatic colour, fonts with their charset, and both kinds of bullet.
void TestRtfWriter::writesWhatOtherReadersExpect()
{
    const rtf::CharFormat red = charFormat("Arial", 240, 0xff0000);
    const rtf::Document document = documentOf({{"x", red}}, paraFormat(0, 1, 200, 200, 0, -200));
    const QByteArray written = rtf::write(document);
    QVERIFY(written.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
    QVERIFY(written.contains("{\\colortbl ;\\red255\\green0\\blue0;}"));
    QVERIFY(written.contains("{\\f0\\fnil\\fcharset0 Arial;}"));
    QVERIFY(written.contains("\\fcharset2 Symbol;}"));
    QVERIFY(written.contains("{\\*\\pn\\pnlvlblt"));
    QVERIFY(written.contains("{\\listtext"));
    QVERIFY(written.contains("\\ls1"));
    QVERIFY(written.contains("{\\*\\listtable"));
    // Some readers indent a bullet by its list alone.
    QVERIFY(written.contains("\\fi-200\\li200}\\listid1}"));
    QVERIFY(written.trimmed().endsWith("}"));
}

// Word processors read a document without \\deff as if font 0 were the default: text that
// names no font must not come out in the bullets' Symbol font there.
void TestRtfWriter::bulletFontIsNoTextsDefault()
{
    rtf::CharFormat format;
    format.sizeTwips = 240;
    const rtf::Document document =
        documentOf({{"text", format}}, paraFormat(0, 1, 200, 200, 0, -200));
    QByteArray written = rtf::write(document);
    written.replace("{\\rtf1", "{\\rtf1\\deff0");
    rtf::Document read;
    QVERIFY(rtf::read(written, read));
    QCOMPARE(formatAt(read, 0, 0).fontName, QString());
}

// Other word processors show text that names no font in a default of their own, and reset
// all but the last run of a paragraph after a \\plain: every run names the base font and
// size, and a run states only what differs from the one before it.
void TestRtfWriter::namesTheBaseFontAndTogglesRuns()
{
    rtf::Document document;
    document.baseFontName = "MS Sans Serif";
    document.baseSizeTwips = 160;
    document.charFormats = {
        {}, charFormat({}, 0, 0xff0000, "b"), charFormat("Arial", 240, {}, "i")};
    document.paragraphs = {{"plain bold italic", {{6, 0}, {5, 1}, {6, 2}}, {}},
                           {"plain", {{5, 0}}, {}}};
    const QByteArray written = rtf::write(document);
    QVERIFY2(written.contains("\\deff0\\uc1\r\n{\\fonttbl{\\f0\\fnil\\fcharset0 MS Sans Serif;}"),
             written.constData());
    QVERIFY2(written.contains("\\f0\\fs16 plain \\cf1\\b bold \\f1\\fs24\\cf0\\b0\\i italic\\par"),
             written.constData());
    QVERIFY(!written.contains("\\plain"));

    // Some readers know no word that ends a superscript or a highlight: such runs are groups.
    rtf::CharFormat superscript = charFormat("Arial", 240);
    superscript.position = rtf::CharFormat::Superscript;
    document.charFormats.push_back(superscript);
    document.paragraphs[1].spans = {{2, 3}, {3, 0}};
    QVERIFY2(rtf::write(document).contains("{\\i0\\super pl}\\f0\\fs16\\i0 ain\\par"),
             rtf::write(document).constData());
    rtf::Document read;
    QVERIFY(rtf::read(written, read));
    QCOMPARE(text(read), QString("plain bold italic\nplain"));
    QCOMPARE(read.baseFontName, document.baseFontName);
    QCOMPARE(formatAt(read, 0, 0), charFormat("MS Sans Serif", 160));
    QCOMPARE(formatAt(read, 0, 6), charFormat("MS Sans Serif", 160, 0xff0000, "b"));
    QCOMPARE(formatAt(read, 0, 11), charFormat("Arial", 240, {}, "i"));
    QCOMPARE(formatAt(read, 1, 0), charFormat("MS Sans Serif", 160));
    QCOMPARE(rtf::write(read), written);
}

void TestRtfWriter::manyBulletsHaveNoListTable()
{
    const rtf::ParaFormat bullet = paraFormat(0, 1, 360, 720, 0, -360);
    rtf::Document document;
    document.charFormats = {{}};
    for (int i = 0; i < 1001; ++i)
        document.paragraphs.push_back({"item", {{4, 0}}, bullet});
    const QByteArray written = rtf::write(document);
    QVERIFY(!written.contains("\\listtable"));
    QVERIFY(!written.contains("\\ls"));
    QVERIFY(written.contains("{\\pntext\\f1\\'b7\\tab}{\\*\\pn\\pnlvlblt"));
    rtf::Document read;
    QVERIFY(rtf::read(written, read));
    QCOMPARE(read.paragraphs.size(), size_t(1001));
    QCOMPARE(read.paragraphs.back().format, bullet);
    QCOMPARE(rtf::write(read), written);
}

void TestRtfWriter::encodesText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("ascii") << "plain text" << QByteArray("plain text");
    QTest::newRow("specials") << "{a}\\b" << QByteArray("\\{a\\}\\\\b");
    QTest::newRow("latin") << QStringLiteral("café") << QByteArray("caf\\'e9");
    // These sit at 0x80 to 0x9f in Windows-1252, where Latin-1 has control codes.
    QTest::newRow("windows-1252 extras") << QStringLiteral("€“”") << QByteArray("\\'80\\'93\\'94");
    QTest::newRow("outside the code page") << QStringLiteral("Ωж") << QByteArray("\\u937?\\u1078?");
    QTest::newRow("above U+7FFF") << QStringLiteral("\uffe0") << QByteArray("\\u-32?");
    // Written as two UTF-16 units, 0xd83d and 0xde00, each made negative in the same way.
    QTest::newRow("surrogates") << QStringLiteral("\U0001F600")
                                << QByteArray("\\u-10179?\\u-8704?");
    // The space after \tab and \line ends the control word and is not text.
    QTest::newRow("tab and line") << QStringLiteral("a\tb\u2028c")
                                  << QByteArray("a\\tab b\\line c");
}

void TestRtfWriter::encodesText()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, expected);
    const rtf::Document document = documentOf({{text, {}}});
    const QByteArray written = rtf::write(document);
    QVERIFY2(written.contains(QByteArray(" " + expected + "\\par")), written.constData());
    rtf::Document read;
    QVERIFY(rtf::read(written, read));
    QCOMPARE(read, document);
}

void TestRtfWriter::writesAnEmptyDocument()
{
    rtf::Document read;
    QVERIFY(rtf::read(rtf::write({}), read));
    // No paragraphs go in but one empty paragraph comes out, so an empty document is not equal to
    // its round trip.
    QCOMPARE(read.paragraphs.size(), size_t(1));
    QCOMPARE(read.paragraphs[0].text, QString());
}

QTEST_GUILESS_MAIN(TestRtfWriter)
#include "tst_rtfwriter.moc"
