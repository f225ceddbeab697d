#pragma once

// Creates the three windows, runs the message loop and destroys the windows in reverse
// order. The QApplication must exist.
int ProgramMain();
