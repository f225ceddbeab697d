#include "platform/richedit/linkdetector.h"
#include "platform/richedit/richedit.h"
#include "tests/support/files.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QVBoxLayout>
#include <functional>

using namespace platform;

class TestRichEditEditing : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void undoKeepsAtMostHundredSteps();
    void undoIsOneStepPerCommand();
    void changeAndModified();
    void selectionChangeOnEveryMove();
    void setSelStartDoesNotScroll();
    void typingWithBothScrollBarsKeepsTheCaretInView();
    void wordWrapKeepsTextFormatAndFlag();
    void tabInsertsATab();
    void linkDetection_data();
    void linkDetection();
    void linkIsNotDocumentFormatting();
    void linksOfALongParagraphFollowItsEdits();
    void drawingLoadedLinksIsNoChange();
    void linkClick_data();
    void linkClick();
    void linkShowsAPointingHand();
    void pressAndReleaseOnDifferentLinks();
    void rightClickOnLinkShowsNoMenu();

private:
    QPoint pointOf(int position) const;
    // Created by init and deleted by cleanup, so undo history, flags and signals start fresh for
    // each test.
    TRxRichEdit *m_edit = nullptr;
};

void TestRichEditEditing::init()
{
    m_edit = new TRxRichEdit;
    m_edit->resize(400, 300);
    m_edit->show();
    // Layout and mouse positions are dependable only once the window is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_edit));
    m_edit->setFocus();
}

void TestRichEditEditing::cleanup()
{
    delete m_edit;
}

// The point lies 3 pixels right of the caret's left edge, so it falls on the character after the
// position and not on the border between two. It is in viewport coordinates, which is why the
// mouse events go to the viewport. The position must exist in the document.
QPoint TestRichEditEditing::pointOf(int position) const
{
    QTextCursor cursor(m_edit->document());
    cursor.setPosition(position);
    const QRect caret = m_edit->cursorRect(cursor);
    return QPoint(caret.x() + 3, caret.center().y());
}

void TestRichEditEditing::undoKeepsAtMostHundredSteps()
{
    m_edit->setPlainText("text");
    for (int i = 0; i < 120; ++i) {
        m_edit->SelectAll();
        // The size alternates between 8 and 9, so each of the 120 rounds is a real change and adds
        // a step of its own.
        m_edit->SelAttributes()->setSize(8 + i % 2);
    }
    int undone = 0;
    while (m_edit->CanUndo()) {
        m_edit->Undo();
        ++undone;
    }
    // Of the 120 steps only 100 can be taken back. One more Undo on the used-up history must leave
    // CanUndo false.
    QCOMPARE(undone, 100);
    m_edit->Undo();
    QVERIFY(!m_edit->CanUndo());
}

void TestRichEditEditing::undoIsOneStepPerCommand()
{
    QVERIFY(!m_edit->CanUndo());
    // Three steps are built up: the typed "abc", the red colour and the window text colour. The
    // first undo brings back red, the second the initial colour, and Ctrl+Z removes all three
    // letters at once.
    QTest::keyClicks(m_edit->viewport(), "abc");
    QVERIFY(m_edit->CanUndo());
    m_edit->SelectAll();
    m_edit->SelAttributes()->setColor(clRed);
    m_edit->SelAttributes()->setColor(clWindowText);
    m_edit->Undo();
    QCOMPARE(m_edit->SelAttributes()->Color(), clRed);
    m_edit->Undo();
    QCOMPARE(m_edit->SelAttributes()->Color(), clWindowText);
    QTest::keyClick(m_edit->viewport(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_edit->toPlainText(), "");
    QVERIFY(!m_edit->CanUndo());
}

// Every change reports itself, loads and clears included; the flag is the control's own and
// stays set when an undo takes the text back.
void TestRichEditEditing::changeAndModified()
{
    QSignalSpy changes(m_edit, &TRxRichEdit::OnChange);
    QTest::keyClicks(m_edit->viewport(), "ab");
    QCOMPARE(changes.count(), 2);
    QVERIFY(m_edit->Modified());
    // Both letters go in one undo although they were reported as two changes.
    m_edit->Undo();
    QCOMPARE(m_edit->toPlainText(), "");
    QVERIFY(m_edit->Modified());
    // The flag is reset so that the alignment change alone has to set it again.
    m_edit->setModified(false);
    m_edit->SelectAll();
    m_edit->Paragraph()->setAlignment(taCenter);
    QVERIFY(m_edit->Modified());
    // Clear is expected to send exactly one change, and to leave the flag unset and the undo
    // history empty.
    changes.clear();
    m_edit->Clear();
    QCOMPARE(changes.count(), 1);
    QVERIFY(!m_edit->Modified());
    QVERIFY(!m_edit->CanUndo());
}

void TestRichEditEditing::selectionChangeOnEveryMove()
{
    m_edit->setPlainText("one two");
    // The spy starts after the text is set, so it counts five signals: End, Shift+Left, the typed
    // "x" that replaces the selected letter, setSelStart and setSelLength.
    QSignalSpy moves(m_edit, &TRxRichEdit::OnSelectionChange);
    QTest::keyClick(m_edit->viewport(), Qt::Key_End);
    QTest::keyClick(m_edit->viewport(), Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClicks(m_edit->viewport(), "x");
    m_edit->setSelStart(1);
    m_edit->setSelLength(2);
    QCOMPARE(moves.count(), 5);
    m_edit->SelectAll();
    m_edit->SelAttributes()->setStyle(fsBold);
    // SelectAll adds the sixth signal; making the text bold moves nothing and must add none.
    QCOMPARE(moves.count(), 6);
}

void TestRichEditEditing::setSelStartDoesNotScroll()
{
    m_edit->setWordWrap(false);
    // 300 lines are far more than the 300 pixel high control can show, so the view has room to
    // scroll.
    m_edit->setPlainText(QString("line\n").repeated(300));
    QScrollBar *bar = m_edit->verticalScrollBar();
    QCOMPARE(bar->value(), 0);
    // Setting the start moves the caret near the end but leaves the view at the top; only setting
    // the length brings the selection into view.
    m_edit->setSelStart(m_edit->GetTextLen() - 5);
    QCOMPARE(bar->value(), 0);
    m_edit->setSelLength(2);
    QVERIFY(bar->value() > 0);
    QCOMPARE(m_edit->SelLength(), 2);
}

namespace {

// Counts the paints a widget receives.
class PaintCounter : public QObject
{
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        paints += int(event->type() == QEvent::Paint);
        return false;
    }
};

} // namespace

// The caret is followed in both directions while both bars show, and typing that changes
// neither bar's range leaves the vertical bar unpainted.
void TestRichEditEditing::typingWithBothScrollBarsKeepsTheCaretInView()
{
    m_edit->setWordWrap(false);
    m_edit->setPlainText(QString("word ").repeated(200) + QString("\nline").repeated(300));
    QTest::qWait(50);
    QScrollBar *horizontal = m_edit->horizontalScrollBar();
    QScrollBar *vertical = m_edit->verticalScrollBar();
    QVERIFY(horizontal->isVisible());
    QVERIFY(vertical->isVisible());
    const auto caretInView = [&] {
        return m_edit->viewport()->rect().contains(m_edit->cursorRect());
    };

    QTest::keyClick(m_edit->viewport(), Qt::Key_End);
    QTest::keyClicks(m_edit->viewport(), "x");
    QVERIFY(horizontal->value() > 0);
    QVERIFY(caretInView());
    QTest::keyClick(m_edit->viewport(), Qt::Key_Home);
    QCOMPARE(horizontal->value(), 0);
    QTest::keyClick(m_edit->viewport(), Qt::Key_End, Qt::ControlModifier);
    QVERIFY(vertical->value() > 0);
    QVERIFY(caretInView());
    QTest::keyClick(m_edit->viewport(), Qt::Key_Up);
    QTest::qWait(20);
    const int bottom = vertical->value();

    PaintCounter counter;
    vertical->installEventFilter(&counter);
    for (int i = 0; i < 5; ++i) {
        QTest::keyClicks(m_edit->viewport(), "y");
        QCoreApplication::processEvents();
    }
    QCOMPARE(counter.paints, 0);
    QCOMPARE(vertical->value(), bottom);
    QVERIFY(caretInView());

    QTest::keyClick(m_edit->viewport(), Qt::Key_Home, Qt::ControlModifier);
    QVERIFY(vertical->value() < bottom);
    QCOMPARE(horizontal->value(), 0);
    QVERIFY(caretInView());
}

void TestRichEditEditing::wordWrapKeepsTextFormatAndFlag()
{
    m_edit->setPlainText("bold text");
    m_edit->setSelStart(0);
    m_edit->setSelLength(4);
    m_edit->SelAttributes()->setStyle(fsBold);
    QVERIFY(m_edit->Modified());
    // The flag is checked in both states: set, it must survive turning wrap off; cleared, it must
    // not come back when wrap is turned on.
    m_edit->setWordWrap(false);
    QVERIFY(!m_edit->WordWrap());
    QVERIFY(m_edit->Modified());
    m_edit->setModified(false);
    m_edit->setWordWrap(true);
    QVERIFY(!m_edit->Modified());
    QCOMPARE(m_edit->toPlainText(), "bold text");
    QCOMPARE(m_edit->SelAttributes()->Style(), TFontStyles(fsBold));
}

void TestRichEditEditing::tabInsertsATab()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *edit = new TRxRichEdit;
    // The line edit gives Tab somewhere to move the focus to; without it the focus check at the
    // end would prove little. Both widgets belong to the window and are deleted with it.
    auto *next = new QLineEdit;
    layout->addWidget(edit);
    layout->addWidget(next);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Tab);
    QCOMPARE(edit->toPlainText(), "\t");
    QVERIFY(edit->hasFocus());
}

void TestRichEditEditing::linkDetection_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("links");
    QTest::newRow("http") << "see http://example.com/a?b=1 now"
                          << QStringList{"http://example.com/a?b=1"};
    QTest::newRow("schemes") << "ftp://h mailto:a@b news:x telnet:y gopher:z nntp:n"
                             << QStringList{"ftp://h",  "mailto:a@b", "news:x",
                                            "telnet:y", "gopher:z",   "nntp:n"};
    QTest::newRow("more schemes") << "file:///tmp/x prospero:p wais:w https://s"
                                  << QStringList{"file:///tmp/x", "prospero:p", "wais:w",
                                                 "https://s"};
    // The full stop that ends the sentence is not part of the link.
    QTest::newRow("www") << "at www.example.org." << QStringList{"www.example.org"};
    QTest::newRow("any case") << "HTTP://X.ORG and WWW.Y.Z"
                              << QStringList{"HTTP://X.ORG", "WWW.Y.Z"};
    QTest::newRow("inside a word") << "xhttp://a wwwx.b awww.c" << QStringList{};
    // A prefix needs something after it to be a link.
    QTest::newRow("prefix alone") << "http: and www. only" << QStringList{};
    // The pair inside the address is kept, while the closing parenthesis that matches the one
    // before the link is left out.
    QTest::newRow("parentheses") << "(http://a.b/c_(d)) end" << QStringList{"http://a.b/c_(d)"};
    QTest::newRow("quoted") << "\"http://q.r\"" << QStringList{"http://q.r"};
    QTest::newRow("no scheme") << "example.com user@host" << QStringList{};
}

void TestRichEditEditing::linkDetection()
{
    QFETCH(QString, text);
    QFETCH(QStringList, links);
    QStringList found;
    for (const LinkRange &link : findLinks(text))
        found << text.mid(link.start, link.length);
    QCOMPARE(found, links);
}

void TestRichEditEditing::linkIsNotDocumentFormatting()
{
    m_edit->setPlainText("go to http://example.com today");
    QTRY_VERIFY(!m_edit->document()->begin().layout()->formats().isEmpty());
    const QTextLayout::FormatRange shown = m_edit->document()->begin().layout()->formats().first();
    QCOMPARE(shown.start, 6);
    QCOMPARE(shown.length, 18);
    QVERIFY(shown.format.fontUnderline());
    QTextCursor cursor(m_edit->document());
    // Position 10 is inside the link. Its character format must stay plain, because the look lives
    // in the layout only; otherwise the underline and colour would become part of the document.
    cursor.setPosition(10);
    QVERIFY(!cursor.charFormat().fontUnderline());
    QVERIFY(!cursor.charFormat().hasProperty(QTextFormat::ForegroundBrush));
}

// A long paragraph is looked at for links only around each edit: its links still end up where
// a look over all of it finds them, moving with the text before them.
void TestRichEditEditing::linksOfALongParagraphFollowItsEdits()
{
    QString text;
    for (int i = 0; i < 200; ++i)
        text += i == 100 ? "see http://example.com/page now " : "lorem ipsum dolor sit amet ";
    m_edit->setPlainText(text);
    const QTextBlock block = m_edit->document()->begin();
    const auto shown = [&] {
        QList<LinkRange> links;
        for (const QTextLayout::FormatRange &range : block.layout()->formats())
            links.append({range.start, range.length});
        return links;
    };
    const auto find = [&](const char *what) { return int(block.text().indexOf(what)); };
    QCOMPARE(shown().size(), 1);
    using Edit = std::function<void(QTextCursor &)>;
    const auto insert = [&](const std::function<int()> &at, const QString &text) {
        return Edit([=](QTextCursor &cursor) {
            cursor.setPosition(at());
            cursor.insertText(text);
        });
    };
    const auto remove = [&](const std::function<int()> &at, int count) {
        return Edit([=](QTextCursor &cursor) {
            cursor.setPosition(at());
            cursor.setPosition(at() + count, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        });
    };
    const QList<std::pair<const char *, Edit>> edits = {
        {"text before the link", insert([] { return 10; }, "x")},
        {"the link made longer", insert([&] { return find(" now"); }, "/more")},
        {"a space in the link", insert([&] { return find("example") + 3; }, " ")},
        {"the space deleted", remove([&] { return find("exa mple"); }, 1)},
        {"a new link far after", insert([] { return 4000; }, " www.new.org ")},
        {"the scheme deleted", remove([&] { return find("http"); }, 4)},
    };
    for (const auto &[what, edit] : edits) {
        QTextCursor cursor(m_edit->document());
        edit(cursor);
        QVERIFY2(shown() == findLinks(block.text()), what);
    }
    QCOMPARE(shown().size(), 1);
}

void TestRichEditEditing::drawingLoadedLinksIsNoChange()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("links.txt");
    writeFile(path, "see http://example.com\nand www.example.org too\n");

    m_edit->Lines()->LoadFromFile(path);
    m_edit->setModified(false);
    // The spy starts after the load, so the change that the load itself reports is not counted.
    QSignalSpy changes(m_edit, &TRxRichEdit::OnChange);
    // Waiting for the second line shows that marking has gone past the first one before the counts
    // are checked.
    QTRY_VERIFY(!m_edit->document()->begin().next().layout()->formats().isEmpty());
    QVERIFY(!m_edit->document()->begin().layout()->formats().isEmpty());
    QCOMPARE(changes.count(), 0);
    QVERIFY(!m_edit->Modified());
}

void TestRichEditEditing::linkClick_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("left") << Qt::LeftButton;
    QTest::newRow("right") << Qt::RightButton;
}

void TestRichEditEditing::linkClick()
{
    QFETCH(Qt::MouseButton, button);
    m_edit->setPlainText("open www.example.org/page or not");
    QSignalSpy clicks(m_edit, &TRxRichEdit::OnURLClick);
    // "open " is 5 characters long, so position 8 is inside the link and position 1, used further
    // down, is in the plain word before it.
    QTest::mouseClick(m_edit->viewport(), button, {}, pointOf(8));
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clicks[0][0].toString(), "www.example.org/page");
    QCOMPARE(clicks[0][1].value<Qt::MouseButton>(), button);
    // A click beside the link must leave the count at one.
    QTest::mouseClick(m_edit->viewport(), button, {}, pointOf(1));
    QCOMPARE(clicks.count(), 1);
}

void TestRichEditEditing::linkShowsAPointingHand()
{
    m_edit->setPlainText("open www.example.org/page or not");
    QTest::mouseMove(m_edit->viewport(), pointOf(8));
    QTRY_COMPARE(m_edit->viewport()->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(m_edit->viewport(), pointOf(1));
    QTRY_COMPARE(m_edit->viewport()->cursor().shape(), Qt::IBeamCursor);
}

void TestRichEditEditing::pressAndReleaseOnDifferentLinks()
{
    // The first link covers positions 0 to 17 and the second starts at 19, so 3 and 25 fall on
    // different links. The second attempt releases in the empty lower right corner. Neither press
    // and release pair makes a click.
    m_edit->setPlainText("http://one.example http://two.example");
    QSignalSpy clicks(m_edit, &TRxRichEdit::OnURLClick);
    QTest::mousePress(m_edit->viewport(), Qt::LeftButton, {}, pointOf(3));
    QTest::mouseRelease(m_edit->viewport(), Qt::LeftButton, {}, pointOf(25));
    QTest::mousePress(m_edit->viewport(), Qt::RightButton, {}, pointOf(3));
    QTest::mouseRelease(m_edit->viewport(), Qt::RightButton, {}, QPoint(390, 290));
    QCOMPARE(clicks.count(), 0);
}

void TestRichEditEditing::rightClickOnLinkShowsNoMenu()
{
    m_edit->setPlainText("x http://menu.example y");
    // With this policy a request for the menu arrives as a signal that can be counted, and no real
    // menu opens to block the test.
    m_edit->setContextMenuPolicy(Qt::CustomContextMenu);
    QSignalSpy menus(m_edit, &QWidget::customContextMenuRequested);
    const auto menuAt = [&](int position) {
        QContextMenuEvent menu(QContextMenuEvent::Mouse, pointOf(position),
                               m_edit->viewport()->mapToGlobal(pointOf(position)));
        QApplication::sendEvent(m_edit->viewport(), &menu);
    };
    // Position 5 is on the link and position 0 on the "x" before it, so only the second round may
    // ask for a menu.
    for (int position : {5, 0}) {
        QTest::mousePress(m_edit->viewport(), Qt::RightButton, {}, pointOf(position));
        menuAt(position);
        QTest::mouseRelease(m_edit->viewport(), Qt::RightButton, {}, pointOf(position));
    }
    QCOMPARE(menus.count(), 1);
    // Here the menu event follows the release, as on platforms that open menus at that point, and
    // it must still be held back. That uses up the suppression: the next menu event without a new
    // press goes through and raises the count to 2.
    QTest::mouseClick(m_edit->viewport(), Qt::RightButton, {}, pointOf(5));
    menuAt(5);
    QCOMPARE(menus.count(), 1);
    menuAt(5);
    QCOMPARE(menus.count(), 2);
}

QTEST_MAIN(TestRichEditEditing)
#include "tst_richedit_editing.moc"
