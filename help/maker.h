#pragma once

#include <QString>

// Who made the program and where to reach them: set when the program is built.
QString Maker();
QString MakerNickname();
QString MakerMail();
QString Homepage();
