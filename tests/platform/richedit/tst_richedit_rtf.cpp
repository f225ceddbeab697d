#include "platform/richedit/richedit.h"
#include "platform/rtf/rtfreader.h"
#include "tests/platform/rtf/rtftext.h"
#include "tests/support/files.h"

#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextList>

using namespace platform;

namespace {

// Written as WordPad writes: \pn bullets with their \pntext, a colour table, toggles.
const char kWordPad[] =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}"
    "{\\f1\\fnil\\fcharset2 Symbol;}}\r\n"
    "{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
    "\\viewkind4\\uc1\\pard\\f0\\fs21 Plain \\b bold\\b0  \\cf1 red\\cf0\\par\r\n"
    "{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}"
    "\\fi-720\\li720 first bullet\\par\r\n"
    "{\\pntext\\f1\\'B7\\tab}second bullet\\par\r\n"
    "\\pard\\qc centred\\par\r\n}\r\n";

// Written as a word processor with list tables writes a numbered list.
const char kListTable[] =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}"
    "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc0\\levelstartat1"
    "{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}\\fi-360\\li720}\\listid1}}"
    "{\\*\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls1}}"
    "\\pard\\ls1\\fi-360\\li720{\\listtext 1.\\tab}One\\par{\\listtext 2.\\tab}Two\\par"
    "\\pard Done\\par}";

// A Cyrillic code page and \u with its fallback characters.
const char kCodePage[] = "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fcharset204 Arial;}}"
                         "\\uc1\\pard \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2 \\u8364? \\u20013?\\par}";

// What other word processors write beyond the control's own attributes, and metafiles.
const char kRichFormats[] =
    "{\\rtf1\\ansi{\\colortbl;\\red255\\green255\\blue0;\\red0\\green0\\blue255;}"
    "\\pard\\sb120\\sa240\\sl360\\slmult1\\tx720\\tqc\\tx2880\\tqr\\tx5000\\tqdec\\tx6000"
    " H{\\sub 2}O x{\\super 2}\\tab{\\highlight1 marked}{\\cf2\\highlight1 blue}\\par"
    "\\pard\\sl-300\\slmult0 exact{\\pict\\wmetafile8\\picwgoal1440\\pichgoal720 0102030405}\\par"
    "\\pard\\qc\\sl300 at least{\\pict\\emfblip\\picw2540\\pich1270 0a0b0c}\\par}";

} // namespace

class TestRichEditRtf : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void wordPadDocument();
    void listTableDocument();
    void codePageAndUnicode();
    void pictureIsShownAndWrittenBack();
    void attributesSurviveSaveAndLoad();
    void formatsAndMetafilesSurviveOpenAndSave();
    void charsetSuffixedFacesShowAsTheirFace();

private:
    void load(const QByteArray &rtf);
    QString pathOf(const QString &name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
    TRxRichEdit *m_edit = nullptr;
};

void TestRichEditRtf::init()
{
    m_edit = new TRxRichEdit;
    m_edit->resize(500, 300);
    m_edit->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_edit));
}

void TestRichEditRtf::cleanup()
{
    delete m_edit;
}

// Goes through a file so that LoadFromFile() itself is under test. A second call overwrites
// in.rtf.
void TestRichEditRtf::load(const QByteArray &rtf)
{
    const QString path = pathOf("in.rtf");
    writeFile(path, rtf);
    m_edit->Lines()->LoadFromFile(path);
}

void TestRichEditRtf::wordPadDocument()
{
    load(kWordPad);
    const QTextDocument *document = m_edit->document();
    // Of the two blanks after \b0 the first only ends the control word; the second is text and
    // separates "bold" from "red".
    QCOMPARE(document->findBlockByNumber(0).text(), "Plain bold red");
    QCOMPARE(document->findBlockByNumber(1).text(), "first bullet");
    QCOMPARE(document->findBlockByNumber(2).text(), "second bullet");

    // "bold" covers positions 6 to 9, so at 7 the characters on both sides of the cursor are bold.
    m_edit->setSelStart(7);
    QCOMPARE(m_edit->SelAttributes()->Style(), TFontStyles(fsBold));
    // \fs counts half points: 21 means 10.5 points, which the whole-number size gives as 10.
    QCOMPARE(m_edit->SelAttributes()->Size(), 10);
    QCOMPARE(m_edit->SelAttributes()->Name(), "Arial");
    // No \cf precedes "bold", so its colour is the automatic one, reported as clWindowText and not
    // as clBlack.
    QCOMPARE(m_edit->SelAttributes()->Color(), clWindowText);
    m_edit->setSelStart(13);
    QCOMPARE(m_edit->SelAttributes()->Color(), clRed);

    // The second bullet has no \pn group of its own. It stays numbered because no \pard came
    // between it and the first.
    m_edit->setSelStart(document->findBlockByNumber(2).position());
    QCOMPARE(m_edit->Paragraph()->Numbering(), 1);
    // \li720 and \fi-720 are twips, twenty to a point: 720 / 20 = 36.
    QCOMPARE(m_edit->Paragraph()->Offset(), 36);
    QVERIFY(document->findBlockByNumber(1).textList());
    // Both items must share one QTextList object; two lists of one item each would fail here.
    QCOMPARE(document->findBlockByNumber(1).textList(), document->findBlockByNumber(2).textList());
    m_edit->setSelStart(document->findBlockByNumber(3).position());
    QCOMPARE(m_edit->Paragraph()->Alignment(), int(taCenter));
    QCOMPARE(m_edit->Paragraph()->Numbering(), 0);
}

void TestRichEditRtf::listTableDocument()
{
    load(kListTable);
    const QTextDocument *document = m_edit->document();
    QCOMPARE(document->findBlockByNumber(0).text(), "One");
    QCOMPARE(document->findBlockByNumber(1).text(), "Two");
    // Read without moving the cursor, so this also needs loading to leave it in a numbered
    // paragraph.
    QCOMPARE(m_edit->Paragraph()->Numbering(), 2);
    const QTextList *list = document->begin().textList();
    QVERIFY(list);
    QCOMPARE(list->format().style(), QTextListFormat::ListDecimal);
    QCOMPARE(list->count(), 2);
    QVERIFY(!document->findBlockByNumber(2).textList());
}

void TestRichEditRtf::codePageAndUnicode()
{
    load(kCodePage);
    QCOMPARE(m_edit->document()->begin().text(), u"Привет € 中"_qs);
}

void TestRichEditRtf::pictureIsShownAndWrittenBack()
{
    const QByteArray png = pngBytes(4, 3, Qt::darkGreen);
    load("{\\rtf1 a{\\pict\\pngblip\\picw4\\pich3\\picwgoal1200\\pichgoal900 " + png.toHex() +
         "}b\\par}");
    QCOMPARE(m_edit->document()->begin().text(), u"a\uFFFCb"_qs);
    // Strings() gives a blank for the picture's object character, so the line keeps its length of
    // three.
    QCOMPARE(m_edit->Lines()->Strings(0), "a b");
    // A cursor's charFormat() is that of the character before it, so position 2 reaches the
    // picture at position 1.
    m_edit->setSelStart(2);
    const QTextImageFormat image = m_edit->textCursor().charFormat().toImageFormat();
    QVERIFY(image.isValid());
    const QImage shown = m_edit->document()
                             ->resource(QTextDocument::ImageResource, QUrl(image.name()))
                             .value<QImage>();
    // The goal size of 1200 by 900 twips must not resample the image: the resource keeps its 4 by
    // 3 pixels.
    QCOMPARE(shown.size(), QSize(4, 3));

    m_edit->Lines()->SaveToFile(pathOf("picture.rtf"));
    // Line ends may fall anywhere in the hex data, so they are removed before the search for one
    // unbroken run.
    const QByteArray saved = readFile(pathOf("picture.rtf")).replace('\r', "").replace('\n', "");
    QVERIFY(saved.contains("\\pngblip"));
    QVERIFY(saved.contains(png.toHex()));
}

// Everything the program can set, written and read back, then written again byte for byte.
void TestRichEditRtf::attributesSurviveSaveAndLoad()
{
    m_edit->setPlainText("auto black red\nbold italic under strike\nbullet\ncentre\nright");
    // Positions count each line break as one character: "red" ends at 13, the break is 14 and
    // "bold" starts at 15.
    const auto select = [&](int start, int length) {
        m_edit->setSelStart(start);
        m_edit->setSelLength(length);
    };
    select(5, 5);
    // Explicit black has to stay distinct from the automatic colour of "auto", though both may
    // look the same on screen.
    m_edit->SelAttributes()->setColor(clBlack);
    select(11, 3);
    m_edit->SelAttributes()->setColor(clRed);
    m_edit->SelAttributes()->setName("Courier New");
    m_edit->SelAttributes()->setSize(17);
    select(15, 4);
    m_edit->SelAttributes()->setStyle(fsBold);
    select(20, 6);
    m_edit->SelAttributes()->setStyle(fsItalic);
    select(27, 5);
    m_edit->SelAttributes()->setStyle(fsUnderline);
    select(33, 6);
    m_edit->SelAttributes()->setStyle(fsStrikeOut | fsBold);
    select(40, 1);
    m_edit->Paragraph()->setNumbering(1);
    select(47, 1);
    m_edit->Paragraph()->setAlignment(taCenter);
    select(54, 1);
    m_edit->Paragraph()->setAlignment(taRightJustify);
    m_edit->Lines()->SaveToFile(pathOf("first.rtf"));

    TRxRichEdit again;
    again.Lines()->LoadFromFile(pathOf("first.rtf"));
    QCOMPARE(again.toPlainText(), m_edit->toPlainText());
    struct Expected
    {
        int position;
        TColor color;
        TFontStyles style;
    };
    // Each position lies one character inside its run, for instance 6 for "black", which starts at
    // 5, so the cursor has that run's format on both sides.
    for (const Expected &e :
         {Expected{1, clWindowText, 0}, Expected{6, clBlack, 0}, Expected{12, clRed, 0},
          Expected{16, clWindowText, fsBold}, Expected{21, clWindowText, fsItalic},
          Expected{28, clWindowText, fsUnderline},
          Expected{34, clWindowText, fsStrikeOut | fsBold}}) {
        again.setSelStart(e.position);
        QCOMPARE(again.SelAttributes()->Color(), e.color);
        QCOMPARE(again.SelAttributes()->Style(), e.style);
    }
    again.setSelStart(12);
    QCOMPARE(again.SelAttributes()->Name(), "Courier New");
    QCOMPARE(again.SelAttributes()->Size(), 17);
    again.setSelStart(41);
    QCOMPARE(again.Paragraph()->Numbering(), 1);
    // No offset was set above; 10 is what a bullet has when only its numbering was chosen.
    QCOMPARE(again.Paragraph()->Offset(), 10);
    again.setSelStart(48);
    QCOMPARE(again.Paragraph()->Alignment(), int(taCenter));
    again.setSelStart(55);
    QCOMPARE(again.Paragraph()->Alignment(), int(taRightJustify));

    again.Lines()->SaveToFile(pathOf("second.rtf"));
    // A second save must add or lose nothing, so values rounded or defaulted on loading would show
    // up here.
    QCOMPARE(readFile(pathOf("second.rtf")), readFile(pathOf("first.rtf")));
}

// Opened and saved, a document keeps every attribute and the pictures' bytes, and the control
// shows them: a metafile as a frame of its size.
void TestRichEditRtf::formatsAndMetafilesSurviveOpenAndSave()
{
    rtf::Document original;
    QVERIFY(rtf::read(kRichFormats, original));
    load(kRichFormats);
    m_edit->Lines()->SaveToFile(pathOf("saved.rtf"));
    rtf::Document saved;
    QVERIFY(rtf::read(readFile(pathOf("saved.rtf")), saved));

    QCOMPARE(saved.paragraphs.size(), original.paragraphs.size());
    for (size_t i = 0; i < original.paragraphs.size(); ++i) {
        QCOMPARE(saved.paragraphs[i].text, original.paragraphs[i].text);
        QCOMPARE(saved.paragraphs[i].format, original.paragraphs[i].format);
        for (int at = 0; at < original.paragraphs[i].text.size(); ++at) {
            rtf::CharFormat was = rtftest::formatAt(original, int(i), at);
            rtf::CharFormat is = rtftest::formatAt(saved, int(i), at);
            QCOMPARE(is.position, was.position);
            QCOMPARE(is.highlight, was.highlight);
            QCOMPARE(is.rgb, was.rgb);
        }
    }
    QCOMPARE(saved.pictures.size(), size_t(2));
    QCOMPARE(saved.pictures, original.pictures);

    const QTextBlock first = m_edit->document()->begin();
    QCOMPARE(first.blockFormat().lineHeightType(), int(QTextBlockFormat::ProportionalHeight));
    QCOMPARE(first.blockFormat().lineHeight(), 150.0);
    QCOMPARE(first.blockFormat().tabPositions().size(), 4);
    QCOMPARE(first.blockFormat().tabPositions()[2].type, QTextOption::RightTab);
    m_edit->setSelStart(2);
    QCOMPARE(m_edit->textCursor().charFormat().verticalAlignment(),
             QTextCharFormat::AlignSubScript);
    m_edit->setSelStart(first.text().indexOf("marked") + 1);
    QCOMPARE(m_edit->textCursor().charFormat().background().color(), QColor(Qt::yellow));

    const QTextBlock second = first.next();
    QTextCursor cursor(second);
    cursor.setPosition(second.position() +
                       second.text().indexOf(QChar::ObjectReplacementCharacter) + 1);
    const QTextImageFormat image = cursor.charFormat().toImageFormat();
    QVERIFY(image.isValid());
    QCOMPARE(image.width(), 96.0);
    const QImage frame = m_edit->document()
                             ->resource(QTextDocument::ImageResource, QUrl(image.name()))
                             .value<QImage>();
    QCOMPARE(frame.size(), QSize(96, 48));
}

void TestRichEditRtf::charsetSuffixedFacesShowAsTheirFace()
{
    if (QFontDatabase::hasFamily("Arial CE") || QFontDatabase::hasFamily("Times New Roman Baltic"))
        QSKIP("a charset-suffixed face is installed here");
    load("{\\rtf1{\\fonttbl{\\f0\\fcharset238 Arial CE;}{\\f1\\fcharset186 Times New Roman "
         "Baltic;}{\\f2 Mivra Nonexistent;}}\\f0 a\\f1 b\\f2 c\\par}");
    const QString expected[] = {"Arial", "Times New Roman", "Mivra Nonexistent"};
    for (int i = 0; i < 3; ++i) {
        m_edit->setSelStart(i + 1);
        QCOMPARE(m_edit->SelAttributes()->Name(), expected[i]);
    }
    m_edit->Lines()->SaveToFile(pathOf("faces.rtf"));
    const QByteArray saved = readFile(pathOf("faces.rtf"));
    QVERIFY(saved.contains(" Arial;"));
    QVERIFY(!saved.contains(" CE;"));
    QVERIFY(saved.contains(" Times New Roman;"));
}

// The editor is a widget, so the tests need a full application object and a platform to show
// windows on.
QTEST_MAIN(TestRichEditRtf)
#include "tst_richedit_rtf.moc"
