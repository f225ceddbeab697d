// platform/rtf/: the RTF reader and writer, free of widgets.
// It may use Qt only, no other folder.
#pragma once

#include "platform/rtf/rtfdocument.h"

#include <QByteArrayView>

namespace rtf {

// Reads RTF into a document. Fails only when the bytes are not RTF at all; damaged RTF
// gives what could be read.
bool read(QByteArrayView bytes, Document &document);

} // namespace rtf
