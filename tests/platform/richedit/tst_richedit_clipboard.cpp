#include "platform/richedit/richdocument.h"
#include "platform/richedit/richedit.h"
#include "platform/rtf/rtfreader.h"
#include "tests/support/files.h"

#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>

using namespace platform;

namespace {

// Every attribute the control keeps: two faces, sizes, an explicit black beside the automatic
// colour and red, the four styles, alignments, bullets with their offset, and a picture.
QByteArray mixedDocument()
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // The colour table starts with an empty entry, which makes \cf0 the automatic colour, \cf1 red
    // and \cf2 the explicit black. Font sizes are in half points, so \fs32 is 16 pt. The \pntext
    // groups hold the bullet as plain text for readers that do not know \pn. The \picw4 and \pich3
    // values match the 4 by 3 image made above.
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}{\\f2 Symbol;}}"
           "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue0;}"
           "{\\pntext\\f2\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf2\\pnindent360{\\pntxtb\\'B7}}"
           "\\qc\\fi-360\\li360 first bullet\\par "
           "{\\pntext\\f2\\'B7\\tab}second bullet\\par "
           "\\pard\\qc\\f1\\fs32\\b bold\\b0  \\i italic\\i0  \\ul under\\ulnone  "
           "\\strike struck\\strike0\\par "
           "\\pard\\qr\\f0 right {\\pict\\pngblip\\picw4\\pich3 " +
           png.toHex() +
           "}\\par "
           "\\pard\\f0\\fs20 automatic \\cf2 black\\cf0  \\cf1\\fs28 red\\cf0\\fs20\\par}";
}

// An empty argument leaves its format out altogether, so a test can offer one format alone. The
// caller owns the result until it hands it to the clipboard.
QMimeData *mime(const QByteArray &rtf, const QString &text)
{
    auto *data = new QMimeData;
    if (!rtf.isEmpty())
        data->setData("text/rtf", rtf);
    if (!text.isEmpty())
        data->setText(text);
    return data;
}

} // namespace

class TestRichEditClipboard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void copyOffersRtfBesideText();
    void cutTakesTheSelection();
    void copyAndPasteKeepEveryFormat();
    void pasteChoosesRtfFirst_data();
    void pasteChoosesRtfFirst();
    void pasteTakesNoOtherFormat_data();
    void pasteTakesNoOtherFormat();
    void pasteIsOneUndoStepAndModifies();
    void pasteIntoAParagraphKeepsIt();
    void pasteMeetsTheTextAsAFragmentDoes_data();
    void pasteMeetsTheTextAsAFragmentDoes();

private:
    void load(const QByteArray &rtf);
    // The control has no parent: init creates it and cleanup deletes it, once per test function
    // and data row.
    TRxRichEdit *m_edit = nullptr;
    QTemporaryDir m_dir;
};

void TestRichEditClipboard::init()
{
    m_edit = new TRxRichEdit;
    m_edit->resize(500, 300);
    m_edit->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_edit));
}

void TestRichEditClipboard::cleanup()
{
    delete m_edit;
    // The clipboard belongs to the application and outlives the control, so it is emptied to keep
    // one test's data out of the next.
    QGuiApplication::clipboard()->clear();
}

void TestRichEditClipboard::load(const QByteArray &rtf)
{
    const QString path = m_dir.filePath("document.rtf");
    writeFile(path, rtf);
    m_edit->Lines()->LoadFromFile(path);
}

void TestRichEditClipboard::copyOffersRtfBesideText()
{
    load("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard\\f0 one \\b two\\b0\\par\\pard\\qc "
         "three\\par}");
    // The text is "one two\nthree": offset 4 is the start of "two", and the 9 characters are 3 for
    // "two", 1 for the paragraph break and 5 for "three".
    m_edit->setSelStart(4);
    m_edit->setSelLength(9); // "two\nthree"
    m_edit->CopyToClipboard();

    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    QCOMPARE(data->text(), QString("two\nthree"));
    QVERIFY(data->hasHtml());
    // The same bytes are offered under both MIME names, for programs that ask for just one of
    // them.
    QCOMPARE(data->data("application/rtf"), data->data("text/rtf"));
    rtf::Document copied;
    QVERIFY(rtf::read(data->data("text/rtf"), copied));
    QCOMPARE(copied.paragraphs.size(), size_t(2));
    QCOMPARE(copied.paragraphs[0].text, QString("two"));
    // A span holds an index into the document's charFormats, not the format itself.
    QVERIFY(copied.charFormats[copied.paragraphs[0].spans[0].format].bold);
    QCOMPARE(copied.paragraphs[1].text, QString("three"));
    QCOMPARE(copied.paragraphs[1].format.alignment, int(taCenter));
}

void TestRichEditClipboard::cutTakesTheSelection()
{
    m_edit->setPlainText("keep cut keep");
    // Offset 5 with length 4 covers "cut " including its space, so a single space stays between
    // the two remaining words.
    m_edit->setSelStart(5);
    m_edit->setSelLength(4);
    m_edit->CutToClipboard();
    QCOMPARE(m_edit->toPlainText(), QString("keep keep"));
    rtf::Document cut;
    QVERIFY(rtf::read(QGuiApplication::clipboard()->mimeData()->data("text/rtf"), cut));
    QCOMPARE(cut.paragraphs[0].text, QString("cut "));
}

void TestRichEditClipboard::copyAndPasteKeepEveryFormat()
{
    load(mixedDocument());
    const rtf::Document original = richdocument::extract(*m_edit->document());
    // Without this check the comparison below could succeed with the picture missing on both
    // sides.
    QVERIFY(original.pictures.size() == 1);

    m_edit->SelectAll();
    m_edit->CopyToClipboard();
    // Emptying the control first means that all it holds afterwards came from the clipboard.
    m_edit->Clear();
    m_edit->PasteFromClipboard();

    QCOMPARE(richdocument::extract(*m_edit->document()), original);
    // The pasted picture is drawn, not only named.
    QTextCursor cursor(m_edit->document());
    // A cursor's charFormat describes the character before it, so the position must be one past
    // the picture's placeholder character.
    cursor.setPosition(m_edit->toPlainText().indexOf(QChar::ObjectReplacementCharacter) + 1);
    const QString name = cursor.charFormat().toImageFormat().name();
    QVERIFY(!m_edit->document()->resource(QTextDocument::ImageResource, name).isNull());
}

void TestRichEditClipboard::pasteChoosesRtfFirst_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pasted");
    // The rows cover RTF winning over text, text used when there is no RTF, and text used when the
    // bytes offered as text/rtf do not start like RTF.
    QTest::newRow("rtf over text") << QByteArray("{\\rtf1 rich}") << "plain"
                                   << "rich";
    QTest::newRow("text alone") << QByteArray() << "plain"
                                << "plain";
    QTest::newRow("not rtf") << QByteArray("rich") << "plain"
                             << "plain";
}

void TestRichEditClipboard::pasteChoosesRtfFirst()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    QFETCH(QString, pasted);
    // The clipboard takes ownership of the mime data, so the test does not delete it.
    QGuiApplication::clipboard()->setMimeData(mime(rtf, text));
    m_edit->PasteFromClipboard();
    QCOMPARE(m_edit->toPlainText(), pasted);
}

void TestRichEditClipboard::pasteTakesNoOtherFormat_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<QString>("pasted");
    const QString html = QStringLiteral("<h1>Head</h1><table><tr><td>cell</td></tr></table>"
                                        "<p><span style=\"background:yellow\">lit</span></p>");
    QTest::newRow("HTML beside text") << html << "Head cell lit" << false << "[Head cell lit]";
    QTest::newRow("HTML alone") << html << "" << false << "[]";
    QTest::newRow("picture alone") << ""
                                   << "" << true << "[]";
    QTest::newRow("picture beside text") << ""
                                         << "caption" << true << "[caption]";
}

// What a paste shows is what a save keeps: HTML and pictures from the clipboard are not taken.
void TestRichEditClipboard::pasteTakesNoOtherFormat()
{
    QFETCH(QString, html);
    QFETCH(QString, text);
    QFETCH(bool, picture);
    QFETCH(QString, pasted);
    m_edit->setPlainText("[]");
    m_edit->setSelStart(1);
    auto *data = mime(QByteArray(), text);
    if (!html.isEmpty())
        data->setHtml(html);
    if (picture)
        data->setImageData(QImage(4, 4, QImage::Format_RGB32));
    QGuiApplication::clipboard()->setMimeData(data);
    QCOMPARE(m_edit->canPaste(), !text.isEmpty());
    m_edit->PasteFromClipboard();

    QCOMPARE(m_edit->toPlainText(), pasted);
    QCOMPARE(m_edit->document()->blockCount(), 1);
    QVERIFY(!m_edit->toHtml().contains(QLatin1String("<table")));
    QVERIFY(!m_edit->toHtml().contains(QLatin1String("<img")));
    QCOMPARE(m_edit->document()->firstBlock().blockFormat().headingLevel(), 0);
    for (auto it = m_edit->document()->firstBlock().begin(); !it.atEnd(); ++it)
        QVERIFY(!it.fragment().charFormat().hasProperty(QTextFormat::BackgroundBrush));
}

void TestRichEditClipboard::pasteIsOneUndoStepAndModifies()
{
    m_edit->setPlainText("before after");
    // Cleared so that the flag checked below can only have been set by the paste.
    m_edit->setModified(false);
    // "before " is 7 characters long, so the selection starts exactly at "after".
    m_edit->setSelStart(7);
    m_edit->setSelLength(5); // "after" is replaced
    QGuiApplication::clipboard()->setMimeData(
        mime("{\\rtf1 \\b one\\b0\\par two\\par three}", QString()));
    QSignalSpy changes(m_edit, &TRxRichEdit::OnChange);

    m_edit->PasteFromClipboard();
    QCOMPARE(m_edit->toPlainText(), QString("before one\ntwo\nthree"));
    QVERIFY(m_edit->Modified());
    QVERIFY(!changes.isEmpty());
    // The caret ends up behind the pasted text, which here is the end of the document.
    QCOMPARE(m_edit->SelStart(), m_edit->GetTextLen());

    QVERIFY(m_edit->CanUndo());
    // One undo has to take back the three pasted paragraphs and also restore the "after" they
    // replaced.
    m_edit->Undo();
    QCOMPARE(m_edit->toPlainText(), QString("before after"));
}

// Text without a paragraph break of its own joins the paragraph it goes into, which keeps
// its alignment and bullet.
void TestRichEditClipboard::pasteIntoAParagraphKeepsIt()
{
    load("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1 Symbol;}}"
         "{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent360{\\pntxtb\\'B7}}"
         "\\qc\\fi-360\\li360 centred bullet\\par}");
    // The pasted RTF asks for right alignment but has no \par, so the centred target paragraph
    // must win while the bold of the word itself is kept.
    QGuiApplication::clipboard()->setMimeData(mime("{\\rtf1 \\qr\\b word \\b0}", QString()));
    // "centred " is 8 characters long, so "word " goes in right before "bullet".
    m_edit->setSelStart(8);
    m_edit->PasteFromClipboard();

    QCOMPARE(m_edit->toPlainText(), QString("centred word bullet"));
    QCOMPARE(m_edit->document()->blockCount(), 1);
    QCOMPARE(m_edit->Paragraph()->Alignment(), int(taCenter));
    QCOMPARE(m_edit->Paragraph()->Numbering(), 1);
    // Position 9 lies just behind the pasted "w", so the style read there is that of the pasted
    // text.
    m_edit->setSelStart(9);
    QVERIFY(m_edit->SelAttributes()->Style() & fsBold);
}

void TestRichEditClipboard::pasteMeetsTheTextAsAFragmentDoes_data()
{
    const QByteArray plain = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\qr\\f0 one two\\par "
                             "\\pard\\qc three four\\par five}";
    const QByteArray bullets = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1 Symbol;}}"
                               "{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent360"
                               "{\\pntxtb\\'B7}}\\fi-360\\li360 dot one\\par "
                               "{\\pntext\\f1\\'B7\\tab}dot two\\par \\pard after\\par}";
    const QByteArray formatted = "{\\rtf1\\ansi \\qc\\b bold\\b0\\par \\pard\\qr right\\par last}";
    const QByteArray leadingBreak = "{\\rtf1\\ansi \\par \\qc centred}";
    const QByteArray numbered = "{\\rtf1\\ansi{\\*\\pn\\pnlvlbody\\pndec\\pnstart1\\pnindent360}"
                                "\\fi-360\\li360 first\\par second\\par}";
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QByteArray>("pasted");
    QTest::newRow("start of the document") << plain << 0 << 0 << formatted;
    QTest::newRow("middle of a paragraph") << plain << 4 << 0 << formatted;
    QTest::newRow("start of a later paragraph") << plain << 8 << 0 << formatted;
    QTest::newRow("end of the document") << plain << 23 << 0 << formatted;
    QTest::newRow("over paragraphs") << plain << 2 << 10 << formatted;
    QTest::newRow("everything") << plain << 0 << 23 << formatted;
    QTest::newRow("a break first, at the start") << plain << 0 << 0 << leadingBreak;
    QTest::newRow("a break first, inside") << plain << 5 << 0 << leadingBreak;
    QTest::newRow("bullets into a paragraph") << plain << 4 << 0 << bullets;
    QTest::newRow("bullets at the start") << plain << 0 << 0 << bullets;
    QTest::newRow("bullets into a bullet") << bullets << 4 << 0 << bullets;
    QTest::newRow("text into a bullet") << bullets << 4 << 0 << formatted;
    QTest::newRow("numbers into bullets") << bullets << 8 << 3 << numbered;
    QTest::newRow("numbers after bullets") << bullets << 16 << 0 << numbered;
}

// The paste goes straight into the document; it must end as Qt's fragment insertion of the
// same text ends: formats, lists and their items, the text around it.
void TestRichEditClipboard::pasteMeetsTheTextAsAFragmentDoes()
{
    QFETCH(QByteArray, target);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QByteArray, pasted);
    rtf::Document model;
    QVERIFY(rtf::read(pasted, model));

    load(target);
    QTextCursor cursor = m_edit->textCursor();
    cursor.setPosition(start);
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    QTextDocument part;
    QTextCursor partCursor(&part);
    richdocument::insert(partCursor, model);
    cursor.insertFragment(QTextDocumentFragment(&part));
    const QString expected = m_edit->toHtml();

    load(target);
    const QString loaded = m_edit->toHtml();
    m_edit->setSelStart(start);
    m_edit->setSelLength(length);
    QGuiApplication::clipboard()->setMimeData(mime(pasted, QString()));
    m_edit->PasteFromClipboard();
    QCOMPARE(m_edit->toHtml(), expected);
    m_edit->Undo();
    QCOMPARE(m_edit->toHtml(), loaded);
}

QTEST_MAIN(TestRichEditClipboard)
#include "tst_richedit_clipboard.moc"
