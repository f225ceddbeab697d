#include "help/helptext.h"
#include "help/helpwindow.h"
#include "help/maker.h"
#include "platform/widgets/maillabel.h"
#include "platform/widgets/pagecontrol.h"

#include <QAbstractTextDocumentLayout>
#include <QDesktopServices>
#include <QEnterEvent>
#include <QImageReader>
#include <QLabel>
#include <QMovie>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <QUrl>

class TestHelpWindow : public QObject
{
    Q_OBJECT

public Q_SLOTS:
    // QDesktopServices calls this by name, so it must stay a slot that takes a single QUrl.
    void openUrl(const QUrl &url) { m_opened.append(url); }

private Q_SLOTS:
    void init();
    void cleanup();
    void helpTextLines_data();
    void helpTextLines();
    void helpTextIsReadOnly();
    void helpTextShowsAsParagraphsAtThePagesWidth();
    void repaintBringsBackTheAskedForPage();
    void mailLabelHandsTheAddressToTheMailProgram();
    void mailLabelUnderlinesUnderTheMouse();
    void keys();
    void animationPlaysItsFramesInALoop();

private:
    static QString line(int number) { return HelpText().split(u'\n').value(number - 1); }
    QStringList shownParagraphs() const { return TheHelp->Memo1->toPlainText().split(u'\n'); }
    QList<QUrl> m_opened;
};

void TestHelpWindow::init()
{
    ShowAboutPage = false;
    TheHelp = new TTheHelp;
}

void TestHelpWindow::cleanup()
{
    delete TheHelp;
    TheHelp = nullptr;
}

void TestHelpWindow::helpTextLines_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");

    QTest::newRow("empty first") << 1 << QString();
    // Blanks count in these rows, leading and trailing ones alike, because whole lines are
    // compared. The row of slashes is 27 pairs plus one, 55 characters.
    QTest::newRow("title") << 2 << QString(34, u' ') + "--= MIVRA =--";
    QTest::newRow("blanks") << 3 << QString(30, u' ');
    QTest::newRow("maker") << 4 << QString(19, u' ') + "programmed by " + Maker().toUpper();
    QTest::newRow("contents") << 7 << "CONTENTS:";
    QTest::newRow("trailing blank") << 45 << "- edit .rtf and .txt files ";
    QTest::newRow("first hyphens") << 60 << QString(84, u'-');
    QTest::newRow("second hyphens") << 65 << QString(84, u'-');
    QTest::newRow("contacts") << 82 << "7. CONTACTS";
    QTest::newRow("mail") << 84 << " You can send me an e-mail at " + MakerMail() + " ";
    QTest::newRow("download") << 86 << "  " + Homepage();
    QTest::newRow("slashes") << 87 << QString("/\\").repeated(27) + "/";
    QTest::newRow("empty last") << 91 << QString();
}

void TestHelpWindow::helpTextLines()
{
    QCOMPARE(HelpText().split(u'\n').size(), 91);
    QFETCH(int, number);
    QTEST(line(number), "text");
}

void TestHelpWindow::helpTextIsReadOnly()
{
    TheHelp->show();
    TheHelp->Memo1->setFocus();
    const QString before = TheHelp->Memo1->toPlainText();
    QTest::keyClicks(TheHelp->Memo1, QStringLiteral("xyz"));
    QCOMPARE(TheHelp->Memo1->toPlainText(), before);
    const QString shown = TheHelp->Memo1->toPlainText();
    QTest::keyClick(TheHelp->Memo1, Qt::Key_Delete);
    QCOMPARE(TheHelp->Memo1->toPlainText(), shown);
    QVERIFY(TheHelp->Memo1->textInteractionFlags() & Qt::TextSelectableByMouse);
}

// Lines that go on with a sentence join it, so the text wraps at the page's width without
// orphan words; headings, list items and questions keep their lines, and the separators are
// as wide as the page, each on one line.
void TestHelpWindow::helpTextShowsAsParagraphsAtThePagesWidth()
{
    TheHelp->show();
    QVERIFY(QTest::qWaitForWindowExposed(TheHelp));
    const QStringList paragraphs = shownParagraphs();
    const QStringList kept = {
        QStringLiteral(" This is the first released version of Mivra, so it may still have some "
                       "bugs. If you find any, please report them to me by e-mail. To learn "
                       "more about me, have a look at the 'About me' tab."),
        QStringLiteral("1. INTRODUCTION"),
        QStringLiteral("- use the clipboard"),
        QStringLiteral("Q: I have problems uninstalling Mivra. Can I remove it by hand?"),
        QStringLiteral("A: Yes, you can. Follow these steps:"),
        QStringLiteral("      editor ~/.config/mivra/registry.reg"),
        " You can send me an e-mail at " + MakerMail() + " ",
        "  " + Homepage(),
        QString(34, u' ') + "--= MIVRA =--"};
    for (const QString &expected : kept)
        QVERIFY2(paragraphs.contains(expected), qPrintable(expected));

    QTextDocument *document = TheHelp->Memo1->document();
    const qreal width = TheHelp->Memo1->viewport()->width() - 2 * document->documentMargin();
    int separators = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (!block.text().startsWith(QStringLiteral("---")))
            continue;
        ++separators;
        document->documentLayout()->blockBoundingRect(block); // lays the block out
        QCOMPARE(block.layout()->lineCount(), 1);
        QVERIFY(block.layout()->lineAt(0).naturalTextWidth() > width * 0.9);
    }
    QCOMPARE(separators, 2);
}

void TestHelpWindow::repaintBringsBackTheAskedForPage()
{
    // Setting the flag after construction is early enough, since it takes effect at the first
    // paint.
    ShowAboutPage = true;
    TheHelp->show();
    QVERIFY(QTest::qWaitForWindowExposed(TheHelp));
    QTRY_COMPARE(TheHelp->vgPageControl1->currentWidget(), TheHelp->TabSheet2);

    // Clicking a tab repaints the page control, not the window's own surface.
    QTabBar *tabs = TheHelp->vgPageControl1->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    // Delivers paint events still waiting from the click, so a repaint of the window's own surface
    // would already have turned the page back.
    QCoreApplication::processEvents();
    QCOMPARE(TheHelp->vgPageControl1->currentWidget(), TheHelp->TabSheet1);

    // The strip below the pages uncovered again: the asked-for page comes back.
    TheHelp->repaint(0, 265, 305, 37);
    QCOMPARE(TheHelp->vgPageControl1->currentWidget(), TheHelp->TabSheet2);
}

void TestHelpWindow::mailLabelHandsTheAddressToTheMailProgram()
{
    // Catches mailto links so that no mail program starts. The handler is removed before the
    // checks, because a failing check would leave it registered.
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), this, "openUrl");
    m_opened.clear();
    QTest::mouseDClick(TheHelp->EmailLabel1, Qt::LeftButton);
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));

    QCOMPARE(m_opened.size(), 1);
    QCOMPARE(m_opened.first().scheme(), QStringLiteral("mailto"));
    QCOMPARE(m_opened.first().path(), MakerMail());
    QCOMPARE(TheHelp->EmailLabel1->text(), MakerMail());
}

void TestHelpWindow::mailLabelUnderlinesUnderTheMouse()
{
    platform::TBFC_EmailLabel *mail = TheHelp->EmailLabel1;
    QCOMPARE(mail->cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(!mail->font().underline());
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(mail, &enter);
    QVERIFY(mail->font().underline());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(mail, &leave);
    QVERIFY(!mail->font().underline());

    // Closed with Enter while the mouse is over the link: no leave comes, the underline goes.
    ShowAboutPage = true;
    TheHelp->show();
    QVERIFY(QTest::qWaitForWindowExposed(TheHelp));
    QTRY_VERIFY(mail->isVisible());
    QCoreApplication::sendEvent(mail, &enter);
    QVERIFY(mail->font().underline());
    QTest::keyClick(TheHelp->Button1, Qt::Key_Return);
    QVERIFY(!TheHelp->isVisible());
    QVERIFY(!mail->font().underline());
}

void TestHelpWindow::keys()
{
    bool buttonHadFocus = false, openAfterEsc = false, openAfterEnterInText = false;
    // Queued before exec(), this runs inside the dialog's loop. Results go into variables because
    // a failing check in here would just leave the lambda, with the dialog still open.
    QTimer::singleShot(0, TheHelp, [&] {
        buttonHadFocus = TheHelp->focusWidget() == TheHelp->Button1;
        QTest::keyClick(TheHelp->Button1, Qt::Key_Escape);
        openAfterEsc = TheHelp->isVisible();
        TheHelp->Memo1->setFocus();
        QTest::keyClick(TheHelp->Memo1, Qt::Key_Return);
        openAfterEnterInText = TheHelp->isVisible();
        QTest::keyClick(TheHelp->vgPageControl1->tabBar(), Qt::Key_Return);
        // If Return on the tab bar did not close the window, this ends it with 0, so the
        // comparison with 1 fails instead of exec() blocking.
        if (TheHelp->isVisible())
            TheHelp->done(0);
    });
    const int result = TheHelp->exec();
    QVERIFY(buttonHadFocus);
    QVERIFY(openAfterEsc);
    QVERIFY(openAfterEnterInText);
    QCOMPARE(result, 1);
}

void TestHelpWindow::animationPlaysItsFramesInALoop()
{
    const QMovie *movie = TheHelp->RxGIFAnimator1->movie();
    QVERIFY(movie->isValid());
    // The animation runs from construction on, without the window being shown.
    QCOMPARE(movie->state(), QMovie::Running);

    // A separate reader steps through the same file, so the delays can be added up without playing
    // the animation in real time.
    QImageReader reader(movie->fileName());
    QCOMPARE(reader.size(), QSize(51, 45));
    QCOMPARE(reader.imageCount(), 82);
    QCOMPARE(reader.loopCount(), -1); // endlessly
    int cycle = 0;
    // read() gives a null image after the last frame, which ends the loop.
    for (QImage frame = reader.read(); !frame.isNull(); frame = reader.read()) {
        QVERIFY2(reader.nextImageDelay() >= 150 && reader.nextImageDelay() <= 2000,
                 qPrintable(QString::number(reader.nextImageDelay())));
        cycle += reader.nextImageDelay();
    }
    // One cycle lasts 25600 ms, or 25.6 seconds, about 312 ms for each of the 82 frames on
    // average.
    QCOMPARE(cycle, 25600);
}

QTEST_MAIN(TestHelpWindow)
#include "tst_helpwindow.moc"
