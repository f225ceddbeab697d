#include "editor/form1.h"

// Shows the help page.
void TForm1::Help2Click(QObject *) {}

// Shows the about page.
void TForm1::About1Click(QObject *) {}
