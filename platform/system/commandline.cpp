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

QByteArrayList params()
{
    if (givenParams())
        return *givenParams();
    QByteArrayList encoded;
    for (const QString &argument : QCoreApplication::arguments().mid(1))
        encoded.append(QFile::encodeName(argument));
    return encoded;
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
    QByteArrayList encoded;
    for (const QString &param : params)
        encoded.append(QFile::encodeName(param));
    givenParams() = encoded;
}

void setRawParams(const QByteArrayList &params)
{
    givenParams() = params;
}

} // namespace platform
