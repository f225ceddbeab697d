#include "editor/form1.h"

#include "platform/dialogs/printdialogs.h"
#include "platform/printing/textprinter.h"
#include "platform/richedit/richedit.h"

using namespace platform;

namespace {

// The editor's lines as printed: an empty last line is left out.
int printedLineCount(TRichEditStrings *lines)
{
    const int count = lines->Count();
    return count > 0 && lines->Strings(count - 1).isEmpty() ? count - 1 : count;
}

} // namespace

// The document goes to the printer as plain text: its display lines in the editor's base font.
void TForm1::PrintbClick(QObject *)
{
    if (!PrintDialog1->Execute())
        return;
    TTextPrinter printer;
    printer.Rewrite();
    printer.setFont(RichEdit1->font());
    TRichEditStrings *lines = RichEdit1->Lines();
    const int count = printedLineCount(lines);
    for (int i = 0; i < count; ++i)
        printer.Writeln(lines->Strings(i));
    printer.CloseFile();
}

void TForm1::PrintSetup1Click(QObject *)
{
    PrinterSetupDialog1->Execute();
}
