#include "editor/form1.h"

// Fits the spacer panel and the clock to the window's width.
void TForm1::FormResize(QObject *) {}

// Shows the clock again.
void TForm1::Label1Click(QObject *) {}

// Hides the clock.
void TForm1::LCDClick(QObject *) {}

// Shows the time on the clock.
void TForm1::Timer2Timer(QObject *) {}

// Shows the modified mark and the lock states.
void TForm1::UpdateStatusPanels() {}
