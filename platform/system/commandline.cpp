#include "platform/system/commandline.h"

#include <QCoreApplication>
#include <QFile>
#include <optional>

namespace platform {

namespace {

std::optional<QByteArrayList> &givenParams()
{
    static std::optional<QByteArrayList> params;
    return params;
}

QByteArrayList encodedNames(const QStringList &names)
{
    QByteArrayList encoded;
    for (const QString &name : names)
        encoded.append(QFile::encodeName(name));
    return encoded;
}

QByteArrayList params()
{
    if (givenParams())
        return *givenParams();
    return encodedNames(QCoreApplication::arguments().mid(1));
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
    return QFile::decodeName(params().value(index - 1));
}

bool ParamIsExact(int index)
{
    if (index == 0)
        return true;
    const QByteArray bytes = params().value(index - 1);
    return QFile::encodeName(QFile::decodeName(bytes)) == bytes;
}

QString ProgramFolder()
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/');
}

void setArguments(int argc, const char *const *argv)
{
    QByteArrayList raw;
    for (int i = 1; i < argc; ++i)
        raw.append(QByteArray(argv[i]));
    givenParams() = raw;
}

void setParams(const QStringList &params)
{
    givenParams() = encodedNames(params);
}

void setRawParams(const QByteArrayList &params)
{
    givenParams() = params;
}

} // namespace platform
