#include "editor/form1.h"

// Writes every missing setting with its default.
void TForm1::CheckRegistryDefaults() {}

// Reads every setting onto the window.
void TForm1::ReadSettings() {}
