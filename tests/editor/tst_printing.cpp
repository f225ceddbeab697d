#include "editor/form1.h"
#include "platform/dialogs/messagedlg.h"
#include "platform/printing/printer.h"
#include "platform/richedit/richedit.h"
#include "platform/widgets/forms.h"
#include "platform/widgets/menus.h"
#include "platform/widgets/toolbar.h"
#include "tests/editor/firststart.h"
#include "tests/support/dialogscript.h"
#include "tests/support/pdftext.h"

#include <QFile>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

using namespace platform;

class TestPrinting : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void printsTheLinesAsPlainText_data();
    void printsTheLinesAsPlainText();
    void longLineIsCutAndLongDocumentGoesOnToMorePages();
    void lastEmptyLineIsLeftOut();
    void wrappedLinesFollowTheEditor();
    void formattingIsNotPrinted();
    void dialogOffersSelectionAndCollationButPrintsEverything();
    void cancelPrintsNothing();
    void setupChoiceIsKeptForTheNextJob();
    void textStandsInsideThePageMargins();

private:
    void setDocument(const QString &text);
    // Prints through the print dialog, answered with a PDF file on the current printer.
    void print(const std::function<void(QPrintDialog *)> &choose = {});
    TRxRichEdit *edit() const { return Form1->RichEdit1; }
    int linesPerPage();

    QTemporaryDir m_dir;
    QString m_pdf;
};

void TestPrinting::initTestCase()
{
    createOnFirstStart(m_dir);
    Form1->setWindowState(Qt::WindowNoState); // a first start opens maximized
    // The wrapping case depends on this width: the window has to break a paragraph into more lines
    // than the page does.
    Form1->resize(500, 400);
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
}

void TestPrinting::init()
{
    // Static, so that the names go on across cases and across the calls that cases make
    // themselves: printed1.pdf, printed2.pdf and so on. A job that wrote nothing cannot then be
    // mistaken for an earlier one.
    static int count = 0;
    m_pdf = m_dir.filePath(QStringLiteral("printed%1.pdf").arg(++count));
    // Also undoes the wrap of a case that stopped halfway. A case that wants wrap must turn it on
    // after its last call of init.
    edit()->setWordWrap(false);
}

void TestPrinting::cleanupTestCase()
{
    DialogScript script;
    DestroyForm(Form1);
}

void TestPrinting::setDocument(const QString &text)
{
    edit()->setPlainText(text);
}

void TestPrinting::print(const std::function<void(QPrintDialog *)> &choose)
{
    DialogScript script;
    script.answer([&](DialogRequest &request) {
        auto *dialog = qobject_cast<QPrintDialog *>(request.dialog);
        // Any other dialog is rejected, and the check of the kind below then reports it.
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog->printer()->setOutputFileName(m_pdf);
        if (choose)
            choose(dialog);
        return int(QDialog::Accepted);
    });
    Form1->Print1->Click();
    QCOMPARE(script.shown().size(), 1);
    QCOMPARE(script.last().kind, QStringLiteral("print"));
}

// Measures the first page instead of assuming a number. The 300 lines have to overfill one page
// for the result to be right. It replaces the document and writes m_pdf, so the caller needs init
// before its own job.
int TestPrinting::linesPerPage()
{
    QStringList lines;
    for (int i = 0; i < 300; ++i)
        lines.append(QStringLiteral("L%1").arg(i));
    setDocument(lines.join(u'\n'));
    print();
    return int(readPdf(m_pdf).value(0).lines().size());
}

void TestPrinting::printsTheLinesAsPlainText_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QList<QStringList>>("pages");

    QTest::newRow("empty document: one empty page") << QString() << QList<QStringList>{{}};
    QTest::newRow("empty lines inside")
        << "one\n\n\ntwo" << QList<QStringList>{{"one", "", "", "two"}};
    QTest::newRow("form feed and tabs") << "a\tb\fc" << QList<QStringList>{{"a b"}, {"c"}};
}

void TestPrinting::printsTheLinesAsPlainText()
{
    QFETCH(QString, document);
    QFETCH(QList<QStringList>, pages);
    setDocument(document);
    print();
    QCOMPARE(readPdfLayout(m_pdf), pages);
}

void TestPrinting::longLineIsCutAndLongDocumentGoesOnToMorePages()
{
    // 4000 + 300 characters. The cut at 4096 leaves 96 after the x's, which is "END" 32 times, so
    // a cut at another place changes the tail.
    const QString longLine =
        QStringLiteral("x").repeated(4000) + QStringLiteral("END").repeated(100);
    QStringList lines{longLine};
    for (int i = 1; i <= 150; ++i)
        lines.append(QStringLiteral("line %1").arg(i));
    setDocument(lines.join(u'\n'));
    print();

    const QList<QStringList> pages = readPdfLayout(m_pdf);
    QVERIFY(pages.size() > 1);
    QStringList printed;
    for (const QStringList &page : pages)
        printed += page;
    const qsizetype cut = printed.indexOf(QStringLiteral("line 1"));
    QCOMPARE(printed.mid(0, cut).join(QString()).remove(u' '), longLine.left(4096));
    QCOMPARE(printed.mid(cut), lines.mid(1));
}

// A document whose lines fill a page exactly and then end in an empty line prints one page.
void TestPrinting::lastEmptyLineIsLeftOut()
{
    const int perPage = linesPerPage();
    QStringList lines;
    for (int i = 0; i < perPage; ++i)
        lines.append(QStringLiteral("L%1").arg(i));
    setDocument(lines.join(u'\n') + u'\n');
    QCOMPARE(edit()->Lines()->Count(), perPage + 1);
    // A new file name, as linesPerPage has already written to the old one.
    init();
    print();
    QCOMPARE(readPdf(m_pdf).size(), 1);

    // Now perPage + 2 lines; without the last, perPage + 1 remain, one more than the page holds.
    setDocument(lines.join(u'\n') + QStringLiteral("\n\n"));
    init();
    print();
    QCOMPARE(readPdf(m_pdf).size(), 2); // only the last empty line is left out
}

void TestPrinting::wrappedLinesFollowTheEditor()
{
    const QString paragraph =
        QStringLiteral("The quick brown fox jumps over the lazy dog again and again. ").repeated(8);
    setDocument(paragraph);

    edit()->setWordWrap(true);
    QCoreApplication::processEvents();
    QStringList displayed;
    for (int i = 0; i < edit()->Lines()->Count(); ++i)
        displayed.append(edit()->Lines()->Strings(i).simplified());
    QVERIFY(displayed.size() > 4);
    print();
    QCOMPARE(readPdfLayout(m_pdf).value(0), displayed);

    edit()->setWordWrap(false);
    QCOMPARE(edit()->Lines()->Count(), 1);
    init();
    print();
    const QStringList printed = readPdfLayout(m_pdf).value(0);
    QVERIFY(printed.size() > 1);                // wider than the page
    QVERIFY(printed.size() < displayed.size()); // but broken at the page, not the window
    // Spaces at the breaks can be lost in the pieces, so both sides are compared without any.
    QCOMPARE(printed.join(QString()).remove(u' '), QString(paragraph).remove(u' '));
}

void TestPrinting::formattingIsNotPrinted()
{
    const QString text = QStringLiteral("plain bold red large");
    setDocument(text);
    print();
    const QList<PdfWord> plain = readPdf(m_pdf).value(0).words;
    QCOMPARE(plain.size(), 4);
    QVERIFY(plain[0].yMax - plain[0].yMin < 11); // the base font's 8 points
    QVERIFY(plain[0].yMax - plain[0].yMin > 6);

    // Character offsets in the text: "bold" starts at 6, "red" at 11 and "large" at 15.
    edit()->setSelStart(6);
    edit()->setSelLength(4);
    edit()->SelAttributes()->setStyle(fsBold | fsItalic | fsUnderline);
    edit()->setSelStart(11);
    edit()->setSelLength(3);
    edit()->SelAttributes()->setColor(clRed);
    edit()->setSelStart(15);
    edit()->setSelLength(5);
    edit()->SelAttributes()->setSize(36);
    edit()->SelAttributes()->setName(QStringLiteral("DejaVu Serif"));
    QCOMPARE(edit()->toPlainText(), text);

    init();
    print();
    const QList<PdfWord> formatted = readPdf(m_pdf).value(0).words;
    QCOMPARE(formatted.size(), plain.size());
    for (qsizetype i = 0; i < plain.size(); ++i) {
        QCOMPARE(formatted[i].text, plain[i].text);
        // Bold or larger glyphs would widen a word and push the following ones along, so equal
        // edges show that the base font was used throughout.
        QCOMPARE(formatted[i].xMin, plain[i].xMin);
        QCOMPARE(formatted[i].xMax, plain[i].xMax);
        QCOMPARE(formatted[i].yMax, plain[i].yMax);
    }
}

void TestPrinting::dialogOffersSelectionAndCollationButPrintsEverything()
{
    QStringList many;
    for (int i = 1; i <= 150; ++i)
        many.append(QStringLiteral("line %1").arg(i));
    setDocument(many.join(u'\n'));
    edit()->setSelStart(0);
    edit()->setSelLength(6);

    print([](QPrintDialog *dialog) {
        QVERIFY(dialog->testOption(QAbstractPrintDialog::PrintSelection));
        QVERIFY(!dialog->testOption(QAbstractPrintDialog::PrintPageRange));
        // No page numbers can be entered; all pages and the selection can be chosen (on the
        // dialog's options part, which opens folded).
        dialog->show();
        const auto shown = [dialog](const char *name) {
            auto *control = dialog->findChild<QWidget *>(QLatin1String(name));
            return control && !control->isHidden();
        };
        for (const char *name : {"printRange", "from", "to", "pagesRadioButton", "pagesLineEdit"})
            QVERIFY2(!shown(name), name);
        QVERIFY(shown("printSelection"));
        QVERIFY(shown("printAll"));
        dialog->hide();
        QVERIFY(dialog->printer()->collateCopies());
        dialog->printer()->setPrintRange(QPrinter::Selection);
        dialog->printer()->setFromTo(2, 2);
    });
    QStringList all;
    for (const QStringList &page : readPdfLayout(m_pdf))
        all += page;
    QCOMPARE(all, many);
}

void TestPrinting::cancelPrintsNothing()
{
    setDocument(QStringLiteral("text"));
    DialogScript script;
    script.answer(QDialog::Rejected);
    // Takes the toolbar's way to the dialog, where print uses the menu item. The check for a
    // missing file relies on init having given a name not used before.
    Form1->ToolButton4->click();
    QCOMPARE(script.shown().size(), 1);
    QVERIFY(!QFile::exists(m_pdf));
}

void TestPrinting::setupChoiceIsKeptForTheNextJob()
{
    // Still alive when print sets up a script of its own, so the inner one has to receive the
    // print dialog.
    DialogScript script;
    script.answer([](DialogRequest &request) {
        auto *dialog = qobject_cast<QPageSetupDialog *>(request.dialog);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->printer()->setPageOrientation(QPageLayout::Landscape);
        return int(QDialog::Accepted);
    });
    Form1->PrintSetup1->Click();
    QCOMPARE(script.last().kind, QStringLiteral("pagesetup"));

    setDocument(QStringLiteral("across"));
    print();
    const auto pages = readPdf(m_pdf);
    QCOMPARE(pages.size(), 1);
    // A4 is about 595 by 842 points, so a width over 800 can only be its long side.
    QVERIFY(pages[0].width > 800); // A4 across
}

// 20 mm all round until Print Setup sets other margins; the text starts at their corner.
void TestPrinting::textStandsInsideThePageMargins()
{
    constexpr double pointsPerMillimetre = 72 / 25.4;
    const auto firstWord = [this] {
        setDocument(QStringLiteral("corner"));
        print();
        const QList<PdfPage> pages = readPdf(m_pdf);
        return pages.value(0).words.value(0);
    };
    const auto near = [](double value, double millimetres) {
        const double points = millimetres * pointsPerMillimetre;
        return value >= points - 1 && value <= points + 4; // the glyphs sit a little inside
    };
    const PdfWord byDefault = firstWord();
    QCOMPARE(byDefault.text, QStringLiteral("corner"));
    QVERIFY2(near(byDefault.xMin, 20), qPrintable(QString::number(byDefault.xMin)));
    QVERIFY2(near(byDefault.yMin, 20), qPrintable(QString::number(byDefault.yMin)));

    DialogScript script;
    QMarginsF shown;
    script.answer([&](DialogRequest &request) {
        auto *dialog = qobject_cast<QPageSetupDialog *>(request.dialog);
        if (!dialog)
            return int(QDialog::Rejected);
        shown = dialog->printer()->pageLayout().margins(QPageLayout::Millimeter);
        dialog->printer()->setPageMargins(QMarginsF(30, 40, 30, 40), QPageLayout::Millimeter);
        return int(QDialog::Accepted);
    });
    Form1->PrintSetup1->Click();
    QCOMPARE(shown, QMarginsF(20, 20, 20, 20));
    const PdfWord changed = firstWord();
    QVERIFY2(near(changed.xMin, 30), qPrintable(QString::number(changed.xMin)));
    QVERIFY2(near(changed.yMin, 40), qPrintable(QString::number(changed.yMin)));
    platform::Printer().setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
}

QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
