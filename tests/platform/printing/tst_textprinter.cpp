#include "platform/dialogs/printdialogs.h"
#include "platform/printing/printer.h"
#include "platform/printing/textprinter.h"
#include "platform/system/exception.h"
#include "tests/support/dialogscript.h"
#include "tests/support/pdftext.h"

#include <QDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

using namespace platform;

class TestTextPrinter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void linesStartAtTheLeftEdgeOneBelowTheOther();
    void tabsMoveToTabStops();
    void wideLineGoesOnInTheNextLine();
    void formFeedBeginsAPage();
    void fullPageBreaksWithoutATrailingEmptyPage();
    void emptyJobIsOneEmptyPageWithoutADocumentName();
    void secondJobOrDialogOkFailsWhilePrinting();
    void jobThatCannotStartFailsAndTheNextOnePrints();

private:
    QList<PdfPage> print(const QStringList &lines);
    QString m_pdf;
    QTemporaryDir m_dir;
};

void TestTextPrinter::init()
{
    static int count = 0;
    m_pdf = m_dir.filePath(QStringLiteral("out%1.pdf").arg(++count));
    Printer().setOutputFormat(QPrinter::PdfFormat);
    Printer().setOutputFileName(m_pdf);
}

QList<PdfPage> TestTextPrinter::print(const QStringList &lines)
{
    TTextPrinter device;
    device.Rewrite();
    device.setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 8));
    for (const QString &line : lines)
        device.Writeln(line);
    device.CloseFile();
    return readPdf(m_pdf);
}

void TestTextPrinter::linesStartAtTheLeftEdgeOneBelowTheOther()
{
    const auto pages = print({"first", "", "third", "fourth"});
    QCOMPARE(pages.size(), 1);
    const auto &words = pages[0].words;
    QCOMPARE(pages[0].lines(), QStringList({"first", "third", "fourth"}));
    QCOMPARE(words[1].xMin, words[0].xMin);
    QCOMPARE(words[2].xMin, words[0].xMin);
    const double lineHeight = words[2].yMin - words[1].yMin;
    QVERIFY(lineHeight > 0);
    QVERIFY(qAbs(words[1].yMin - words[0].yMin - 2 * lineHeight) < 0.1); // the empty line
}

void TestTextPrinter::tabsMoveToTabStops()
{
    const auto pages = print({"a\tb\tc", "xxxxx\tb", "\tindented"});
    const auto &words = pages[0].words;
    QCOMPARE(pages[0].lines(), QStringList({"a b c", "xxxxx b", "indented"}));
    const double left = words[0].xMin;
    const double stop = words[1].xMin - left;
    QVERIFY(stop > words[0].xMax - left);
    QVERIFY(qAbs(words[2].xMin - left - 2 * stop) < 0.1);
    QVERIFY(qAbs(words[4].xMin - words[1].xMin) < 0.1);
    QVERIFY(qAbs(words[5].xMin - words[1].xMin) < 0.1);
}

void TestTextPrinter::wideLineGoesOnInTheNextLine()
{
    const QString wide = QStringLiteral("0123456789").repeated(40);
    const auto pages = print({wide, "after"});
    const QStringList lines = pages[0].lines();
    QVERIFY(lines.size() > 2);
    QCOMPARE(lines.mid(0, lines.size() - 1).join(QString()), wide);
    QCOMPARE(lines.last(), QStringLiteral("after"));
    for (const PdfWord &word : pages[0].words) {
        QCOMPARE(word.xMin, pages[0].words[0].xMin);
        QVERIFY(word.xMax <= pages[0].width);
    }
}

void TestTextPrinter::formFeedBeginsAPage()
{
    const auto pages = print({"before\fafter", "next"});
    QCOMPARE(pages.size(), 2);
    QCOMPARE(pages[0].lines(), QStringList{"before"});
    QCOMPARE(pages[1].lines(), QStringList({"after", "next"}));
    QCOMPARE(pages[1].words[0].yMin, pages[0].words[0].yMin);
}

void TestTextPrinter::fullPageBreaksWithoutATrailingEmptyPage()
{
    QStringList lines;
    for (int i = 1; i <= 200; ++i)
        lines.append(QStringLiteral("line%1").arg(i));
    const auto pages = print(lines);
    QVERIFY(pages.size() >= 2);
    QCOMPARE(pdfLines(pages), lines);
    for (const PdfPage &page : pages)
        QCOMPARE(page.words[0].yMin, pages[0].words[0].yMin);

    const qsizetype perPage = pages[0].words.size();
    init();
    QCOMPARE(print(lines.mid(0, perPage)).size(), 1);
}

void TestTextPrinter::emptyJobIsOneEmptyPageWithoutADocumentName()
{
    Printer().setDocName(QStringLiteral("left over"));
    const auto pages = print({});
    QCOMPARE(pages.size(), 1);
    QVERIFY(pages[0].words.isEmpty());
    QCOMPARE(Printer().docName(), QString());
}

void TestTextPrinter::secondJobOrDialogOkFailsWhilePrinting()
{
    TTextPrinter job;
    job.Rewrite();
    job.setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 8));
    job.Writeln(QStringLiteral("under way"));

    TTextPrinter second;
    QVERIFY_THROWS_EXCEPTION(Exception, second.Rewrite());

    QWidget owner;
    TPrintDialog print(&owner);
    TPrinterSetupDialog setup(&owner);
    DialogScript script;
    script.answer(QDialog::Rejected);
    QVERIFY(!print.Execute());
    for (auto execute : {std::function<bool()>([&] { return print.Execute(); }),
                         std::function<bool()>([&] { return setup.Execute(); })}) {
        script.answer(QDialog::Accepted);
        try {
            execute();
            QFAIL("OK while printing succeeded");
        } catch (const Exception &e) {
            QCOMPARE(e.message(), QStringLiteral("Printing in progress"));
        }
    }
    QCOMPARE(script.shown().last().kind, QStringLiteral("pagesetup"));

    job.Writeln(QStringLiteral("goes on"));
    job.CloseFile();
    QCOMPARE(pdfLines(readPdf(m_pdf)), QStringList({"under way", "goes on"}));
}

void TestTextPrinter::jobThatCannotStartFailsAndTheNextOnePrints()
{
    Printer().setOutputFileName(m_dir.filePath(QStringLiteral("missing/out.pdf")));
    TTextPrinter device;
    QVERIFY_THROWS_EXCEPTION(Exception, device.Rewrite());

    init();
    QCOMPARE(pdfLines(print({"next job"})), QStringList{"next job"});
}

QTEST_MAIN(TestTextPrinter)
#include "tst_textprinter.moc"
