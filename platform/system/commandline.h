#pragma once

#include <QByteArrayList>
#include <QString>
#include <QStringList>

namespace platform {

// The program's arguments: ParamStr(0) is the running program's full path, ParamStr(1)
// onwards the arguments it was given, decoded as file names; a missing one is "".
int ParamCount();
QString ParamStr(int index);

// Whether ParamStr(index) stands for the argument's bytes exactly: a name in another
// encoding than the locale's decodes into a different name.
bool ParamIsExact(int index);

// The running program's folder with a trailing "/".
QString ProgramFolder();

// Takes the arguments as the system gave them, once QApplication has taken its own out.
void setArguments(int argc, const char *const *argv);

// Replaces the arguments after ParamStr(0), as a test starts the program with them.
void setParams(const QStringList &params);
void setRawParams(const QByteArrayList &params);

} // namespace platform
