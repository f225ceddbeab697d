#include "platform/richedit/richedit.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

using namespace platform;

class TestRichEditMouse : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void dragSelectsByWordsOutsideItsWord();
    void shiftArrowsStayCharacterWise();
    void selectionBarShowsItsCursor();
    void selectionBarClickSelectsADisplayLine();
    void selectionBarDoubleClickSelectsTheParagraph();
    void selectionBarDragSelectsWholeLines();
    void selectionBarCtrlClickSelectsAll();

private:
    QPoint pointOf(int position) const;
    QPoint barPointOf(int line) const;
    void press(QPoint point, Qt::KeyboardModifiers modifiers = {});
    void drag(QPoint point);
    void release(QPoint point);
    QPair<int, int> selection() const;
    TRxRichEdit *m_edit = nullptr;
};

void TestRichEditMouse::init()
{
    m_edit = new TRxRichEdit;
    m_edit->resize(300, 300);
    m_edit->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_edit));
    m_edit->setFocus();
}

void TestRichEditMouse::cleanup()
{
    delete m_edit;
}

// Just inside the character at the position, so that the hit lands before it.
QPoint TestRichEditMouse::pointOf(int position) const
{
    QTextCursor cursor(m_edit->document());
    cursor.setPosition(position);
    const QRect caret = m_edit->cursorRect(cursor);
    // One pixel to the right of the caret's edge, at half height, so that rounding cannot hand the
    // hit to the character before or to another line.
    return QPoint(caret.x() + 1, caret.center().y());
}

// One pixel from the left edge lies in the selection bar; the height is taken from the line's
// first character.
QPoint TestRichEditMouse::barPointOf(int line) const
{
    return QPoint(1, pointOf(m_edit->LineIndex(line)).y());
}

void TestRichEditMouse::press(QPoint point, Qt::KeyboardModifiers modifiers)
{
    QTest::mousePress(m_edit->viewport(), Qt::LeftButton, modifiers, point);
}

// Builds the event by hand because the left button must be reported as held for the move to count
// as a drag. The changed button is NoButton, as Qt expects for moves.
void TestRichEditMouse::drag(QPoint point)
{
    QMouseEvent move(QEvent::MouseMove, point, m_edit->viewport()->mapToGlobal(point), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_edit->viewport(), &move);
}

void TestRichEditMouse::release(QPoint point)
{
    QTest::mouseRelease(m_edit->viewport(), Qt::LeftButton, {}, point);
}

// Anchor first, then caret, so a backward selection has the larger number first. SelStart and
// SelLength could not show that.
QPair<int, int> TestRichEditMouse::selection() const
{
    const QTextCursor cursor = m_edit->textCursor();
    return {cursor.anchor(), cursor.position()};
}

void TestRichEditMouse::dragSelectsByWordsOutsideItsWord()
{
    m_edit->setPlainText("alpha beta gamma delta");
    // The anchor depends on where the drag goes: 7 while it stays in "beta", 6 when it leaves to
    // the right, 10 when it leaves to the left. The pressed position must therefore be remembered,
    // as coming back has to restore 7.
    press(pointOf(7)); // in "beta"
    drag(pointOf(8));
    QCOMPARE(selection(), qMakePair(7, 8));
    drag(pointOf(13)); // into "gamma": from the start of "beta" to the end of "gamma"
    QCOMPARE(selection(), qMakePair(6, 16));
    QCOMPARE(m_edit->SelLength(), 10);
    drag(pointOf(9)); // back inside "beta"
    QCOMPARE(selection(), qMakePair(7, 9));
    drag(pointOf(2)); // into "alpha", backwards: from the end of "beta"
    QCOMPARE(selection(), qMakePair(10, 0));
    release(pointOf(2));
    QCOMPARE(m_edit->SelStart(), 0);
    QCOMPARE(m_edit->SelLength(), 10);
}

void TestRichEditMouse::shiftArrowsStayCharacterWise()
{
    m_edit->setPlainText("alpha beta gamma");
    QTest::mouseClick(m_edit->viewport(), Qt::LeftButton, {}, pointOf(7));
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(m_edit, Qt::Key_Right, Qt::ShiftModifier);
    // 12 is inside "gamma", outside the word that was clicked, and still neither end is widened:
    // that belongs to dragging alone.
    QCOMPARE(selection(), qMakePair(7, 12));
}

void TestRichEditMouse::selectionBarShowsItsCursor()
{
    m_edit->setPlainText("text");
    QTest::mouseMove(m_edit->viewport(), barPointOf(0));
    // Qt reports this shape for a cursor made from an image.
    QCOMPARE(m_edit->viewport()->cursor().shape(), Qt::BitmapCursor);
    QTest::mouseMove(m_edit->viewport(), pointOf(2));
    QCOMPARE(m_edit->viewport()->cursor().shape(), Qt::IBeamCursor);
}

// A wrapped first paragraph: each of its display lines is a line of the bar, its last one
// with the paragraph break.
void TestRichEditMouse::selectionBarClickSelectsADisplayLine()
{
    m_edit->setPlainText(QString("word ").repeated(40) + "\nsecond\nlast");
    const int lines = m_edit->Lines()->Count();
    QVERIFY(lines > 3);
    for (int line = 0; line < lines; ++line) {
        QTest::mouseClick(m_edit->viewport(), Qt::LeftButton, {}, barPointOf(line));
        // The end is the start of the next line, which takes in the break on a paragraph's last
        // line. The last line of all has no next one and ends with the text.
        const int end = line + 1 < lines ? m_edit->LineIndex(line + 1) : m_edit->GetTextLen();
        QCOMPARE(selection(), qMakePair(m_edit->LineIndex(line), end));
    }
}

void TestRichEditMouse::selectionBarDoubleClickSelectsTheParagraph()
{
    m_edit->setPlainText(QString("word ").repeated(40) + "\nsecond");
    // The second display line still belongs to the first paragraph, so all of it is selected: 40
    // times 5 characters and the break make 201.
    QTest::mouseDClick(m_edit->viewport(), Qt::LeftButton, {}, barPointOf(1));
    QCOMPARE(selection(), qMakePair(0, 201));
}

void TestRichEditMouse::selectionBarDragSelectsWholeLines()
{
    m_edit->setPlainText("one\ntwo\nthree\nfour");
    press(barPointOf(1));
    // Position 10 is in "three", whose line runs from 8 to 14 with its break. A drag begun in the
    // bar goes on selecting whole lines after leaving it.
    drag(pointOf(10)); // into "three", out of the bar
    QCOMPARE(selection(), qMakePair(4, 14));
    // Going upwards moves the anchor from 4 to 8, the end of the pressed line, so that "two" stays
    // selected.
    drag(barPointOf(0)); // above where the drag began
    QCOMPARE(selection(), qMakePair(8, 0));
    release(barPointOf(0));
    QCOMPARE(selection(), qMakePair(8, 0));
}

void TestRichEditMouse::selectionBarCtrlClickSelectsAll()
{
    m_edit->setPlainText("one\ntwo\nthree");
    QTest::mouseClick(m_edit->viewport(), Qt::LeftButton, Qt::ControlModifier, barPointOf(1));
    QCOMPARE(selection(), qMakePair(0, m_edit->GetTextLen()));
}

QTEST_MAIN(TestRichEditMouse)
#include "tst_richedit_mouse.moc"
