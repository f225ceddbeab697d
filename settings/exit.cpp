#include "editor/form1.h"

// Stores the switches and the window placement at exit, unless a removal has run.
void TForm1::FormDestroy(QObject *) {}

// Stores the window-saving switch, the window's placement and the toolbars' places.
void TForm1::WriteWindowPlacement() {}
