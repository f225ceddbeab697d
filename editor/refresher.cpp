#include "editor/form1.h"

// Shows the caret's row and column and follows the selection's font.
void TForm1::RichEdit1SelectionChange(QObject *) {}

// Keeps indicators, buttons and menus in step with the document.
void TForm1::Timer1Timer(QObject *) {}

// Enables and presses the commands that follow the document.
void TForm1::UpdateCommandStates() {}
