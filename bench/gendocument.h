#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Writes a benchmark document named name into dir with the generator script and its
// arguments. Its path, or empty when the generator failed; the generator's errors show.
inline QString generateDocument(const QString &generator, const QTemporaryDir &dir,
                                const QString &name, const QStringList &arguments)
{
    const QString path = dir.filePath(name);
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QStringLiteral("python3"), QStringList{generator} << arguments << "-o" << path);
    if (!process.waitForFinished(600000) || process.exitCode() != 0)
        return {};
    return path;
}
