#include "editor/form1.h"
#include "platform/richedit/richedit.h"
#include "platform/widgets/menus.h"
#include "platform/widgets/toolbar.h"
#include "tests/editor/quietwindow.h"
#include "tests/support/files.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <memory>

using namespace platform;

class TestParaFormat : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup() { form.reset(); }

    void alignmentFromEachControl_data();
    void alignmentFromEachControl();
    void bulletOffsets_data();
    void bulletOffsets();
    void numberedParagraphBecomesBulleted();
    void mixedSelectionFollowsItsFirstParagraph();
    void selectionEndingAtAParagraphStart_data();
    void selectionEndingAtAParagraphStart();

private:
    TRxRichEdit *edit() const { return form->RichEdit1; }
    void load(const QByteArray &rtf);
    TRxParaAttributes *paragraph(int index);
    void selectParagraphs(int first, int last);
    void clickBullet() { QTest::mouseClick(form->ToolButton25, Qt::LeftButton); }

    // Lives as long as the test object, so every load writes over the same paragraphs.rtf, and the
    // folder goes away at the end of the run.
    QTemporaryDir m_dir;
    std::unique_ptr<TForm1> form;
};

void TestParaFormat::init()
{
    form = makeQuietWindow();
    edit()->setPlainText(QStringLiteral("one\ntwo\nthree\nfour"));
}

void TestParaFormat::load(const QByteArray &rtf)
{
    const QString path = m_dir.filePath(QStringLiteral("paragraphs.rtf"));
    writeFile(path, rtf);
    edit()->Lines()->LoadFromFile(path);
}

// Puts the caret in the paragraph and reports its attributes.
TRxParaAttributes *TestParaFormat::paragraph(int index)
{
    edit()->setSelStart(edit()->document()->findBlockByNumber(index).position());
    return edit()->Paragraph();
}

// A selection from inside the first paragraph to inside the last.
void TestParaFormat::selectParagraphs(int first, int last)
{
    // One character in at both ends, so the outer paragraphs are only partly selected. For
    // paragraphs 0 to 2 of the text from init, which start at 0, 4 and 8, this selects from 1 to
    // 9: "ne", all of "two" and the "t" of "three". The last paragraph must hold at least one
    // character.
    const int start = edit()->document()->findBlockByNumber(first).position() + 1;
    const int end = edit()->document()->findBlockByNumber(last).position() + 1;
    edit()->setSelStart(start);
    edit()->setSelLength(end - start);
}

void TestParaFormat::alignmentFromEachControl_data()
{
    // Controls are named by string because the data function runs before init, when the window for
    // the row does not exist yet.
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("alignment");
    QTest::newRow("left button") << "ToolButton15" << int(taLeftJustify);
    QTest::newRow("centre button") << "ToolButton16" << int(taCenter);
    QTest::newRow("right button") << "ToolButton17" << int(taRightJustify);
    QTest::newRow("Left item") << "Left1" << int(taLeftJustify);
    QTest::newRow("Center item") << "Center1" << int(taCenter);
    QTest::newRow("Right item") << "Right1" << int(taRightJustify);
}

// From justified paragraphs, the three the selection touches take the control's alignment;
// the fourth keeps its own, and the command leaves the buttons' pressed states alone.
void TestParaFormat::alignmentFromEachControl()
{
    QFETCH(QString, control);
    QFETCH(int, alignment);
    edit()->SelectAll();
    // Justified differs from all three alignments under test, so the left rows have to change
    // something too.
    edit()->Paragraph()->setAlignment(taJustify);
    selectParagraphs(0, 2);

    const std::map<QString, TToolButton *> buttons = {{"ToolButton15", form->ToolButton15},
                                                      {"ToolButton16", form->ToolButton16},
                                                      {"ToolButton17", form->ToolButton17}};
    const std::map<QString, TMenuItem *> items = {
        {"Left1", form->Left1}, {"Center1", form->Center1}, {"Right1", form->Right1}};
    std::map<QString, bool> down;
    for (const auto &[name, button] : buttons)
        down[name] = button->Down();
    if (buttons.count(control))
        QTest::mouseClick(buttons.at(control), Qt::LeftButton);
    else
        items.at(control)->trigger();
    for (const auto &[name, button] : buttons)
        QCOMPARE(button->Down(), down.at(name));

    for (int index : {0, 1, 2})
        QCOMPARE(paragraph(index)->Alignment(), alignment);
    QCOMPARE(paragraph(3)->Alignment(), int(taJustify));
}

void TestParaFormat::bulletOffsets_data()
{
    QTest::addColumn<int>("twips"); // the plain paragraph's hanging indent
    QTest::addColumn<int>("bulleted");
    QTest::newRow("none") << 0 << 10;
    QTest::newRow("15 points") << 300 << 15;
    // 199 / 20 is 9 in whole points, below the minimum, so 10 is expected; 300 / 20 is 15 and
    // stays.
    QTest::newRow("199 twentieths") << 199 << 10;
}

// Setting the bullet raises an offset below 10 points to 10; removing it leaves 0, so that
// setting it again gives 10.
void TestParaFormat::bulletOffsets()
{
    QFETCH(int, twips);
    QFETCH(int, bulleted);
    // A single arg fills both places of %1: 300 gives \li300\fi-300, a left indent with the first
    // line pulled back by the same amount.
    load(QStringLiteral("{\\rtf1\\ansi\\pard\\li%1\\fi-%1 text\\par}").arg(twips).toLatin1());
    edit()->setSelStart(1);
    QCOMPARE(edit()->Paragraph()->Offset(), twips / 20);

    clickBullet();
    QCOMPARE(edit()->Paragraph()->Numbering(), 1);
    QCOMPARE(edit()->Paragraph()->Offset(), bulleted);
    QVERIFY(form->ToolButton25->Down());

    clickBullet();
    QCOMPARE(edit()->Paragraph()->Numbering(), 0);
    QCOMPARE(edit()->Paragraph()->Offset(), 0);
    QVERIFY(!form->ToolButton25->Down());

    // In the 15 point row this shows that the earlier offset is not remembered: 10 comes back, not
    // 15.
    clickBullet();
    QCOMPARE(edit()->Paragraph()->Offset(), 10);
}

void TestParaFormat::numberedParagraphBecomesBulleted()
{
    load("{\\rtf1\\ansi{\\*\\pn\\pnlvlbody\\pndec\\pnindent360}\\fi-360\\li360 first\\par}");
    edit()->setSelStart(1);
    // 0 is plain and 1 a bullet, so 2 or more means that the file was read as a numbered list.
    QVERIFY(edit()->Paragraph()->Numbering() >= 2);
    clickBullet();
    QCOMPARE(edit()->Paragraph()->Numbering(), 1);
    // 360 twips are 360 / 20 = 18 points, above 10, so the click keeps them.
    QCOMPARE(edit()->Paragraph()->Offset(), 18);
    QVERIFY(form->ToolButton25->Down());
}

void TestParaFormat::mixedSelectionFollowsItsFirstParagraph()
{
    // First bulleted, the rest plain: every bullet goes, every offset becomes 0.
    paragraph(0)->setNumbering(1);
    paragraph(2)->setOffset(20);
    selectParagraphs(0, 2);
    clickBullet();
    for (int index : {0, 1, 2}) {
        QCOMPARE(paragraph(index)->Numbering(), 0);
        QCOMPARE(paragraph(index)->Offset(), 0);
    }

    // First plain with a small offset, another bulleted with a wide one: all become bulleted
    // with 10 points, the wide one too; the paragraph outside the selection is untouched.
    paragraph(1)->setNumbering(1);
    // A minimum applied to each paragraph by itself would keep this 20; the 10 expected below
    // comes from the first paragraph, whose offset the first half of the case left at 0.
    paragraph(1)->setOffset(20);
    selectParagraphs(0, 2);
    clickBullet();
    for (int index : {0, 1, 2}) {
        QCOMPARE(paragraph(index)->Numbering(), 1);
        QCOMPARE(paragraph(index)->Offset(), 10);
    }
    QCOMPARE(paragraph(3)->Numbering(), 0);
}

void TestParaFormat::selectionEndingAtAParagraphStart_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("end");     // where the selection from the text's start ends
    QTest::addColumn<bool>("second"); // whether the second paragraph takes the command
    for (const char *command : {"bullet", "centre button", "Center item"}) {
        QTest::addRow("%s, end at the second's start", command) << command << 4 << false;
        QTest::addRow("%s, end inside the second", command) << command << 5 << true;
        QTest::addRow("%s, caret at the second's start", command) << command << -4 << true;
    }
}

// A selection that ends at the very start of a paragraph, as Shift+Down from a line's start
// leaves it, does not reach into that paragraph; an empty one formats the caret's paragraph.
void TestParaFormat::selectionEndingAtAParagraphStart()
{
    QFETCH(QString, command);
    QFETCH(int, end);
    QFETCH(bool, second);
    if (end < 0) {
        edit()->setSelStart(-end);
    } else if (end == 4) {
        edit()->setSelStart(0);
        edit()->setFocus();
        QTest::keyClick(edit(), Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(edit()->SelLength(), 4);
    } else {
        edit()->setSelStart(0);
        edit()->setSelLength(end);
    }

    if (command == "bullet")
        clickBullet();
    else if (command == "centre button")
        QTest::mouseClick(form->ToolButton16, Qt::LeftButton);
    else
        form->Center1->trigger();

    const auto changed = [&](int index) {
        return command == "bullet" ? paragraph(index)->Numbering() == 1
                                   : paragraph(index)->Alignment() == taCenter;
    };
    QCOMPARE(changed(0), end > 0);
    QCOMPARE(changed(1), second);
    QVERIFY(!changed(2));
}

QTEST_MAIN(TestParaFormat)
#include "tst_paraformat.moc"
