#pragma once

#include <QByteArray>
#include <QString>

namespace platform::plaintext {

// Decodes a plain-text file: UTF-8 (a byte-order mark dropped), UTF-16 with a byte-order mark,
// and Windows-1252 for bytes that are not valid UTF-8. Every CR LF, lone CR and lone LF
// becomes one '\n'; NUL characters are dropped.
QString decode(const QByteArray &bytes);

// Encodes text whose paragraphs are separated by '\n' as UTF-8 without a byte-order mark.
QByteArray encode(const QString &text);

} // namespace platform::plaintext
