/*
 * Maps font charsets to code pages and decodes bytes of those pages to UTF-16. A CodePage settles
 * its decoder, then its kind, then a table for single bytes; longer sequences go through the
 * decoder at each call. CodePages makes a page when it is first asked for and keeps it, and
 * windows1252Byte goes the other way, from character to byte.
 */
#include "platform/rtf/codepage.h"

#include <QByteArray>

#include <algorithm>

namespace rtf {

namespace {

QByteArray decoderName(int number)
{
    switch (number) {
    case 437:
        return "IBM437";
    case 850:
        return "IBM850";
    case 10000:
        return "macintosh";
    case 932:
    case 10001: // Mac Japanese is Shift-JIS with a few additions
        return "Shift_JIS";
    case 936:
        return "GBK";
    case 949:
        return "windows-949";
    case 950:
        return "Big5";
    case 65001:
        return "UTF-8";
    default:
        // Numbers without a case of their own, such as 1252 or 874, follow the windows-N pattern;
        // a name Qt does not know leaves the decoder invalid, which the constructor handles.
        return "windows-" + QByteArray::number(number);
    }
}

} // namespace

int codePageOfCharset(int charset)
{
    switch (charset) {
    case 0: // ANSI is the Western page, whatever the document's own
    case 2: // Symbol: its bytes stay as they are in the Latin page
        return 1252;
    case 77:
        return 10000;
    case 78:
        return 10001;
    case 128:
        return 932;
    case 129:
        return 949;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 254:
        return 437;
    case 255:
        return 850;
    // FontTable reads 0 as the document's page at the time of decoding, so a document page set
    // after the font still counts.
    default:
        return 0;
    }
}

CodePage::CodePage(int number)
    : m_number(number), m_decoder(decoderName(number).constData(), QStringDecoder::Flag::Stateless)
{
    // The number is replaced together with the decoder, because the kind below and
    // sequenceLength() both go by it.
    if (!m_decoder.isValid()) {
        m_number = 1252;
        m_decoder = QStringDecoder("windows-1252", QStringDecoder::Flag::Stateless);
    }
    if (m_number == 65001)
        m_kind = Kind::Utf8;
    else if (m_number == 932 || m_number == 936 || m_number == 949 || m_number == 950 ||
             m_number == 10001)
        m_kind = Kind::DoubleByte;
    for (int byte = 0; byte < 256; ++byte) {
        // ASCII bytes map to themselves without the decoder. A lead byte has no character alone,
        // so it keeps its own value: 0x81 in page 932 becomes U+0081.
        if (byte < 0x80 || sequenceLength(byte) > 1) {
            m_table[byte] = QChar(byte);
            continue;
        }
        const char c = char(byte);
        const QString decoded = m_decoder.decode(QByteArrayView(&c, 1));
        m_table[byte] = decoded.size() == 1 ? decoded.at(0) : QChar(QChar::ReplacementCharacter);
    }
}

int CodePage::sequenceLength(unsigned char first) const
{
    switch (m_kind) {
    case Kind::SingleByte:
        return 1;
    case Kind::DoubleByte:
        // In Shift-JIS the bytes 0xa0 to 0xdf between the two lead ranges stand alone, among them
        // the half-width katakana.
        if (m_number == 932 || m_number == 10001)
            return (first >= 0x81 && first <= 0x9f) || (first >= 0xe0 && first <= 0xfc) ? 2 : 1;
        return first >= 0x81 && first <= 0xfe ? 2 : 1;
    case Kind::Utf8:
        if (first >= 0xc2 && first <= 0xdf)
            return 2;
        if (first >= 0xe0 && first <= 0xef)
            return 3;
        if (first >= 0xf0 && first <= 0xf4)
            return 4;
        // Continuation bytes and bytes that cannot begin valid UTF-8, such as 0xc0, count as one
        // byte, so decoding always moves on.
        return 1;
    }
    return 1;
}

QString CodePage::sequence(QByteArrayView bytes)
{
    if (bytes.size() == 1)
        return QString(single(uchar(bytes[0])));
    return m_decoder.decode(bytes);
}

QString CodePage::decode(QByteArrayView bytes)
{
    QString text;
    for (qsizetype i = 0; i < bytes.size();) {
        // A sequence cut off by the end of the input is shortened, which keeps sliced() within
        // bounds.
        const qsizetype length =
            std::min<qsizetype>(sequenceLength(uchar(bytes[i])), bytes.size() - i);
        text += sequence(bytes.sliced(i, length));
        i += length;
    }
    return text;
}

CodePage &CodePages::get(int number)
{
    // The pages are held by pointer and not removed, so returned references stay valid while this
    // object lives.
    std::unique_ptr<CodePage> &page = m_pages[number];
    if (!page)
        page = std::make_unique<CodePage>(number);
    return *page;
}

unsigned char windows1252Byte(QChar c)
{
    static const char16_t high[32] = {
        0x20ac, 0,      0x201a, 0x0192, 0x201e, 0x2026, 0x2020, 0x2021, 0x02c6, 0x2030, 0x0160,
        0x2039, 0x0152, 0,      0x017d, 0,      0,      0x2018, 0x2019, 0x201c, 0x201d, 0x2022,
        0x2013, 0x2014, 0x02dc, 0x2122, 0x0161, 0x203a, 0x0153, 0,      0x017e, 0x0178};
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xa0 && u <= 0xff))
        return u;
    // The table covers bytes 0x80 to 0x9f, with 0 for those without a character: U+2026 is at
    // index 5 and gives 0x85.
    for (int i = 0; i < 32; ++i) {
        if (high[i] != 0 && high[i] == u)
            return 0x80 + i;
    }
    return 0;
}

} // namespace rtf
