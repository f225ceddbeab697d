/*
 * Serves the program's arguments from Qt, or from a replacement list once setParams has stored
 * one.
 */
#include "platform/commandline.h"

#include <QCoreApplication>
#include <optional>

namespace platform {

namespace {

std::optional<QStringList> &givenParams()
{
    static std::optional<QStringList> params;
    return params;
}

QStringList params()
{
    // An empty replacement list still counts and means no arguments.
    if (givenParams())
        return *givenParams();
    return QCoreApplication::arguments().mid(1);
}

} // namespace

int ParamCount()
{
    return int(params().size());
}

QString ParamStr(int index)
{
    if (index == 0)
        return QCoreApplication::applicationFilePath();
    // value() gives an empty string for an index out of range.
    return params().value(index - 1);
}

QString ProgramFolder()
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/');
}

void setParams(const QStringList &params)
{
    givenParams() = params;
}

} // namespace platform
