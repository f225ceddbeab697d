#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// The whole of a document file, of at most maxBytes. Raises EFOpenError for a path that is
// not a regular file or cannot be opened, EStreamError when it cannot be read or is longer.
QByteArray readDocumentFile(const QString &path, qint64 maxBytes);

// Replaces a document file's content; the file keeps its old content byte for byte when this
// fails. Raises EFCreateError when the file cannot be written, EStreamError when the write
// fails on its way.
void writeDocumentFile(const QString &path, const QByteArray &bytes);

} // namespace platform
