#include "platform/richedit/documentfile.h"

#include "platform/richedit/fileerrors.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <unistd.h>

namespace platform {

namespace {

// Writes the bytes over the file from its start and cuts it to their length, synced to disk.
bool overwrite(QFile &file, const QByteArray &bytes)
{
    return file.seek(0) && file.write(bytes) == bytes.size() && file.resize(bytes.size()) &&
           ::fsync(file.handle()) == 0;
}

// The file is not emptied first: the old text's blocks stay allocated, so the old text can
// still be written back when the new one fails, on a full disk above all.
void writeInPlace(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        throw EFCreateError(path);
    const QByteArray old = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw EFCreateError(path);
    if (overwrite(file, bytes))
        return;
    overwrite(file, old);
    throw EStreamError::save();
}

} // namespace

QByteArray readDocumentFile(const QString &path, qint64 maxBytes)
{
    // A pipe or a device would hold the program in its open or read until someone feeds it.
    if (!QFileInfo(path).isFile())
        throw EFOpenError(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(path);
    QByteArray bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > maxBytes)
        throw EStreamError::load();
    return bytes;
}

// The document goes to a temporary file beside the target, which replaces the target only
// once every byte is written. A writable file in a folder that takes no new file is written
// in place instead.
void writeDocumentFile(const QString &path, const QByteArray &bytes)
{
    const QFileInfo target(path);
    if (target.exists() && !target.isWritable())
        throw EFCreateError(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (!target.isFile())
            throw EFCreateError(path);
        writeInPlace(path, bytes);
        return;
    }
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw EStreamError::save();
}

} // namespace platform
