#include "editor/form1.h"
#include "platform/dialogs/finddialog.h"
#include "platform/dialogs/messagedlg.h"
#include "platform/richedit/richedit.h"
#include "platform/widgets/forms.h"
#include "platform/widgets/menus.h"
#include "tests/editor/firststart.h"
#include "tests/support/dialogscript.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using namespace platform;

// Initialised by position: Switches{true} is whole word, Switches{false, true} is match case.
// Q_DECLARE_METATYPE lets it be a column in a data table.
struct Switches
{
    bool wholeWord = false;
    bool matchCase = false;
    bool up = false;
};
Q_DECLARE_METATYPE(Switches)

class TestFind : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    // Has to come first: a hit enables Find Next, which then stays enabled for the tests that
    // follow.
    void findNextDoesNothingBeforeTheFirstHit();
    void dialogSearchesForwardFromTheSelection_data();
    void dialogSearchesForwardFromTheSelection();
    void findNextWalksToTheEndThenReportsTheMiss();
    void findNextUsesTheDialogsCurrentTextAndSwitches();
    void dialogKeepsItsTextAndSwitches();

private:
    void setDocument(const QString &text, int selStart, int selLength = 0);
    void findFromDialog(const QString &text, Switches switches = {});
    void pressF3();
    QPushButton *button(const QString &caption) const;
    QCheckBox *checkBox(const QString &caption) const;
    QLineEdit *findWhat() const { return Form1->FindDialog1->findChild<QLineEdit *>(); }
    TRxRichEdit *edit() const { return Form1->RichEdit1; }

    QTemporaryDir m_dir;
};

void TestFind::initTestCase()
{
    createOnFirstStart(m_dir);
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
}

void TestFind::cleanupTestCase()
{
    DialogScript script; // anything the close asks is answered by default
    DestroyForm(Form1);
}

// The start is set before the length, which counts from it. The focus goes to the editor because
// the shortcuts are sent there.
void TestFind::setDocument(const QString &text, int selStart, int selLength)
{
    edit()->setPlainText(text);
    edit()->setSelStart(selStart);
    edit()->setSelLength(selLength);
    edit()->setFocus();
}

// As a person would: Ctrl+F, type the text, set the switches, press Find Next.
void TestFind::findFromDialog(const QString &text, Switches switches)
{
    QTest::keyClick(edit(), Qt::Key_F, Qt::ControlModifier);
    QVERIFY(Form1->FindDialog1->isVisible());
    // The dialog keeps its last search, so the old text is selected to be typed over, and a check
    // box is clicked just when its state differs, as a click toggles it.
    findWhat()->selectAll();
    QTest::keyClicks(findWhat(), text);
    for (auto [box, on] :
         {std::pair{checkBox(QStringLiteral("Match &whole word only")), switches.wholeWord},
          std::pair{checkBox(QStringLiteral("Match &case")), switches.matchCase}})
        if (box->isChecked() != on)
            QTest::mouseClick(box, Qt::LeftButton);
    const auto radios = Form1->FindDialog1->findChildren<QRadioButton *>();
    for (QRadioButton *radio : radios)
        if (radio->text() == (switches.up ? QStringLiteral("&Up") : QStringLiteral("&Down")))
            QTest::mouseClick(radio, Qt::LeftButton);
    QTest::mouseClick(button(QStringLiteral("&Find Next")), Qt::LeftButton);
}

void TestFind::pressF3()
{
    QTest::keyClick(edit(), Qt::Key_F3);
}

// Looks a button up by its exact caption, including the & of the shortcut letter. A missing one
// ends the program through qFatal(), so callers need no null check.
QPushButton *TestFind::button(const QString &caption) const
{
    for (QPushButton *b : Form1->FindDialog1->findChildren<QPushButton *>())
        if (b->text() == caption)
            return b;
    qFatal("no button %s", qPrintable(caption));
}

QCheckBox *TestFind::checkBox(const QString &caption) const
{
    for (QCheckBox *b : Form1->FindDialog1->findChildren<QCheckBox *>())
        if (b->text() == caption)
            return b;
    qFatal("no check box %s", qPrintable(caption));
}

void TestFind::findNextDoesNothingBeforeTheFirstHit()
{
    QVERIFY(!Form1->Findnext1->isEnabled());
    // Gives a search something to find at 0, so an empty selection afterwards means that neither
    // F3 nor the menu item ran one.
    Form1->FindDialog1->setFindText(QStringLiteral("abc"));
    setDocument(QStringLiteral("abc abc"), 0);
    DialogScript script;
    pressF3();
    Form1->Findnext1->Click();
    QVERIFY(script.shown().isEmpty());
    QCOMPARE(edit()->SelStart(), 0);
    QCOMPARE(edit()->SelLength(), 0);
}

void TestFind::dialogSearchesForwardFromTheSelection_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Switches>("switches");
    QTest::addColumn<int>("found"); // -1: the miss

    QTest::newRow("caret at the end") << "abc abc" << 7 << 0 << "abc" << Switches{} << -1;
    QTest::newRow("only before the caret") << "abc xyz" << 4 << 0 << "abc" << Switches{} << -1;
    // "abc" stands at 0, 4 and 8. The selection covers 0 to 4, so the search starts at 5 and
    // passes over the hit at 4.
    QTest::newRow("from the selection's end")
        << "abc abc abc" << 0 << 5 << "abc" << Switches{} << 8;
    QTest::newRow("overlapping") << "aaa" << 0 << 0 << "aa" << Switches{} << 0;
    // Up is switched on, yet from 2 the hit is the one at 4 and not the one at 0.
    QTest::newRow("direction up still forward")
        << "abc abc" << 2 << 0 << "abc" << Switches{false, false, true} << 4;
    QTest::newRow("case off finds a capital") << "Word" << 0 << 0 << "word" << Switches{} << 0;
    QTest::newRow("case on does not") << "Word" << 0 << 0 << "word" << Switches{false, true} << -1;
    QTest::newRow("inside a longer word") << "swordfish" << 0 << 0 << "word" << Switches{} << 1;
    QTest::newRow("whole word not inside a longer word")
        << "swordfish" << 0 << 0 << "word" << Switches{true} << -1;
    QTest::newRow("whole word standing alone")
        << "swords sword" << 0 << 0 << "sword" << Switches{true} << 7;
}

void TestFind::dialogSearchesForwardFromTheSelection()
{
    QFETCH(QString, document);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, text);
    QFETCH(Switches, switches);
    QFETCH(int, found);
    setDocument(document, selStart, selLength);

    DialogScript script;
    if (found < 0)
        script.answer(mrOk);
    findFromDialog(text, switches);

    // A hit closes the dialog and enables Find Next. A miss shows one error box and leaves the
    // selection, the dialog and its text as they were.
    if (found >= 0) {
        QVERIFY(script.shown().isEmpty());
        QCOMPARE(edit()->SelStart(), found);
        QCOMPARE(edit()->SelLength(), text.size());
        QVERIFY(!Form1->FindDialog1->isVisible());
        QVERIFY(Form1->Findnext1->isEnabled());
    } else {
        QCOMPARE(script.shown().size(), 1);
        QCOMPARE(script.last().type, QStringLiteral("Error"));
        QCOMPARE(script.last().text, QStringLiteral("Cannot find ") + text);
        QCOMPARE(script.last().buttons, QStringList{"OK"});
        QCOMPARE(edit()->SelStart(), selStart);
        QCOMPARE(edit()->SelLength(), selLength);
        QVERIFY(Form1->FindDialog1->isVisible());
        QCOMPARE(findWhat()->text(), text);
        // The window is shared, so the dialog that a miss leaves open is closed before the next
        // row.
        Form1->FindDialog1->CloseDialog();
    }
}

void TestFind::findNextWalksToTheEndThenReportsTheMiss()
{
    setDocument(QStringLiteral("x.x.x"), 0);
    findFromDialog(QStringLiteral("x"));
    QCOMPARE(edit()->SelStart(), 0);
    DialogScript script;
    pressF3();
    QCOMPARE(edit()->SelStart(), 2);
    pressF3();
    QCOMPARE(edit()->SelStart(), 4);
    QVERIFY(script.shown().isEmpty());
    QVERIFY(!Form1->FindDialog1->isVisible());

    // The search does not start again from the top: after the hit at 4 it misses. Find Next
    // reports this as Information, whereas a miss from the dialog is an Error.
    script.answer(mrOk);
    pressF3();
    QCOMPARE(script.shown().size(), 1);
    QCOMPARE(script.last().type, QStringLiteral("Information"));
    QCOMPARE(script.last().text, QStringLiteral("Cannot find x"));
    QCOMPARE(script.last().buttons, QStringList{"OK"});
    QCOMPARE(edit()->SelStart(), 4);
    QCOMPARE(edit()->SelLength(), 1);

    // The overlapping case goes on after the occurrence it selected.
    setDocument(QStringLiteral("aaa"), 0);
    findFromDialog(QStringLiteral("aa"));
    script.answer(mrOk);
    // The selection covers 0 and 1, so the search starts at 2, where a single "a" is left.
    pressF3();
    QCOMPARE(script.last().text, QStringLiteral("Cannot find aa"));
    QCOMPARE(edit()->SelStart(), 0);
    QCOMPARE(edit()->SelLength(), 2);

    // An empty find text is never found.
    findWhat()->clear();
    script.answer(mrOk);
    pressF3();
    QCOMPARE(script.last().text, QStringLiteral("Cannot find "));
    QVERIFY(Form1->Findnext1->isEnabled());
}

void TestFind::findNextUsesTheDialogsCurrentTextAndSwitches()
{
    setDocument(QStringLiteral("Word word WORD swordfish word"), 0);
    // The words start at 0, 5, 10, 15 and 25. With match case on, "word" passes over "Word" at 0
    // and is found at 5.
    findFromDialog(QStringLiteral("word"), Switches{false, true});
    QCOMPARE(edit()->SelStart(), 5);

    edit()->setSelStart(0);
    findFromDialog(QStringLiteral("WORD"), Switches{true, false});
    QCOMPARE(edit()->SelStart(), 0);
    pressF3();
    QCOMPARE(edit()->SelStart(), 5); // match case off now
    pressF3();
    QCOMPARE(edit()->SelStart(), 10);
    pressF3();
    QCOMPARE(edit()->SelStart(), 25); // whole word on now: not inside "swordfish"

    // A selection made by hand: the search starts at its end.
    edit()->setSelStart(1);
    // Two steps from 1 select positions 1 and 2, so the search starts at 3 and finds the word at
    // 5.
    QTest::keyClick(edit(), Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(edit(), Qt::Key_Right, Qt::ShiftModifier);
    pressF3();
    QCOMPARE(edit()->SelStart(), 5);
    QCOMPARE(edit()->SelLength(), 4);
}

void TestFind::dialogKeepsItsTextAndSwitches()
{
    Form1->Find1->Click();
    TFindDialog *dialog = Form1->FindDialog1;
    QVERIFY(dialog->isVisible());
    findWhat()->clear();
    QVERIFY(!button(QStringLiteral("&Find Next"))->isEnabled());

    // The field takes 255 characters at most, so the last 45 keys have no effect.
    QTest::keyClicks(findWhat(), QString(300, u'q'));
    QCOMPARE(dialog->FindText(), QString(255, u'q'));
    // A click toggles, and the last search of the test before left match case off, so this turns
    // it on.
    QTest::mouseClick(checkBox(QStringLiteral("Match &case")), Qt::LeftButton);
    QVERIFY(button(QStringLiteral("&Find Next"))->isEnabled());

    // Cancel hides the dialog without taking back what was entered, as the second opening shows.
    QTest::mouseClick(button(QStringLiteral("Cancel")), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    Form1->Find1->Click();
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->FindText(), QString(255, u'q'));
    QVERIFY(dialog->Options() & frMatchCase);
    dialog->CloseDialog();
}

QTEST_MAIN(TestFind)
#include "tst_find.moc"
