#include "platform/dialogs/printdialogs.h"

#include "platform/dialogs/dialogseam.h"
#include "platform/printing/printer.h"

#include <QGroupBox>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace platform {

namespace {

// Shows the dialog through the seam; an OK while a job is being written fails.
bool runPrinterDialog(const QString &kind, QDialog &dialog)
{
    DialogRequest request;
    request.kind = kind;
    request.caption = dialog.windowTitle();
    request.dialog = &dialog;
    if (execDialog(request) != QDialog::Accepted)
        return false;
    checkPrinterIdle();
    return true;
}

// The range the dialog opens with; one whose choice is not offered opens as all pages.
QPrinter::PrintRange initialRange(TPrintRange range, TPrintDialogOptions options)
{
    if (range == TPrintRange::prSelection && (options & poSelection))
        return QPrinter::Selection;
    if (range == TPrintRange::prPageNums && (options & poPageNums))
        return QPrinter::PageRange;
    return QPrinter::AllPages;
}

// With the selection offered, Qt brings the page range back even when it is not, for the print
// system to pick the pages; a program that prints every page takes it out of the dialog.
void hidePageRange(QPrintDialog &dialog)
{
    auto *range = dialog.findChild<QGroupBox *>(QStringLiteral("gbPrintRange"));
    if (!range)
        return;
    for (const char *name : {"printRange", "from", "to", "pagesRadioButton", "pagesLineEdit"})
        if (auto *control = range->findChild<QWidget *>(QLatin1String(name)))
            control->hide();
    for (QLabel *label : range->findChildren<QLabel *>()) // the "to" between the page numbers
        label->hide();
}

} // namespace

TPrintDialog::TPrintDialog(QWidget *owner) : QObject(owner), m_owner(owner) {}

bool TPrintDialog::Execute()
{
    QPrinter &printer = Printer();
    if (printer.printerState() != QPrinter::Active) {
        printer.setCollateCopies(m_collate);
        printer.setPrintRange(initialRange(m_printRange, m_options));
    }

    QPrintDialog dialog(&printer, m_owner);
    // Qt's "Print to File (PDF)" stays offered: it is how a machine without a printer prints.
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, m_options & poSelection);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, m_options & poPageNums);
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, true);
    if (!(m_options & poPageNums))
        hidePageRange(dialog);
    return runPrinterDialog(QStringLiteral("print"), dialog);
}

TPrinterSetupDialog::TPrinterSetupDialog(QWidget *owner) : QObject(owner), m_owner(owner) {}

bool TPrinterSetupDialog::Execute()
{
    QPageSetupDialog dialog(&Printer(), m_owner);
    return runPrinterDialog(QStringLiteral("pagesetup"), dialog);
}

} // namespace platform
