/*
 * Keeps one QPrinter, built on first use and deleted by a Qt post routine as the application
 * object goes down.
 */
#include "platform/printer.h"

#include "platform/exception.h"

#include <QCoreApplication>
#include <QPrinter>

namespace platform {

namespace {
QPrinter *currentPrinter = nullptr;

void freePrinter()
{
    delete currentPrinter;
    // Cleared so that a later Printer() builds a new one.
    currentPrinter = nullptr;
}
} // namespace

QPrinter &Printer()
{
    if (!currentPrinter) {
        currentPrinter = new QPrinter(QPrinter::HighResolution);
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
