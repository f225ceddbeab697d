#include "platform/rtf/rtfwriter.h"

namespace rtf {

QByteArray write(const Document &)
{
    return QByteArrayLiteral("{\\rtf1}");
}

} // namespace rtf
