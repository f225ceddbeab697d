#include "editor/form1.h"
#include "help/helpwindow.h"
#include "platform/richedit/richedit.h"
#include "platform/widgets/menus.h"
#include "platform/widgets/pagecontrol.h"
#include "tests/support/dialogscript.h"

#include <QTest>

// The main window's Help and About commands open the help window on their own page.
class TestHelpCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void commandOpensItsPage_data();
    void commandOpensItsPage();
};

void TestHelpCommands::initTestCase()
{
    Form1 = new TForm1;
    TheHelp = new TTheHelp;
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
}

void TestHelpCommands::cleanupTestCase()
{
    delete TheHelp;
    delete Form1;
}

void TestHelpCommands::commandOpensItsPage_data()
{
    // The first column picks the command and the second the page left open before it; the four
    // rows cover both commands from both pages.
    QTest::addColumn<bool>("about");
    QTest::addColumn<bool>("lastShownAbout");

    QTest::newRow("F1 after the about page") << false << true;
    QTest::newRow("F1 after the help page") << false << false;
    QTest::newRow("About after the help page") << true << false;
    QTest::newRow("About after the about page") << true << true;
}

void TestHelpCommands::commandOpensItsPage()
{
    QFETCH(bool, about);
    QFETCH(bool, lastShownAbout);
    platform::TvgPageControl *pages = TheHelp->vgPageControl1;
    pages->setCurrentWidget(lastShownAbout ? TheHelp->TabSheet2 : TheHelp->TabSheet1);
    QWidget *const expected = about ? TheHelp->TabSheet2 : TheHelp->TabSheet1;

    QWidget *shown = nullptr;
    DialogScript script;
    script.answer([&](platform::DialogRequest &request) {
        // The page turns when the help window is painted, so it has to be shown and events have to
        // run before the page is read.
        request.dialog->show();
        // The comparison below tells whether the page turned.
        (void)QTest::qWaitFor([&] { return pages->currentWidget() == expected; });
        shown = pages->currentWidget();
        request.dialog->hide();
        return 1;
    });
    if (about)
        Form1->About1->Click();
    else
        QTest::keyClick(Form1->RichEdit1, Qt::Key_F1);

    // An answer still pending would mean that the command opened no dialog.
    QCOMPARE(script.pending(), 0);
    QCOMPARE(script.last().kind, QStringLiteral("help"));
    QCOMPARE(script.last().dialog, TheHelp);
    QCOMPARE(shown, expected);
}

QTEST_MAIN(TestHelpCommands)
#include "tst_helpcommands.moc"
