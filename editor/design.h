#pragma once

#include <QFont>

// The design's font ("MS Sans Serif", 8 points), with the desktop's sans serif standing in
// where that face is not installed.
QFont designFont();
