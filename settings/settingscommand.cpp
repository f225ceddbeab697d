#include "editor/form1.h"

// Shows the Settings dialog and applies its OK.
void TForm1::Settings1Click(QObject *) {}

// Makes the window take the Settings dialog's values.
void TForm1::ApplySettings() {}

// Stores the Settings dialog's values.
void TForm1::WriteSettings() {}
