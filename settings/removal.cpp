#include "editor/form1.h"

// Removes the settings and the association, after a confirmation.
void TForm1::Uninstall() {}
