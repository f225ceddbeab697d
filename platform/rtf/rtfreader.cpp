#include "platform/rtf/rtfreader.h"

namespace rtf {

bool read(QByteArrayView bytes, Document &document)
{
    document = {};
    return bytes.startsWith("{\\rtf");
}

} // namespace rtf
