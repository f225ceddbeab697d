#include "platform/richedit/richdocument.h"
#include "platform/richedit/richedit.h"
#include "tests/support/files.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QRandomGenerator>
#include <QTest>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>
#include <cmath>

using namespace platform;

namespace {

// The model of a document names the document's own font and size as its base.
rtf::Document withBase(rtf::Document model, const QTextDocument &document)
{
    model.baseFontName = document.defaultFont().family();
    model.baseSizeTwips = int(std::lround(document.defaultFont().pointSizeF() * 20));
    return model;
}

// The start has to be set before the length, since the length is counted from it. With "plain
// bold", start 6 and length 4 select "bold".
void select(TRxRichEdit &edit, int start, int length)
{
    edit.setSelStart(start);
    edit.setSelLength(length);
}

// Sends real key events instead of editing through a cursor, because the insertion format under
// test applies to what the user types.
void typeText(TRxRichEdit &edit, const QString &text)
{
    QTest::keyClicks(edit.viewport(), text);
}

} // namespace

// Qt Test runs each private slot as a test, except init and cleanup, which it calls before and
// after every one of them. No state passes from one test to the next.
class TestRichEditFormat : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void faceNameIsCutAt31();
    void sizeDropsTheRemainder();
    void automaticColourIsNotBlack();
    void styleWritesAllFourEffects();
    void writeChangesOnlyItsAttribute();
    void emptySelectionSetsTheInsertionFormat();
    void readReportsTheFirstCharacter();
    void alignmentCodes();
    void alignmentShowsWithoutWordWrap();
    void bulletRaisesAndClearsTheOffset();
    void offsetAboveTenIsKept();
    void bulletTakesItsParagraphsFormat();
    void pastedListIsABulletToo();
    void modelRoundTrip();
    void editedDocumentRoundTrip();
    void pictureIsShownAndKept();

private:
    // Has no parent, so the test owns it: init creates it and cleanup deletes it.
    TRxRichEdit *m_edit = nullptr;
};

void TestRichEditFormat::init()
{
    m_edit = new TRxRichEdit;
    // Text without a format of its own reports this font, so the later expectations of size 8 and
    // of the name "MS Sans Serif" depend on this line.
    m_edit->setFont(QFont("MS Sans Serif", 8));
    // The alignment test measures against this width of 400 pixels.
    m_edit->resize(400, 300);
    m_edit->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_edit));
    m_edit->setFocus();
}

void TestRichEditFormat::cleanup()
{
    delete m_edit;
}

void TestRichEditFormat::faceNameIsCutAt31()
{
    m_edit->setPlainText("text");
    m_edit->SelectAll();
    m_edit->SelAttributes()->setName(QString(40, u'F'));
    QCOMPARE(m_edit->SelAttributes()->Name(), QString(31, u'F'));
    // Moves from a selection to a bare caret at the start, so the cut name is read along both
    // paths.
    m_edit->setSelStart(0);
    QCOMPARE(m_edit->SelAttributes()->Name(), QString(31, u'F'));
}

void TestRichEditFormat::sizeDropsTheRemainder()
{
    m_edit->setPlainText("text");
    // No size has been set on the text yet, so the 8 comes from the widget's font.
    QCOMPARE(m_edit->SelAttributes()->Size(), 8);
    m_edit->SelectAll();
    QTextCursor cursor = m_edit->textCursor();
    QTextCharFormat half;
    // SelAttributes takes whole points only, so the half point is put in through a Qt cursor.
    // Reading it back must give 10, not 11.
    half.setFontPointSize(10.5);
    cursor.mergeCharFormat(half);
    QCOMPARE(m_edit->SelAttributes()->Size(), 10);
    m_edit->SelAttributes()->setSize(14);
    QCOMPARE(m_edit->SelAttributes()->Size(), 14);
    // A huge size is limited instead of overflowing. 1638 points are 32760 twips, at 20 twips to
    // the point; one point more would be 32780 and no longer fit a signed 16-bit number.
    m_edit->SelAttributes()->setSize(2000000000);
    QCOMPARE(m_edit->SelAttributes()->Size(), 1638);
    // An empty name does not stay empty: the text goes back to reporting the widget's font.
    m_edit->SelAttributes()->setName("");
    QCOMPARE(m_edit->SelAttributes()->Name(), "MS Sans Serif");
}

void TestRichEditFormat::automaticColourIsNotBlack()
{
    m_edit->setPlainText("text");
    m_edit->SelectAll();
    // Text without a colour reads as clWindowText. Black that was set explicitly is a different
    // state and has to read as clBlack, even where both look the same on screen.
    QCOMPARE(m_edit->SelAttributes()->Color(), clWindowText);
    m_edit->SelAttributes()->setColor(clBlack);
    QCOMPARE(m_edit->SelAttributes()->Color(), clBlack);
    m_edit->SelAttributes()->setColor(clMaroon);
    QCOMPARE(m_edit->SelAttributes()->Color(), clMaroon);
    m_edit->SelAttributes()->setColor(clWindowText);
    QCOMPARE(m_edit->SelAttributes()->Color(), clWindowText);

    // Writing clWindowText must take the colour out of the format, not store the window text
    // colour of the moment. The model shows this by having no rgb value for the first span.
    const rtf::Document model = richdocument::extract(*m_edit->document());
    QVERIFY(!model.charFormats.at(model.paragraphs[0].spans[0].format).rgb);
}

void TestRichEditFormat::styleWritesAllFourEffects()
{
    m_edit->setPlainText("text");
    m_edit->SelectAll();
    // The order matters: the second value shares no effect with the first, so a write that only
    // added effects would still show bold and strikeout here. Zero then has to clear everything
    // before all four are set together.
    for (TFontStyles style : {fsBold | fsStrikeOut, fsItalic | fsUnderline, 0u,
                              fsBold | fsItalic | fsUnderline | fsStrikeOut}) {
        m_edit->SelAttributes()->setStyle(style);
        QCOMPARE(m_edit->SelAttributes()->Style(), style);
    }
}

void TestRichEditFormat::writeChangesOnlyItsAttribute()
{
    m_edit->setPlainText("text");
    m_edit->SelectAll();
    m_edit->SelAttributes()->setStyle(fsBold);
    m_edit->SelAttributes()->setColor(clRed);
    m_edit->SelAttributes()->setSize(20);
    m_edit->SelAttributes()->setName("Serif");
    // Going back to the automatic colour removes a property instead of setting one, which is where
    // the other attributes could most easily be lost. Style, size and name must survive it.
    m_edit->SelAttributes()->setColor(clWindowText);
    QCOMPARE(m_edit->SelAttributes()->Style(), TFontStyles(fsBold));
    QCOMPARE(m_edit->SelAttributes()->Size(), 20);
    QCOMPARE(m_edit->SelAttributes()->Name(), "Serif");
}

// The pending format holds for the text typed next, and goes when the caret moves.
void TestRichEditFormat::emptySelectionSetsTheInsertionFormat()
{
    m_edit->setPlainText("ab");
    m_edit->setModified(false);
    m_edit->setSelStart(1);
    m_edit->SelAttributes()->setStyle(fsBold);
    QCOMPARE(m_edit->SelAttributes()->Style(), TFontStyles(fsBold));
    // A format that waits for the next typed character is not yet a change to the document.
    QVERIFY(!m_edit->Modified());
    typeText(*m_edit, "X");
    QCOMPARE(m_edit->toPlainText(), "aXb");
    select(*m_edit, 1, 1);
    QCOMPARE(m_edit->SelAttributes()->Style(), TFontStyles(fsBold));

    // Position 3 is the end of "aXb". Left and Right bring the caret back to the same place, so
    // only the movement itself can have dropped the waiting blue.
    m_edit->setSelStart(3);
    m_edit->SelAttributes()->setColor(clBlue);
    QTest::keyClick(m_edit->viewport(), Qt::Key_Left);
    QTest::keyClick(m_edit->viewport(), Qt::Key_Right);
    typeText(*m_edit, "Y");
    select(*m_edit, 3, 1);
    QCOMPARE(m_edit->SelAttributes()->Color(), clWindowText);
}

void TestRichEditFormat::readReportsTheFirstCharacter()
{
    m_edit->setPlainText("plain bold");
    select(*m_edit, 6, 4);
    m_edit->SelAttributes()->setStyle(fsBold);
    // Selects "n bo", which is mixed. The answer is the format of its first character, the plain
    // "n", not a blend of both.
    select(*m_edit, 4, 4);
    QCOMPARE(m_edit->SelAttributes()->Style(), 0u);
    select(*m_edit, 6, 2);
    QCOMPARE(m_edit->SelAttributes()->Style(), TFontStyles(fsBold));
    // Without a selection the character before the caret counts: at 6 that is the plain space at
    // 5, though the bold "b" comes right after.
    m_edit->setSelStart(6);
    QCOMPARE(m_edit->SelAttributes()->Style(), 0u);
}

void TestRichEditFormat::alignmentCodes()
{
    m_edit->setPlainText("one\ntwo\nthree");
    QCOMPARE(m_edit->Paragraph()->Alignment(), int(taLeftJustify));
    // Covers positions 2 to 5 of "one\ntwo\nthree", so it touches the first two paragraphs without
    // containing either one whole. Both must take the alignment, and the third must keep its own.
    select(*m_edit, 2, 4);
    // Ends on taCenter because the checks on the blocks below expect the second paragraph to be
    // centred.
    for (int code : {taCenter, taRightJustify, taJustify, taLeftJustify, taCenter}) {
        m_edit->Paragraph()->setAlignment(code);
        QCOMPARE(m_edit->Paragraph()->Alignment(), code);
    }
    const QTextDocument *document = m_edit->document();
    QCOMPARE(document->findBlockByNumber(1).blockFormat().alignment() & Qt::AlignHCenter,
             Qt::AlignHCenter);
    // The right-hand side is zero, as the two flags share no bit: the third paragraph must not be
    // centred.
    QCOMPARE(document->findBlockByNumber(2).blockFormat().alignment() & Qt::AlignHCenter,
             Qt::AlignLeft & Qt::AlignHCenter);
}

// Where the text's first line starts on screen once the caret's paragraph takes the alignment.
void TestRichEditFormat::alignmentShowsWithoutWordWrap()
{
    m_edit->setWordWrap(false);
    m_edit->setPlainText("short");
    const auto lineStart = [this] {
        const QTextBlock block = m_edit->document()->firstBlock();
        // Called for its side effect: Qt lays out lazily, and asking for the rectangle makes sure
        // the block has a line before lineAt(0) is read.
        m_edit->document()->documentLayout()->blockBoundingRect(block);
        return block.layout()->lineAt(0).cursorToX(0);
    };
    // The limits are loose so that they hold for different fonts. In a widget 400 pixels wide a
    // short word starts near 0 when left aligned, somewhere before 200 when centred, and close to
    // the right edge when right aligned.
    QVERIFY(lineStart() < 10);
    m_edit->Paragraph()->setAlignment(taCenter);
    QVERIFY(lineStart() > 100);
    m_edit->Paragraph()->setAlignment(taRightJustify);
    QVERIFY(lineStart() > 300);
}

void TestRichEditFormat::bulletRaisesAndClearsTheOffset()
{
    m_edit->setPlainText("one\ntwo\nthree");
    // Positions 0 to 4 are "one", its break and the "t" of "two", so two of the three paragraphs
    // become bullets.
    select(*m_edit, 0, 5);
    m_edit->Paragraph()->setNumbering(1);
    QCOMPARE(m_edit->Paragraph()->Numbering(), 1);
    // The offset was 0, and turning the bullet on raises it to 10 to make room for the mark.
    QCOMPARE(m_edit->Paragraph()->Offset(), 10);
    const QTextDocument *document = m_edit->document();
    const QTextList *list = document->begin().textList();
    QVERIFY(list);
    QCOMPARE(list->format().style(), QTextListFormat::ListDisc);
    // Neighbouring paragraphs made into bullets together must share one list object, not get a
    // list each.
    QCOMPARE(document->findBlockByNumber(1).textList(), list);
    QVERIFY(!document->findBlockByNumber(2).textList());
    QVERIFY(document->begin().blockFormat().leftMargin() > 0);

    m_edit->Paragraph()->setNumbering(0);
    QCOMPARE(m_edit->Paragraph()->Numbering(), 0);
    // Clearing the bullet has to take back the offset and the left margin too, or the text would
    // stay indented without a mark.
    QCOMPARE(m_edit->Paragraph()->Offset(), 0);
    QVERIFY(!document->begin().textList());
    QCOMPARE(document->begin().blockFormat().leftMargin(), 0.0);
}

void TestRichEditFormat::offsetAboveTenIsKept()
{
    m_edit->setPlainText("one");
    // Set before the numbering on purpose: the minimum of 10 may raise a smaller offset, but must
    // not pull 24 down.
    m_edit->Paragraph()->setOffset(24);
    m_edit->Paragraph()->setNumbering(2);
    QCOMPARE(m_edit->Paragraph()->Offset(), 24);
    QCOMPARE(m_edit->Paragraph()->Numbering(), 2);
    QCOMPARE(m_edit->document()->begin().textList()->format().style(),
             QTextListFormat::ListDecimal);
}

// Qt draws a bullet in the paragraph mark's format: it must follow the text's.
void TestRichEditFormat::bulletTakesItsParagraphsFormat()
{
    m_edit->setPlainText("one\ntwo\nthree");
    // Covers "one\ntwo" but not the break after "two" at position 7. The mark of the second
    // paragraph must change all the same, as all of its text did.
    select(*m_edit, 0, 7);
    m_edit->SelAttributes()->setSize(14);
    m_edit->Paragraph()->setNumbering(1);
    const QTextDocument *document = m_edit->document();
    QCOMPARE(document->findBlockByNumber(0).charFormat().fontPointSize(), 14.0);
    QCOMPARE(document->findBlockByNumber(1).charFormat().fontPointSize(), 14.0);
    QVERIFY(document->findBlockByNumber(2).charFormat().fontPointSize() != 14.0);

    // Starts at the "n" of "one", so the first paragraph keeps a first character of 14 points, and
    // its mark stays at 14 although its break is inside the selection. The second is covered from
    // its first character and goes to 20.
    select(*m_edit, 1, 6);
    m_edit->SelAttributes()->setSize(20);
    QCOMPARE(document->findBlockByNumber(0).charFormat().fontPointSize(), 14.0);
    QCOMPARE(document->findBlockByNumber(1).charFormat().fontPointSize(), 20.0);

    rtf::Document model;
    rtf::CharFormat big;
    // 360 twips are 18 points, at 20 twips to the point.
    big.sizeTwips = 360;
    model.charFormats = {big};
    rtf::Paragraph item;
    item.text = "item";
    // A span is a length and an index into charFormats: four characters in format 0.
    item.spans = {{4, 0}};
    item.format.numbering = 1;
    model.paragraphs = {item, item};
    // An empty QTextDocument already has one block, so the first item goes into a block that
    // exists and the second needs a new one. Both marks have to get the size.
    QTextDocument loaded;
    QTextCursor cursor(&loaded);
    richdocument::insert(cursor, model);
    QCOMPARE(loaded.findBlockByNumber(0).charFormat().fontPointSize(), 18.0);
    QCOMPARE(loaded.findBlockByNumber(1).charFormat().fontPointSize(), 18.0);
}

void TestRichEditFormat::pastedListIsABulletToo()
{
    m_edit->insertHtml("<ul><li>pasted</li></ul>");
    // Puts the caret inside the pasted item, since Paragraph works on the paragraph at the caret.
    m_edit->setSelStart(1);
    QCOMPARE(m_edit->Paragraph()->Numbering(), 1);
    m_edit->Paragraph()->setNumbering(0);
    const QTextBlockFormat format = m_edit->textCursor().blockFormat();
    // Lists from HTML are indented through Qt's indent level, not through the left margin that
    // setNumbering uses, so clearing the bullet has to reset both.
    QCOMPARE(format.indent(), 0);
    QCOMPARE(format.leftMargin(), 0.0);
}

// What the RTF writer is given after a read is what the reader produced.
void TestRichEditFormat::modelRoundTrip()
{
    rtf::Document model;
    rtf::CharFormat plain;
    rtf::CharFormat rich;
    rich.fontName = "Courier New";
    rich.sizeTwips = 210;
    rich.rgb = 0x000000;
    rich.bold = rich.italic = rich.underline = rich.strikeOut = true;
    rtf::CharFormat blue;
    blue.rgb = 0x0000FF;
    model.charFormats = {plain, rich, blue};
    rtf::Paragraph first;
    first.text = u"plain rich\u2028blue\ttab"_qs;
    first.spans = {{6, 0}, {4, 1}, {9, 2}};
    first.format.alignment = 2;
    first.format.rightIndentTwips = 100;
    rtf::Paragraph bullet;
    bullet.text = "item";
    bullet.spans = {{4, 0}};
    bullet.format.numbering = 1;
    bullet.format.leftIndentTwips = 360;
    bullet.format.firstIndentTwips = -360;
    bullet.format.numberingOffsetTwips = 360;
    rtf::Paragraph numbered = bullet;
    numbered.format.numbering = 2;
    rtf::Paragraph justified;
    justified.text = "end";
    justified.spans = {{3, 2}};
    justified.format.alignment = 3;
    justified.format.firstIndentTwips = 200;
    model.paragraphs = {first, bullet, bullet, numbered, justified};

    QTextCursor cursor(m_edit->document());
    richdocument::insert(cursor, model);
    QCOMPARE(richdocument::extract(*m_edit->document()), withBase(model, *m_edit->document()));

    m_edit->setSelStart(7);
    QCOMPARE(m_edit->SelAttributes()->Color(), clBlack);
    QCOMPARE(m_edit->SelAttributes()->Size(), 10);
    m_edit->setSelStart(int(first.text.size()) + 1);
    QCOMPARE(m_edit->Paragraph()->Numbering(), 1);
    QCOMPARE(m_edit->Paragraph()->Offset(), 18);
    QCOMPARE(m_edit->document()->findBlockByNumber(1).textList(),
             m_edit->document()->findBlockByNumber(2).textList());
}

// Random formatting over random selections: whatever the editing left, the model taken from
// the document builds the same document again.
void TestRichEditFormat::editedDocumentRoundTrip()
{
    m_edit->setPlainText(
        "alpha beta gamma\ndelta epsilon\nzeta eta theta iota\nkappa\n\nlambda mu");
    QRandomGenerator random(11);
    const TColor colors[] = {clWindowText, clBlack, clRed, clNavy, clWindowText};
    for (int step = 0; step < 200; ++step) {
        const int length = m_edit->GetTextLen();
        select(*m_edit, random.bounded(length), random.bounded(12));
        switch (random.bounded(8)) {
        case 0:
            m_edit->SelAttributes()->setName(step % 2 ? "Serif" : "Courier New");
            break;
        case 1:
            m_edit->SelAttributes()->setSize(8 + random.bounded(20));
            break;
        case 2:
            m_edit->SelAttributes()->setColor(colors[random.bounded(5)]);
            break;
        case 3:
            m_edit->SelAttributes()->setStyle(random.bounded(16));
            break;
        case 4:
            m_edit->Paragraph()->setAlignment(random.bounded(4));
            break;
        case 5:
            m_edit->Paragraph()->setNumbering(random.bounded(3));
            break;
        case 6:
            if (step % 3)
                QTest::keyClicks(m_edit->viewport(), "xy");
            else
                QTest::keyClick(m_edit->viewport(), Qt::Key_Return);
            break;
        default:
            m_edit->Undo();
            break;
        }
    }
    const rtf::Document model = richdocument::extract(*m_edit->document());
    QTextDocument copy;
    QTextCursor cursor(&copy);
    richdocument::insert(cursor, model);
    QCOMPARE(richdocument::extract(copy), withBase(model, copy));
    QCOMPARE(copy.toPlainText(), m_edit->toPlainText());
}

void TestRichEditFormat::pictureIsShownAndKept()
{
    rtf::Document model;
    rtf::CharFormat text;
    rtf::CharFormat picture;
    picture.picture = 0;
    model.charFormats = {text, picture};
    model.pictures = {{pngBytes(4, 3, Qt::red), "png", 1200, 900}};
    rtf::Paragraph paragraph;
    paragraph.text = u"a\uFFFCb"_qs;
    paragraph.spans = {{1, 0}, {1, 1}, {1, 0}};
    model.paragraphs = {paragraph};

    QTextCursor cursor(m_edit->document());
    richdocument::insert(cursor, model);
    cursor.setPosition(2);
    const QTextImageFormat image = cursor.charFormat().toImageFormat();
    QVERIFY(image.isValid());
    QCOMPARE(image.width(), 80.0);
    const QImage shown = m_edit->document()
                             ->resource(QTextDocument::ImageResource, QUrl(image.name()))
                             .value<QImage>();
    QCOMPARE(shown.size(), QSize(4, 3));
    QCOMPARE(richdocument::extract(*m_edit->document()), withBase(model, *m_edit->document()));
}

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// after it.
QTEST_MAIN(TestRichEditFormat)
#include "tst_richedit_format.moc"
