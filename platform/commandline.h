#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// The program's arguments: ParamStr(0) is the running program's full path, ParamStr(1)
// onwards the arguments it was given; a missing one is "".
int ParamCount();
QString ParamStr(int index);

// The running program's folder with a trailing "/".
QString ProgramFolder();

// Replaces the arguments after ParamStr(0), as a test starts the program with them.
void setParams(const QStringList &params);

} // namespace platform
