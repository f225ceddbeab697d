#include "editor/form1.h"

// Shows the find dialog.
void TForm1::Find1Click(QObject *) {}

// Repeats the last search.
void TForm1::Findnext1Click(QObject *) {}

// Searches for the find dialog's text.
void TForm1::FindDialog1Find(QObject *) {}
