// platform/printing/: the current printer and the text printed on it.
// It may use Qt and platform/system/, with what they use; nothing above it.
#pragma once

class QPrinter;

namespace platform {

// The current printer: one for the whole program, starting on the system's default printer
// (a PDF file where there is none), with margins of 20 mm until the page setup changes them.
// The print dialogs and the text device work on it.
QPrinter &Printer();

// Throws "Printing in progress" while a job is being written on the current printer.
void checkPrinterIdle();

} // namespace platform
