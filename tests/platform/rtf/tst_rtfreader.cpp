#include "platform/rtf/rtfreader.h"
#include "rtftext.h"
#include "tests/support/files.h"

#include <QTest>

using namespace rtftest;

class TestRtfReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void refusesWhatIsNotRtf_data();
    void refusesWhatIsNotRtf();
    void readsText_data();
    void readsText();
    void readsWordPadStyleBullets();
    void readsListTables();
    void decodesCodePagesAndUnicode();
    void readsPictures();
    void keepsAutomaticColourApartFromBlack();
    void togglesAndResetsCharacterFormat();
    void cutsFaceNamesAt31Characters();
    void mergesSpansAndSharesFormats();
    void survivesHostileInput_data();
    void survivesHostileInput();
    void keepsWhatRealFilesHold_data();
    void keepsWhatRealFilesHold();
};

void TestRtfReader::refusesWhatIsNotRtf_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("isRtf");
    QTest::newRow("empty") << QByteArray() << false;
    // The signature must come first, apart from leading blanks and line ends; RTF further inside
    // plain text does not count.
    QTest::newRow("plain text") << QByteArray("hello {\\rtf1}") << false;
    QTest::newRow("rtf") << QByteArray("{\\rtf1 x}") << true;
    QTest::newRow("leading blank lines") << QByteArray("\r\n {\\rtf1 x}") << true;
    // A missing closing brace is no reason to refuse: the end of the input closes the open groups.
    QTest::newRow("unclosed") << QByteArray("{\\rtf1 x") << true;
}

void TestRtfReader::refusesWhatIsNotRtf()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, isRtf);
    rtf::Document document;
    QCOMPARE(rtf::read(bytes, document), isRtf);
    // A refused input is judged by the return value alone, and the document's content is not
    // looked at.
    if (isRtf)
        QCOMPARE(text(document), QString("x"));
}

void TestRtfReader::readsText_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty document") << QByteArray("{\\rtf1}") << QString();
    QTest::newRow("final par adds no paragraph") << QByteArray("{\\rtf1 a\\par b\\par}") << "a\nb";
    QTest::newRow("empty paragraphs") << QByteArray("{\\rtf1 a\\par\\par}") << "a\n";
    QTest::newRow("line ends are not text") << QByteArray("{\\rtf1 a\r\nb\nc}") << "abc";
    QTest::newRow("escaped par") << QByteArray("{\\rtf1 a\\\nb}") << "a\nb";
    QTest::newRow("delimiting space") << QByteArray("{\\rtf1\\b  bold}") << " bold";
    QTest::newRow("tab line page")
        << QByteArray("{\\rtf1 a\\tab b\\line c\\page d}") << QString("a\tb\u2028c\nd");
    QTest::newRow("symbols") << QByteArray("{\\rtf1 \\emdash\\endash\\bullet\\lquote\\rquote"
                                           "\\ldblquote\\rdblquote\\~\\_\\{\\}\\\\}")
                             << QStringLiteral(
                                    "\u2014\u2013\u2022\u2018\u2019\u201c\u201d\u00a0\u2011{}\\");
    QTest::newRow("ignorable destination")
        << QByteArray("{\\rtf1 a{\\*\\unknownthing b{c}}d}") << "ad";
    QTest::newRow("unknown plain destination keeps text")
        << QByteArray("{\\rtf1 a{\\unknownword b}c}") << "abc";
    QTest::newRow("skipped tables")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red1\\green2\\blue3;}"
                      "{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}}{\\header h}x}")
        << "x";
    QTest::newRow("hidden text")
        << QByteArray("{\\rtf1 a\\v b\\tab\\u937?{\\v0 c}d\\v0 e{\\v f}g\\v h\\plain i}")
        << "acegi";
    QTest::newRow("field result") << QByteArray(
                                         "{\\rtf1{\\field{\\*\\fldinst{HYPERLINK \"http://a.b\"}}"
                                         "{\\fldrslt{\\ul link}}} after}")
                                  << "link after";
    QTest::newRow("table cells")
        << QByteArray("{\\rtf1\\trowd\\cellx1000\\cellx2000\\intbl a\\cell b\\cell\\row c\\par}")
        << "a\nb\nc";
    QTest::newRow("upr uses the unicode part")
        << QByteArray("{\\rtf1{\\upr{ansi}{\\*\\ud{uni}}}}") << "uni";
    QTest::newRow("shape picture fallback skipped")
        << QByteArray("{\\rtf1 a{\\nonshppict{\\pict\\wmetafile8 0102}}b}") << "ab";
    QTest::newRow("nul bytes dropped") << QByteArray("{\\rtf1 a\0b}", 10) << "ab";
    QTest::newRow("text after the end ignored") << QByteArray("{\\rtf1 a}b") << "a";
}

void TestRtfReader::readsText()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    rtf::Document document;
    QVERIFY(rtf::read(rtf, document));
    QCOMPARE(text(document), expected);
}

// In the style of WordPad: \pn bullets with their \pntext, fonts with charsets, \fs sizes.
void TestRtfReader::readsWordPadStyleBullets()
{
    const QByteArray rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fcharset0 "
        "Arial;}{\\f1\\fnil\\fcharset2 Symbol;}}\r\n"
        "{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
        "\\viewkind4\\uc1\\pard\\qc\\f0\\fs20 Title\\par\r\n"
        "\\pard{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}"
        "\\fi-200\\li200\\cf1\\b one\\par\r\n"
        "{\\pntext\\f1\\'B7\\tab}\\b0 two\\par\r\n"
        "\\pard\\cf0 plain\\par\r\n}\r\n";
    rtf::Document document;
    QVERIFY(rtf::read(rtf, document));
    QCOMPARE(text(document), QString("Title\none\ntwo\nplain"));
    const auto &p = document.paragraphs;
    QCOMPARE(p[0].format.alignment, 2);
    QCOMPARE(p[0].format.numbering, 0);
    // "two" has no \pn group and inherits its numbering, since no \pard precedes it. The offset of
    // 200 comes from the paragraph's hanging indent, as \pnindent is 0.
    for (int i : {1, 2}) {
        QCOMPARE(p[size_t(i)].format.numbering, 1);
        QCOMPARE(p[size_t(i)].format.numberingOffsetTwips, 200);
        QCOMPARE(p[size_t(i)].format.leftIndentTwips, 200);
        QCOMPARE(p[size_t(i)].format.firstIndentTwips, -200);
    }
    // \pard must clear numbering, indents and alignment together, not just the numbering.
    QCOMPARE(p[3].format, rtf::ParaFormat{});

    const rtf::CharFormat one = formatAt(document, 1, 0);
    QCOMPARE(one.fontName, QString("Arial"));
    // \fs20 is 20 half points, thus 10 points or 200 twips.
    QCOMPARE(one.sizeTwips, 200);
    // The colour table opens with an empty entry, so \cf1 is the first real colour. Red is the
    // high byte of the value.
    QCOMPARE(one.rgb, std::optional<uint32_t>(0xff0000));
    QVERIFY(one.bold);
    QVERIFY(!formatAt(document, 2, 0).bold);
    QCOMPARE(formatAt(document, 3, 0).rgb, std::nullopt);
}

// In the style of Word: a list table, list overrides, \listtext and \ls with \ilvl.
void TestRtfReader::readsListTables()
{
    const QByteArray rtf =
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}{\\f3\\fcharset2 Symbol;}}"
        "{\\*\\listtable"
        "{\\list\\listtemplateid7{\\listlevel\\levelnfc23\\levelnfcn23{\\leveltext\\'01\\u-3913 ?;}"
        "{\\levelnumbers;}\\f3\\fi-360\\li720}{\\listlevel\\levelnfc4{\\leveltext\\'02\\'01.;}"
        "{\\levelnumbers\\'01;}}\\listid100}"
        "{\\list{\\listlevel\\levelnfc0{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}}\\listid200}"
        "}"
        "{\\*\\listoverridetable{\\listoverride\\listid100\\listoverridecount0\\ls1}"
        "{\\listoverride\\listid200\\listoverridecount0\\ls2}}"
        "{\\listtext\\pard\\plain\\f3 \\'b7\\tab}\\pard\\fi-360\\li720\\ls1 dot\\par"
        "{\\listtext\\pard\\plain a.\\tab}\\pard\\fi-360\\li1440\\ls1\\ilvl1 letter\\par"
        "{\\listtext\\pard\\plain 1.\\tab}\\pard\\fi-360\\li720\\ls2 number\\par"
        "{\\listtext\\pard\\plain \\'b7\\tab}\\pard\\ls9 unknown list\\par"
        "{\\listtext\\pard\\plain \\'b7\\tab}only list text\\par"
        "\\pard none\\par}";
    rtf::Document document;
    QVERIFY(rtf::read(rtf, document));
    QCOMPARE(text(document), QString("dot\nletter\nnumber\nunknown list\nonly list text\nnone"));
    // \ls leads through the override table to a list, and \ilvl picks the level: \ls1 is list 100,
    // whose levels are bullets (1) and lower-case letters (3), and \ls2 is list 200, decimal (2).
    // \ls9 has no override, so the bullet in \listtext decides. The fifth paragraph has only its
    // \listtext and what it inherits, and the final \pard gives 0.
    const int numberings[] = {1, 3, 2, 1, 1, 0};
    for (size_t i = 0; i < 6; ++i)
        QCOMPARE(document.paragraphs[i].format.numbering, numberings[i]);
    // The offset is the hanging 360 of \fi-360, not the left indent of 720.
    QCOMPARE(document.paragraphs[0].format.numberingOffsetTwips, 360);
    // \f3 inside \listtext ends with its group, so the item's text keeps the default font set by
    // \deff0.
    QCOMPARE(formatAt(document, 0, 0).fontName, QString("Times New Roman"));
}

void TestRtfReader::decodesCodePagesAndUnicode()
{
    const QByteArray rtf =
        "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fcharset204 Arial;}"
        "{\\f1\\fcharset128 \\'82\\'6c\\'82\\'72 Gothic;}{\\f2\\fcharset0 Latin;}"
        "{\\f3\\fcharset161 Greek;}{\\f4\\fcharset238 CE;}{\\f5 Default;}"
        "{\\f6\\fcharset0\\cpg65001 UTF;}}"
        "\\f0 \\'cf\\'f0\\'e8\\par"
        "\\f1 \\'93\\'fa\\'96\\'7b\\u26085\\'3f x\\par"
        "\\f2 caf\\'e9 \\u8364?{\\uc2\\u-4064\\'a1\\'a1z\\uc0\\u946}\\par"
        "\\f3 \\'e1\\f4 \\'b9\\f5 \\'e0\\f6 \\'e4\\'b8\\'ad\\'f0\\'9f\\'98\\'80\\par"
        "\\u-10179\\'3f\\u-8704\\'3f\\par}";
    rtf::Document document;
    QVERIFY(rtf::read(rtf, document));
    QCOMPARE(text(document),
             QStringLiteral("При\n日本日 x\ncafé €\uf020zβ\nαąа中\U0001f600\n\U0001f600"));
    // Font names are decoded by their own charset too: two double-byte pairs become the two
    // full-width letters.
    QCOMPARE(formatAt(document, 1, 0).fontName, QStringLiteral("ＭＳ Gothic"));
}

void TestRtfReader::readsPictures()
{
    const QByteArray png = pngBytes(2, 3, Qt::red);
    const QByteArray jpeg("\xff\xd8\xff\xe0 not really a jpeg \xff\xd9", 24);
    const QByteArray rtf =
        "{\\rtf1 a{\\*\\shppict{\\pict{\\*\\picprop x}\\pngblip\\picw2\\pich3"
        "\\picwgoal300\\pichgoal450\r\n" +
        png.toHex() +
        "}}{\\nonshppict{\\pict\\wmetafile8 00}}b"
        "{\\pict\\jpegblip\\picwgoal100\\pichgoal200\\picscalex50\\bin" +
        QByteArray::number(jpeg.size()) + " " + jpeg +
        "}{\\pict\\emfblip\\picw254\\pich508 0102}c{\\pict\\pngblip\\picw4\\pich2 " + png.toHex() +
        "}{\\pict\\wmetafile8\\picwgoal30\\pichgoal40 0304}}";
    rtf::Document document;
    QVERIFY(rtf::read(rtf, document));
    QCOMPARE(text(document), QStringLiteral("a\ufffcb\ufffc\ufffcc\ufffc\ufffc"));
    QCOMPARE(document.pictures.size(), size_t(5));
    QCOMPARE(document.pictures[0], (rtf::Picture{png, "png", 300, 450}));
    QCOMPARE(document.pictures[1], (rtf::Picture{jpeg, "jpeg", 50, 200}));
    // A metafile's own size is in hundredths of a millimetre.
    QCOMPARE(document.pictures[2], (rtf::Picture{"\x01\x02", "emf", 144, 288}));
    QCOMPARE(document.pictures[3], (rtf::Picture{png, "png", 60, 30}));
    QCOMPARE(document.pictures[4], (rtf::Picture{"\x03\x04", "wmf", 30, 40}));
    QCOMPARE(formatAt(document, 0, 1).picture, 0);
    QCOMPARE(formatAt(document, 0, 3).picture, 1);
    QCOMPARE(formatAt(document, 0, 2).picture, -1);
}

void TestRtfReader::keepsAutomaticColourApartFromBlack()
{
    const QByteArray rtf = "{\\rtf1{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue255;}"
                           "a\\cf1 b\\cf2 c\\cf0 d\\cf9 e\\cf2{\\cf1 f}g}";
    rtf::Document document;
    QVERIFY(rtf::read(rtf, document));
    // automatic has no initialiser and is therefore an empty optional; only black and blue hold
    // values.
    const std::optional<uint32_t> automatic, black = 0, blue = 0x0000ff;
    // \cf9 lies beyond the table and gives the automatic colour for "e". The group around "f" then
    // restores blue for "g".
    const std::optional<uint32_t> expected[] = {automatic, black, blue, automatic,
                                                automatic, black, blue};
    for (int i = 0; i < 7; ++i)
        QCOMPARE(formatAt(document, 0, i).rgb, expected[i]);

    // Here the table has no empty first entry, so \cf0 names a real black. Reusing the document
    // needs read() to discard what it held before.
    QVERIFY(rtf::read("{\\rtf1{\\colortbl\\red0\\green0\\blue0;}\\cf0 x}", document));
    QCOMPARE(formatAt(document, 0, 0).rgb, black);

    // The last colour lacks its semicolon and must still be counted when the table's group closes.
    QVERIFY(rtf::read("{\\rtf1{\\colortbl;\\red0\\green0\\blue255}\\cf1 x}", document));
    QCOMPARE(formatAt(document, 0, 0).rgb, blue);
}

void TestRtfReader::togglesAndResetsCharacterFormat()
{
    const QByteArray rtf = "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Courier;}}\\deff0"
                           "\\f1\\fs30\\b\\i\\ul\\strike a\\b0\\i0\\ulnone\\strike0 b"
                           "\\uldb\\striked1 c{\\b d}e\\plain f}";
    rtf::Document document;
    QVERIFY(rtf::read(rtf, document));
    const rtf::CharFormat a = formatAt(document, 0, 0);
    QCOMPARE(a, (charFormat("Courier", 300, {}, "bius")));
    QCOMPARE(formatAt(document, 0, 1), (charFormat("Courier", 300)));
    QCOMPARE(formatAt(document, 0, 2), (charFormat("Courier", 300, {}, "us")));
    QVERIFY(formatAt(document, 0, 3).bold);
    QCOMPARE(formatAt(document, 0, 4), formatAt(document, 0, 2));
    // \plain goes back to the \deff0 font and clears the size to 0, which means that none was
    // given.
    QCOMPARE(formatAt(document, 0, 5), (charFormat("Arial")));
}

void TestRtfReader::cutsFaceNamesAt31Characters()
{
    const QByteArray forty(40, 'n');
    // A name cut after a blank loses the blank, so that it reads the same when written.
    const QByteArray blankAtTheCut = QByteArray(30, 'b') + "  cut";
    for (const QByteArray &name : {forty, QByteArray(1 << 20, 'h'), blankAtTheCut}) {
        rtf::Document document;
        QVERIFY(rtf::read(QByteArray("{\\rtf1{\\fonttbl{\\f0 " + name + ";}}\\f0 x}"), document));
        // Forty letters become 31. The last name has 30 letters and then a blank as its 31st
        // character, so trimming leaves 30.
        QCOMPARE(formatAt(document, 0, 0).fontName, QString::fromLatin1(name.left(31).trimmed()));
    }
}

void TestRtfReader::mergesSpansAndSharesFormats()
{
    rtf::Document document;
    QVERIFY(rtf::read("{\\rtf1 a\\b b\\b0 c{\\i}d\\par\\b e\\par}", document));
    // A span is a length and an index into charFormats. "c" and "d" merge to length 2, since the
    // empty italic group between them holds no text.
    const std::vector<rtf::Span> spans = {{1, 0}, {1, 1}, {2, 0}};
    QCOMPARE(document.paragraphs[0].spans, spans);
    // The bold "e" reuses index 1 from the first paragraph.
    QCOMPARE(document.paragraphs[1].spans, (std::vector<rtf::Span>{{1, 1}}));
    // The italic format was never applied to a character, so it gets no entry.
    QCOMPARE(document.charFormats.size(), size_t(2));
}

void TestRtfReader::survivesHostileInput_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");
    // The "x" lies too deep and is dropped, but the braces are still matched, so "b" is back in
    // the outermost group and is read.
    QTest::newRow("deep nesting") << "{\\rtf1 a" + QByteArray(100000, '{') + "x" +
                                         QByteArray(100000, '}') + "b}"
                                  << "ab";
    // A count larger than the input is cut to what is left, and the picture is still kept.
    QTest::newRow("bin past the end")
        << QByteArray("{\\rtf1 a{\\pict\\pngblip\\bin999999999 xx") << QStringLiteral("a\ufffc");
    // A negative count takes no bytes, so "b" is read as text.
    QTest::newRow("negative bin") << QByteArray("{\\rtf1 a\\bin-5 b}") << "ab";
    QTest::newRow("huge parameters")
        << QByteArray("{\\rtf1\\fs99999999999999\\li-99999999999\\fi-2147483648\\uc99999999999"
                      " a\\u99999999 bcd}")
        << "a";
    QTest::newRow("extra closing braces") << QByteArray("{\\rtf1 a}}}}b") << "a";
    // Without two hex digits only the \' is dropped, so "g1" stays as text.
    QTest::newRow("broken hex") << QByteArray("{\\rtf1 a\\'g1\\'") << "ag1";
    // In code page 932 the byte 82 needs a second one, and a half character at the end is dropped.
    QTest::newRow("lead byte at the end") << QByteArray("{\\rtf1\\ansicpg932 a\\'82}") << "a";
    // \*\pn turns the whole document group into a numbering destination: it is still accepted, but
    // "x" is not text.
    QTest::newRow("pn in the outermost group")
        << QByteArray("{\\rtf1\\*\\pn\\pnlvlblt\\pnindent9 x}") << QString();
    QTest::newRow("long control word") << "{\\rtf1 \\" + QByteArray(100000, 'x') + " y}"
                                       << "y";
}

void TestRtfReader::survivesHostileInput()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    rtf::Document document;
    // Damaged input must be accepted, not just survived, with whatever text can be recovered.
    QVERIFY(rtf::read(rtf, document));
    QCOMPARE(text(document), expected);
}

namespace {

rtf::ParaFormat aligned(int alignment)
{
    return paraFormat(alignment);
}

rtf::ParaFormat withTabsAndSpacing()
{
    rtf::ParaFormat format;
    format.spaceBeforeTwips = 120;
    format.spaceAfterTwips = 240;
    format.lineSpacing = -360;
    format.tabs = {{4320, rtf::TabStop::Right},
                   {2000, rtf::TabStop::Centre},
                   {3000, rtf::TabStop::Decimal},
                   {100, rtf::TabStop::Left}};
    return format;
}

rtf::CharFormat positioned(rtf::CharFormat::Position position)
{
    rtf::CharFormat format;
    format.position = position;
    return format;
}

rtf::CharFormat highlighted(uint32_t rgb)
{
    rtf::CharFormat format;
    format.highlight = rgb;
    return format;
}

} // namespace

// What word processors write and a reader must keep: each row gives text that must be read,
// text that must not, and the character and paragraph format of a run.
void TestRtfReader::keepsWhatRealFilesHold_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("present");
    QTest::addColumn<QString>("absent");
    QTest::addColumn<QString>("run");
    QTest::addColumn<rtf::CharFormat>("format");
    QTest::addColumn<rtf::ParaFormat>("paragraph");
    const rtf::CharFormat plain;
    const rtf::ParaFormat left;

    QTest::newRow("star after the group's words")
        << QByteArray("{\\rtf1 {\\loch\\b0\\*\\cs7 The quick brown fox}\\par}")
        << "The quick brown fox" << QString() << "quick" << plain << left;
    QTest::newRow("star in a field result")
        << QByteArray("{\\rtf1{\\field{\\*\\fldinst{HYPERLINK \"http://a.b\"}}{\\fldrslt"
                      "{\\ul\\b\\*\\cs8 link text}}} after}")
        << "link text after" << QString() << "link" << charFormat({}, 0, {}, "bu") << left;
    QTest::newRow("star at the group's start")
        << QByteArray("{\\rtf1 a{\\*\\unknown gone}{\\loch\\*\\unknown gone too}b}") << "ab"
        << "gone"
        << "b" << plain << left;

    QTest::newRow("last paragraph without par")
        << QByteArray("{\\rtf1\\ansi\\pard\\qc Centred\\par\\pard\\qr Right}") << "Centred\nRight"
        << QString() << "Right" << plain << aligned(1);
    QTest::newRow("last bullet without par")
        << QByteArray("{\\rtf1\\pard{\\pntext\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnindent360}"
                      "\\fi-360\\li720 Last}")
        << "Last" << QString() << "Last" << plain << paraFormat(0, 1, 360, 720, 0, -360);

    QTest::newRow("stray group end")
        << QByteArray("{\\rtf1\\pard\\qc before} lost {\\b not} at all\\par after\\par}")
        << "before lost not at all\nafter" << QString() << "after" << plain << aligned(2);
    QTest::newRow("second document after the first")
        << QByteArray("{\\rtf1 first}\r\n{\\rtf1 second}") << "first"
        << "second"
        << "first" << plain << left;

    QTest::newRow("footnote")
        << QByteArray("{\\rtf1 amply annotated.{\\footnote\\pard\\plain{\\up6\\chftn} See "
                      "Sahlins.\\par Bateson.} Next\\par}")
        << "amply annotated. Next\n See Sahlins.\nBateson."
        << "annotated. See"
        << "Bateson" << plain << left;
    QTest::newRow("ignorable footnote")
        << QByteArray("{\\rtf1\\qc a.{\\*\\footnote\\pard note}{\\b b}\\par}") << "a.b\nnote"
        << "a.note"
        << "b" << charFormat({}, 0, {}, "b") << aligned(2);
    QTest::newRow("text box")
        << QByteArray("{\\rtf1 Before{\\shp{\\*\\shpinst\\shpleft0{\\sp{\\sn shapeType}"
                      "{\\sv 202}}{\\shptxt\\pard\\qr Boxed\\par}}{\\shprslt{\\*\\do"
                      "\\dobxcolumn{\\dptxbx{\\shptxt Old}}}}} after\\par}")
        << "Before\nBoxed\n after"
        << "202"
        << "Boxed" << plain << aligned(1);

    QTest::newRow("tracked deletion")
        << QByteArray("{\\rtf1 kept {\\deleted gone\\v0 still} {\\deleted1 x\\deleted0 back}\\par}")
        << "kept  back"
        << "gone"
        << "back" << plain << left;
    QTest::newRow("fallback for nested tables")
        << QByteArray("{\\rtf1 real{\\nonesttables fallback\\par}\\par}") << "real"
        << "fallback"
        << "real" << plain << left;

    QTest::newRow("symbol and wingdings")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Symbol;}"
                      "{\\f2\\fcharset2 Wingdings;}{\\f3 Symbol;}}\\f1\\u-4031\\'41\\'61\\'b3"
                      "\\f2 \\'fc\\u-3988?\\f3 \\u-3999?a\\f0 a\\u-3999?}")
        << QStringLiteral("Αα≥✔●\uf061aa\uf061") << QString() << "Α" << plain << left;

    QTest::newRow("superscript and subscript")
        << QByteArray("{\\rtf1 H{\\sub 2}O x{\\super 2}{\\up6 3}{\\dn4 4}{\\up0 5}"
                      "{\\super\\nosupersub 6}}")
        << "H2O x23456" << QString() << "2O" << positioned(rtf::CharFormat::Subscript) << left;
    QTest::newRow("superscript by up") << QByteArray("{\\rtf1 x{\\up6 3}}") << "x3" << QString()
                                       << "3" << positioned(rtf::CharFormat::Superscript) << left;
    QTest::newRow("highlight")
        << QByteArray("{\\rtf1{\\colortbl;\\red255\\green255\\blue0;}a{\\highlight1 marked}"
                      "{\\highlight1\\plain b}{\\highlight1\\highlight0 c}}")
        << "amarkedbc" << QString() << "marked" << highlighted(0xffff00) << left;
    QTest::newRow("tabs and spacing")
        << QByteArray("{\\rtf1\\pard\\tqr\\tx4320\\tqc\\tx2000\\tqdec\\tx3000\\tx100\\sb120"
                      "\\sa240\\sl-360\\slmult0 para\\par\\pard next\\par}")
        << "para\nnext" << QString() << "para" << plain << withTabsAndSpacing();
}

void TestRtfReader::keepsWhatRealFilesHold()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, present);
    QFETCH(QString, absent);
    QFETCH(QString, run);
    QFETCH(rtf::CharFormat, format);
    QFETCH(rtf::ParaFormat, paragraph);
    rtf::Document document;
    QVERIFY(rtf::read(rtf, document));
    const QString all = text(document);
    QVERIFY2(all.contains(present), qPrintable(all));
    if (!absent.isEmpty())
        QVERIFY2(!all.contains(absent), qPrintable(all));
    for (size_t i = 0; i < document.paragraphs.size(); ++i) {
        const qsizetype at = document.paragraphs[i].text.indexOf(run);
        if (at < 0)
            continue;
        QCOMPARE(formatAt(document, int(i), int(at)), format);
        QCOMPARE(document.paragraphs[i].format, paragraph);
        return;
    }
    QFAIL(qPrintable("no run " + run + " in " + all));
}

QTEST_GUILESS_MAIN(TestRtfReader)
#include "tst_rtfreader.moc"
