#include "platform/printing/printer.h"

#include "platform/system/exception.h"

#include <QCoreApplication>
#include <QPrinter>

namespace platform {

namespace {
QPrinter *currentPrinter = nullptr;
constexpr qreal kMarginMillimetres = 20; // clear of what printers cut, and not cramped

void freePrinter()
{
    delete currentPrinter;
    currentPrinter = nullptr;
}
} // namespace

QPrinter &Printer()
{
    if (!currentPrinter) {
        currentPrinter = new QPrinter(QPrinter::HighResolution);
        currentPrinter->setPageMargins(QMarginsF(kMarginMillimetres, kMarginMillimetres,
                                                 kMarginMillimetres, kMarginMillimetres),
                                       QPageLayout::Millimeter);
        qAddPostRoutine(freePrinter);
    }
    return *currentPrinter;
}

void checkPrinterIdle()
{
    if (Printer().printerState() == QPrinter::Active)
        throw Exception(QStringLiteral("Printing in progress"));
}

} // namespace platform
