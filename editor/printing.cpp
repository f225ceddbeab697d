#include "editor/form1.h"

// Prints the document's lines after the print dialog.
void TForm1::PrintbClick(QObject *) {}

// Shows the printer setup dialog.
void TForm1::PrintSetup1Click(QObject *) {}
