#include "platform/rtf/rtfreader.h"
#include "platform/rtf/rtfwriter.h"

#include <cstdint>
#include <cstdlib>

// Reads any bytes; whatever reads must write, and what is written must read back to the
// same bytes when written again.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    rtf::Document document;
    if (!rtf::read(QByteArrayView(data, qsizetype(size)), document))
        return 0;
    const QByteArray written = rtf::write(document);
    rtf::Document again;
    if (!rtf::read(written, again) || rtf::write(again) != written)
        std::abort();
    return 0;
}
