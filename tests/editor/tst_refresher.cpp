#include "editor/form1.h"
#include "platform/richedit/richedit.h"
#include "platform/widgets/flatcombobox.h"
#include "platform/widgets/menus.h"
#include "platform/widgets/statusbar.h"
#include "platform/widgets/toolbar.h"
#include "tests/editor/quietwindow.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QTimer>
#include <memory>

using namespace platform;

class TestRefresher : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void cutCopyPasteFollowSelectionAndClipboard_data();
    void cutCopyPasteFollowSelectionAndClipboard();
    void pasteKeyDoesNothingWithoutTextOnTheClipboard();
    void alignmentFollowsTheParagraph();
    void selectionChangePressesOnlyTheMatchingAlignment();
    void styleButtons();
    void colourCheck();
    void rowAndColumn_data();
    void rowAndColumn();
    void rowAndColumnOnAWrappedLine();
    void fontBoxesAndBullet();
    void unchangedTickWritesNothing();

private:
    // Runs the timer's handler at once, so a case decides when a tick happens and need not wait
    // for one.
    void tick() { form->Timer1Timer(form->Timer1); }
    void select(int anchor, int position);
    void setParagraphs(const QList<int> &alignments);
    QString row() const { return form->ALStatusBar1->Panels(0)->Text(); }
    QString column() const { return form->ALStatusBar1->Panels(1)->Text(); }
    TRxRichEdit *edit() const { return form->RichEdit1; }

    std::unique_ptr<TForm1> form;
};

void TestRefresher::init()
{
    form = makeQuietWindow();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QGuiApplication::clipboard()->clear();
}

void TestRefresher::cleanup()
{
    form.reset();
}

// As a drag from anchor to position would leave it.
void TestRefresher::select(int anchor, int position)
{
    QTextCursor cursor = edit()->textCursor();
    // The first call moves both ends, the second just the caret; with anchor above position the
    // caret ends up at the front of the selection.
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    edit()->setTextCursor(cursor);
}

// One paragraph "para N" per alignment code, in order.
void TestRefresher::setParagraphs(const QList<int> &alignments)
{
    QStringList lines;
    for (int i = 0; i < alignments.size(); ++i)
        lines << QStringLiteral("para %1").arg(i);
    // The text has to come first, because setting it replaces the paragraphs whose alignment is
    // set below. The caret is left in the last one.
    edit()->setPlainText(lines.join(QLatin1Char('\n')));
    for (int i = 0; i < alignments.size(); ++i) {
        edit()->setSelStart(edit()->document()->findBlockByNumber(i).position());
        edit()->Paragraph()->setAlignment(alignments[i]);
    }
}

void TestRefresher::cutCopyPasteFollowSelectionAndClipboard_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<bool>("cutCopy");
    QTest::addColumn<bool>("paste");
    QTest::newRow("nothing selected, empty clipboard") << 0 << "empty" << false << false;
    QTest::newRow("one character, empty clipboard") << 1 << "empty" << true << false;
    QTest::newRow("nothing selected, text") << 0 << "text" << false << true;
    QTest::newRow("all selected, text") << 5 << "text" << true << true;
    QTest::newRow("picture alone") << 1 << "picture" << true << false;
}

// Cut and Copy follow the selection, Paste the clipboard, in the Edit menu, the context menu
// and on the toolbar alike.
void TestRefresher::cutCopyPasteFollowSelectionAndClipboard()
{
    QFETCH(int, selected);
    QFETCH(QString, clipboard);
    QFETCH(bool, cutCopy);
    QFETCH(bool, paste);

    // Start from the opposite state so that every control has to change.
    edit()->setPlainText(QStringLiteral("hello"));
    // A row expecting Cut enabled starts with nothing selected, one expecting it disabled with all
    // five characters; the clipboard is reversed likewise. Without the tick that follows, the
    // controls would not take on this opposite state.
    select(0, cutCopy ? 0 : 5);
    if (paste)
        QGuiApplication::clipboard()->clear();
    else
        QGuiApplication::clipboard()->setText(QStringLiteral("x"));
    tick();

    select(0, selected);
    if (clipboard == QLatin1String("text"))
        QGuiApplication::clipboard()->setText(QStringLiteral("copied elsewhere"));
    else if (clipboard == QLatin1String("picture"))
        QGuiApplication::clipboard()->setImage(QImage(4, 4, QImage::Format_RGB32));
    else
        QGuiApplication::clipboard()->clear();
    tick();

    for (QAction *action : {form->Cut1, form->Copy1, form->Cut2, form->Copy2})
        QVERIFY2(action->isEnabled() == cutCopy, qPrintable(action->text()));
    for (QAction *action : {form->Paste1, form->Paste2})
        QVERIFY2(action->isEnabled() == paste, qPrintable(action->text()));
    QCOMPARE(form->ToolButton7->isEnabled(), cutCopy);
    QCOMPARE(form->ToolButton8->isEnabled(), cutCopy);
    QCOMPARE(form->ToolButton9->isEnabled(), paste);
}

// The key of a disabled Paste is consumed, so the editor cannot paste a picture with Ctrl+V.
void TestRefresher::pasteKeyDoesNothingWithoutTextOnTheClipboard()
{
    edit()->setPlainText(QStringLiteral("text"));
    edit()->setFocus();
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QGuiApplication::clipboard()->setImage(picture);
    // Paste has to be disabled by a tick before the key is sent; the case is about the key of a
    // disabled item.
    tick();

    QTest::keyClick(edit(), Qt::Key_V, Qt::ControlModifier);
    // A picture takes up a character of its own in a Qt text document, so length 4 and the same
    // text show that none went in.
    QCOMPARE(edit()->GetTextLen(), 4);
    QCOMPARE(edit()->toPlainText(), QStringLiteral("text"));
}

// The buttons and the Align menu show the caret's paragraph; a justified one leaves them be.
void TestRefresher::alignmentFollowsTheParagraph()
{
    // The justified paragraph follows the right-aligned one, so what it leaves in place is right;
    // the centred one after it shows that the controls move on again.
    setParagraphs({taCenter, taLeftJustify, taRightJustify, taJustify, taCenter});
    struct Shown
    {
        bool left, centre, right;
    };
    const Shown expected[] = {{false, true, false},
                              {true, false, false},
                              {false, false, true},
                              {false, false, true}, // justified: as before
                              {false, true, false}};
    for (int paragraph = 0; paragraph < 5; ++paragraph) {
        edit()->setSelStart(edit()->document()->findBlockByNumber(paragraph).position() + 2);
        tick();
        const Shown &shown = expected[paragraph];
        const QByteArray where = "paragraph " + QByteArray::number(paragraph);
        QVERIFY2(form->ToolButton15->Down() == shown.left, where);
        QVERIFY2(form->ToolButton16->Down() == shown.centre, where);
        QVERIFY2(form->ToolButton17->Down() == shown.right, where);
        QVERIFY2(form->Left1->isChecked() == shown.left, where);
        QVERIFY2(form->Center1->isChecked() == shown.centre, where);
        QVERIFY2(form->Right1->isChecked() == shown.right, where);
    }
}

void TestRefresher::selectionChangePressesOnlyTheMatchingAlignment()
{
    setParagraphs({taCenter, taRightJustify});
    edit()->setSelStart(1);
    tick();
    QVERIFY(form->ToolButton16->Down());

    // Moving the caret presses the matching button without releasing the earlier one, so two are
    // down for a while; the tick releases the other.
    edit()->setSelStart(edit()->document()->lastBlock().position() + 1);
    QVERIFY(form->ToolButton17->Down());
    QVERIFY(form->ToolButton16->Down()); // until the next tick
    tick();
    QVERIFY(!form->ToolButton16->Down());
    QVERIFY(form->ToolButton17->Down());
}

// Bold, italic and underline follow at the selection change, strike-out only at the tick.
void TestRefresher::styleButtons()
{
    edit()->setPlainText(QStringLiteral("styled plain"));
    select(0, 6);
    edit()->SelAttributes()->setStyle(fsBold | fsItalic | fsUnderline | fsStrikeOut);
    // Puts the caret inside the styled word; no tick has run yet when the first four buttons are
    // checked.
    edit()->setSelStart(2);
    QVERIFY(form->ToolButton12->Down());
    QVERIFY(form->ToolButton13->Down());
    QVERIFY(form->ToolButton14->Down());
    QVERIFY(!form->ToolButton19->Down());
    tick();
    QVERIFY(form->ToolButton19->Down());

    // The same order in the other direction: inside "plain" the three are released at once, and
    // strike-out stays down until the tick.
    edit()->setSelStart(9);
    QVERIFY(!form->ToolButton12->Down());
    QVERIFY(!form->ToolButton13->Down());
    QVERIFY(!form->ToolButton14->Down());
    QVERIFY(form->ToolButton19->Down());
    tick();
    QVERIFY(!form->ToolButton19->Down());
}

// One of the sixteen colours ticks its item; any other colour, the automatic one included,
// leaves the tick where it was.
void TestRefresher::colourCheck()
{
    edit()->setPlainText(QStringLiteral("red auto navy odd"));
    // The words start at 0, 4, 9 and 14. Three characters of each are coloured, and the carets
    // below, at 1, 5, 10 and 15, lie one character inside.
    const struct
    {
        int start;
        TColor colour;
    } words[] = {{0, clRed}, {4, clWindowText}, {9, clNavy}, {14, TColor(0x00123456)}};
    for (const auto &word : words) {
        select(word.start, word.start + 3);
        edit()->SelAttributes()->setColor(word.colour);
    }

    // Order matters: the caret at 5 must find the tick on red from the step before, and the one at
    // 15 must find it on navy.
    const struct
    {
        int caret;
        TMenuItem *checked;
    } steps[] = {{1, form->Red1}, {5, form->Red1}, {10, form->Navy1}, {15, form->Navy1}};
    for (const auto &step : steps) {
        edit()->setSelStart(step.caret);
        tick();
        const QList<QAction *> items = form->PopupMenu2->actions();
        // Going through all items also shows that red loses its tick when navy gets one.
        for (QAction *item : items)
            QVERIFY2(item->isChecked() == (item == step.checked),
                     qPrintable(QStringLiteral("caret %1, %2").arg(step.caret).arg(item->text())));
    }
}

void TestRefresher::rowAndColumn_data()
{
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("rowText");
    QTest::addColumn<QString>("columnText");
    // "ab\ncdef\ng": paragraphs start at 0, 3 and 8.
    QTest::newRow("start") << 0 << 0 << "Row:1"
                           << "Col:1";
    // Offset 7 is behind the last letter of the row that starts at 3: 7 - 3 + 1 = 5. In the same
    // way 9 - 8 + 1 = 2, and both drags below have their front end at 4, giving 4 - 3 + 1 = 2.
    QTest::newRow("end of a line") << 7 << 7 << "Row:2"
                                   << "Col:5";
    QTest::newRow("last line") << 9 << 9 << "Row:3"
                               << "Col:2";
    QTest::newRow("dragged left to right") << 4 << 9 << "Row:2"
                                           << "Col:2";
    QTest::newRow("dragged right to left") << 9 << 4 << "Row:2"
                                           << "Col:2";
}

// Row and column of the selection's start, counted from 1, whichever end the caret is at.
void TestRefresher::rowAndColumn()
{
    QFETCH(int, anchor);
    QFETCH(int, position);
    QFETCH(QString, rowText);
    QFETCH(QString, columnText);
    edit()->setPlainText(QStringLiteral("ab\ncdef\ng"));
    select(5, 6); // away from every row's first place, so that the panels must change
    select(anchor, position);
    // No tick is made: the panels follow the selection change by itself.
    QCOMPARE(row(), rowText);
    QCOMPARE(column(), columnText);
}

// With word wrap on, a wrapped paragraph counts as several rows and the column counts from the
// start of the display line.
void TestRefresher::rowAndColumnOnAWrappedLine()
{
    edit()->setWordWrap(true);
    edit()->setPlainText(QStringLiteral("first\n") +
                         QStringLiteral("word ").repeated(200).trimmed());
    // Called for its side effect, the result is not used: Qt lays text out lazily, and asking for
    // the last block's rectangle makes it lay out up to there. The line count read below depends
    // on that.
    edit()->document()->documentLayout()->blockBoundingRect(edit()->document()->lastBlock());
    const QTextBlock wrapped = edit()->document()->lastBlock();
    QVERIFY(wrapped.layout()->lineCount() > 2);
    // textStart counts from the start of the block, so the block's position is added.
    const int secondLine = wrapped.position() + wrapped.layout()->lineAt(1).textStart();

    select(secondLine + 3, secondLine + 8);
    // "first" is row 1 and the paragraph's first display line row 2, so its second line is row 3;
    // three characters in gives column 4.
    QCOMPARE(row(), QStringLiteral("Row:3"));
    QCOMPARE(column(), QStringLiteral("Col:4"));
}

void TestRefresher::fontBoxesAndBullet()
{
    edit()->setPlainText(QStringLiteral("small\nbullet"));
    select(0, 5);
    QTextCharFormat format;
    // The box is expected to show 10 for this, the half point dropped.
    format.setFontPointSize(10.5);
    format.setFontFamilies({QStringLiteral("DejaVu Serif")});
    edit()->textCursor().mergeCharFormat(format);
    edit()->setSelStart(edit()->document()->lastBlock().position());
    edit()->Paragraph()->setNumbering(1);
    // One more move after the bullet is set, so that a selection change finds it there.
    edit()->setSelStart(edit()->document()->lastBlock().position() + 1);
    QVERIFY(form->ToolButton25->Down());

    edit()->setSelStart(2);
    QCOMPARE(form->FlatComboBox2->currentText(), QStringLiteral("10"));
    QCOMPARE(form->FlatComboBox1->currentText(), QStringLiteral("DejaVu Serif"));
    QVERIFY(!form->ToolButton25->Down());
}

// A tick that finds everything as it was sends no change to any menu item or panel.
void TestRefresher::unchangedTickWritesNothing()
{
    edit()->setPlainText(QStringLiteral("some text"));
    select(2, 6);
    edit()->SelAttributes()->setColor(clTeal);
    QGuiApplication::clipboard()->setText(QStringLiteral("x"));
    // This tick may still change things; the spies are made after it and so count just what the
    // next two do.
    tick();

    // Held by shared_ptr because a QSignalSpy cannot be copied, which a QList needs of its
    // elements.
    QList<std::shared_ptr<QSignalSpy>> spies;
    for (QMenu *menu : {form->Edit1, form->Align1, form->PopupMenu1, form->PopupMenu2}) {
        const QList<QAction *> actions = menu->actions();
        for (QAction *action : actions)
            spies << std::make_shared<QSignalSpy>(action, &QAction::changed);
    }
    const int repaints = form->ALStatusBar1->panelRepaints();
    tick();
    tick();
    for (const auto &spy : spies)
        QCOMPARE(spy->count(), 0);
    QCOMPARE(form->ALStatusBar1->panelRepaints(), repaints);
}

QTEST_MAIN(TestRefresher)
#include "tst_refresher.moc"
