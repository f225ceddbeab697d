#include "platform/richedit/richedit.h"
#include "platform/richedit/richlayout.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

using namespace platform;

namespace {

// The display lines counted the slow way: every line of every block's layout.
struct Line
{
    // Position in the whole document, not within the block.
    int start;
    QString text;
};

QList<Line> displayLines(TRxRichEdit &edit)
{
    QList<Line> lines;
    QTextDocument *document = edit.document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        document->documentLayout()->blockBoundingRect(block);
        const QTextLayout *layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            lines.append({block.position() + line.textStart(),
                          block.text().mid(line.textStart(), line.textLength())});
        }
    }
    return lines;
}

// Lays out the whole document before asking the widget anything, so a test of a partly counted
// state has to put its questions first. Lines must stay within 4096 characters, where Strings cuts
// them. A failing QCOMPARE returns from this helper only: the test is marked as failed, but its
// caller goes on.
void compareWithLayout(TRxRichEdit &edit)
{
    const QList<Line> lines = displayLines(edit);
    QCOMPARE(edit.Lines()->Count(), lines.size());
    for (int i = 0; i < lines.size(); ++i) {
        QCOMPARE(edit.LineIndex(i), lines[i].start);
        QCOMPARE(edit.LineFromChar(lines[i].start), i);
        QCOMPARE(edit.Lines()->Strings(i), lines[i].text);
    }
}

// 55 characters with a space at the end, so repeated copies join into text that can wrap between
// any two words.
const QString kWords = QStringLiteral("lorem ipsum dolor sit amet consectetur adipiscing elit ");

} // namespace

class TestRichEditLines : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void wrappedParagraphIsSeveralLines();
    void rowAndColumnFollowTheWrap();
    void countsStayRightThroughEdits();
    void partlyCountedDocumentStaysExact();
    void linksDoNotStopTheLayout();
    void lineEndsAndLongLines();
    void outOfRange();
    void findText_data();
    void findText();
    void findSelectsOnlyWhenAsked();

private:
    TRxRichEdit *m_edit = nullptr;
};

void TestRichEditLines::init()
{
    m_edit = new TRxRichEdit;
    // Narrow enough for a few copies of kWords to wrap; the tests depend on that.
    m_edit->resize(300, 200);
    m_edit->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_edit));
}

void TestRichEditLines::cleanup()
{
    delete m_edit;
}

void TestRichEditLines::wrappedParagraphIsSeveralLines()
{
    m_edit->setPlainText(kWords.repeated(4) + "\nshort\n");
    const int wrapped = m_edit->Lines()->Count();
    // "short" and the empty last paragraph take one line each, so more than 4 means that the first
    // paragraph takes at least three.
    QVERIFY2(wrapped > 4, qPrintable(QString::number(wrapped)));
    compareWithLayout(*m_edit);

    m_edit->setWordWrap(false);
    // Without wrapping a line is a paragraph, and the break at the end of the text opens a third,
    // empty one.
    QCOMPARE(m_edit->Lines()->Count(), 3);
    QCOMPARE(m_edit->Lines()->Strings(1), "short");
    QCOMPARE(m_edit->Lines()->Strings(2), "");

    m_edit->setWordWrap(true);
    QCOMPARE(m_edit->Lines()->Count(), wrapped);
    // A new width changes the wrapping without any edit to the text, so counts kept from before
    // must not be used again.
    m_edit->resize(600, 200);
    QVERIFY(m_edit->Lines()->Count() < wrapped);
    compareWithLayout(*m_edit);
}

// Row and column as the status bar computes them: the line of the start and its first index.
void TestRichEditLines::rowAndColumnFollowTheWrap()
{
    m_edit->setPlainText(kWords.repeated(3));
    const QList<Line> lines = displayLines(*m_edit);
    QVERIFY(lines.size() >= 2);
    // Three characters into the second display line, which gives row 1 and column 3.
    const int caret = lines[1].start + 3;
    m_edit->setSelStart(caret);
    QCOMPARE(m_edit->LineFromChar(m_edit->SelStart()), 1);
    QCOMPARE(m_edit->SelStart() - m_edit->LineIndex(1), 3);
    // For both functions -1 stands for the caret: its line, and the first index of that line.
    QCOMPARE(m_edit->LineFromChar(-1), 1);
    QCOMPARE(m_edit->LineIndex(-1), lines[1].start);

    m_edit->setWordWrap(false);
    QCOMPARE(m_edit->LineFromChar(caret), 0);
    QCOMPARE(m_edit->LineIndex(0), 0);
}

// Typing, new paragraphs, deletions across paragraphs, size changes and undo keep the kept
// counts exact.
void TestRichEditLines::countsStayRightThroughEdits()
{
    QStringList paragraphs;
    for (int i = 0; i < 60; ++i)
        paragraphs << kWords.left(i % 7 * 9) + kWords.repeated(i % 3);
    m_edit->setPlainText(paragraphs.join(u'\n'));
    compareWithLayout(*m_edit);

    QRandomGenerator random(7);
    for (int step = 0; step < 100; ++step) {
        // Edits through a cursor do not pass through the widget's own methods, so the counts have
        // to follow the changes of the document itself.
        QTextCursor cursor = m_edit->textCursor();
        const int length = m_edit->GetTextLen();
        // The + 1 lets the position be the very end of the text as well.
        cursor.setPosition(random.bounded(length + 1));
        switch (step % 5) {
        case 0:
            cursor.insertText(kWords.left(random.bounded(40)));
            break;
        case 1:
            cursor.insertText("\n");
            break;
        case 2:
            // Limited to the text's length, as the position must exist. Up to 149 characters are
            // removed, often across several paragraphs.
            cursor.setPosition(std::min(length, cursor.position() + random.bounded(150)),
                               QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
            break;
        case 3:
            m_edit->setSelStart(cursor.position());
            m_edit->setSelLength(random.bounded(200));
            m_edit->SelAttributes()->setSize(6 + random.bounded(30));
            break;
        default:
            m_edit->Undo();
            break;
        }
        // Asks for a line after every edit, so that the next edit meets counts in use and not only
        // ones waiting for a full recount.
        m_edit->LineFromChar(0);
        if (step % 10 == 0)
            compareWithLayout(*m_edit);
    }
    compareWithLayout(*m_edit);
}

// After a load the lines are counted only as far as asked; edits before and after that point
// and a later full count must agree with the layout.
void TestRichEditLines::partlyCountedDocumentStaysExact()
{
    QTemporaryDir dir;
    QFile file(dir.filePath("long.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    for (int i = 0; i < 3000; ++i)
        file.write((kWords.left(i % 50) + kWords.repeated(i % 3) + "\n").toUtf8());
    file.close();
    m_edit->Lines()->LoadFromFile(file.fileName());
    const QTextBlock middle = m_edit->document()->findBlockByNumber(1500);
    // Must come before a full count is asked for: it needs the lines only up to paragraph 1500,
    // and the edits below then fall on both sides of that point.
    const int line = m_edit->LineFromChar(middle.position());
    QTextCursor cursor(m_edit->document());
    // One before the paragraph's start is the end of the paragraph above, so the new text and
    // break go in just before the counted point.
    cursor.setPosition(middle.position() - 1);
    cursor.insertText(kWords + "\n" + kWords);
    cursor.setPosition(m_edit->document()->findBlockByNumber(2500).position());
    cursor.insertText("\n\n");
    cursor.setPosition(10);
    cursor.insertText(kWords.repeated(2));
    // The block handle follows its paragraph as text is inserted above it. At least one new
    // paragraph now precedes it, so its line number must have grown.
    QVERIFY(m_edit->LineFromChar(middle.position()) > line);
    compareWithLayout(*m_edit);
}

// Drawing the links of a freshly loaded document must leave the background layout going.
void TestRichEditLines::linksDoNotStopTheLayout()
{
    QTemporaryDir dir;
    QFile file(dir.filePath("links.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    for (int i = 0; i < 3000; ++i)
        file.write((kWords.left(i % 50) + (i % 7 ? "" : " http://example.org ") + "\n").toUtf8());
    file.close();
    m_edit->Lines()->LoadFromFile(file.fileName());
    QTest::qWait(20);
    QTextDocument *document = m_edit->document();
    QTRY_VERIFY(!document->findBlockByNumber(7).layout()->formats().isEmpty());
    auto *layout = qobject_cast<RichLayout *>(document->documentLayout());
    QVERIFY(layout);
    // Complete: every paragraph laid out or measured, with the lines its own layout gives it.
    QTRY_VERIFY(layout->isComplete());
    compareWithLayout(*m_edit);
}

void TestRichEditLines::lineEndsAndLongLines()
{
    m_edit->setWordWrap(false);
    m_edit->setPlainText(QString(5000, u'a') + "\nb");
    // Strings returns at most 4096 characters of a line, here out of 5000. The line after it is
    // not affected.
    QCOMPARE(m_edit->Lines()->Strings(0), QString(4096, u'a'));
    QCOMPARE(m_edit->Lines()->Strings(1), "b");

    QTextCursor cursor(m_edit->document());
    // A line separator starts a new display line inside the same paragraph. Two paragraphs now
    // give three lines, and the separator is not part of the returned text.
    cursor.insertText(u"x\u2028"_qs);
    QCOMPARE(m_edit->Lines()->Count(), 3);
    QCOMPARE(m_edit->Lines()->Strings(0), "x");
}

void TestRichEditLines::outOfRange()
{
    m_edit->setPlainText("one\ntwo");
    QCOMPARE(m_edit->LineIndex(2), -1);
    QCOMPARE(m_edit->LineFromChar(1000), 1);
    QCOMPARE(m_edit->Lines()->Strings(5), "");
    m_edit->clear();
    // An empty document still has one line, which starts at 0.
    QCOMPARE(m_edit->Lines()->Count(), 1);
    QCOMPARE(m_edit->LineIndex(0), 0);
}

void TestRichEditLines::findText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<unsigned>("options");
    QTest::addColumn<int>("found");
    QTest::newRow("any case") << "cat" << 0 << 100 << 0u << 0;
    QTest::newRow("match case") << "cat" << 0 << 100 << unsigned(stMatchCase) << 4;
    // From 1 on, "catalog" at 4 is passed over because the word goes on after "cat"; the next
    // match is the word at 16.
    QTest::newRow("whole word") << "cat" << 1 << 100 << unsigned(stWholeWord) << 16;
    QTest::newRow("whole word and case")
        << "Cat" << 1 << 100 << unsigned(stWholeWord | stMatchCase) << -1;
    QTest::newRow("from the start position on") << "cat" << 5 << 100 << 0u << 16;
    QTest::newRow("none after the caret") << "Cat" << 20 << 100 << unsigned(stMatchCase) << -1;
    // "sat" starts at 20 and ends at 23, but the range ends at 21, so starting inside it is not
    // enough.
    QTest::newRow("must end in range") << "sat" << 0 << 21 << 0u << -1;
    // A negative length searches to the end of the text.
    QTest::newRow("negative length") << "sat" << 0 << -30 << 0u << 20;
    QTest::newRow("overlapping") << "aa" << 0 << 100 << 0u << 25;
    // Only the last "a" is left from 27 on.
    QTest::newRow("after overlap") << "aa" << 27 << 100 << 0u << -1;
    QTest::newRow("empty text") << "" << 0 << 100 << 0u << -1;
}

void TestRichEditLines::findText()
{
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(unsigned, options);
    QFETCH(int, found);
    m_edit->setPlainText("Cat catalog\nthe cat sat. aaa");
    QCOMPARE(m_edit->FindText(text, start, length, options), found);
}

void TestRichEditLines::findSelectsOnlyWhenAsked()
{
    m_edit->setPlainText("alpha beta beta");
    m_edit->setSelStart(2);
    QCOMPARE(m_edit->FindText("beta", 0, 100, 0), 6);
    QCOMPARE(m_edit->SelStart(), 2);
    QCOMPARE(m_edit->SelLength(), 0);
    // Position 7 is inside the first "beta", so the search finds the second one at 11. Only with
    // stSetSelection does the match become the selection.
    QCOMPARE(m_edit->FindText("beta", 7, 100, stSetSelection), 11);
    QCOMPARE(m_edit->SelStart(), 11);
    QCOMPARE(m_edit->SelLength(), 4);
}

QTEST_MAIN(TestRichEditLines)
#include "tst_richedit_lines.moc"
