/*
 * Splits RTF input into tokens for group marks, control words, symbols, hex bytes, binary data and
 * text. next() looks at the first byte and either takes a text run itself or passes a backslash to
 * controlWord(), which hands \bin on to binary(). Names and text are mostly views into the input,
 * so the input must outlive them.
 */
#include "platform/rtf/rtflexer.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>

namespace rtf {

namespace {

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// What a byte is to the scan of text: part of plain ASCII text, the end of the text, or
// text that needs decoding (beyond ASCII, or NUL).
enum ByteClass : uint8_t
{
    Ascii,
    EndsText,
    Decoded
};

constexpr std::array<ByteClass, 256> byteClasses = [] {
    // Zero-initialised entries are Ascii, the first enumerator, so only the exceptions need
    // setting.
    std::array<ByteClass, 256> classes{};
    for (int byte = 0x80; byte < 256; ++byte)
        classes[byte] = Decoded;
    classes[0] = Decoded;
    for (const char c : {'\\', '{', '}', '\r', '\n'})
        classes[uint8_t(c)] = EndsText;
    return classes;
}();

} // namespace

int hexDigitValue(char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

Token Lexer::next()
{
    // Raw line breaks are not text: "ab", a newline and "cd" give two Text tokens.
    while (m_pos < m_end && (*m_pos == '\r' || *m_pos == '\n'))
        ++m_pos;
    if (m_pos >= m_end)
        return {};
    const char c = *m_pos;
    if (c == '{') {
        ++m_pos;
        return {Token::GroupStart, {}, false, 0};
    }
    if (c == '}') {
        ++m_pos;
        return {Token::GroupEnd, {}, false, 0};
    }
    if (c == '\\')
        return controlWord();
    const char *start = m_pos;
    bool ascii = true;
    for (; m_pos < m_end; ++m_pos) {
        const ByteClass byteClass = byteClasses[uint8_t(*m_pos)];
        if (byteClass == EndsText)
            break;
        ascii = ascii && byteClass == Ascii;
    }
    Token token{Token::Text, QByteArrayView(start, m_pos)};
    token.ascii = ascii;
    return token;
}

Token Lexer::controlWord()
{
    ++m_pos; // the backslash
    if (m_pos >= m_end)
        return {};
    const char *start = m_pos;
    if (!isLetter(*m_pos)) {
        const char symbol = *m_pos++;
        if (symbol == '\'') {
            const int high = m_pos < m_end ? hexDigitValue(m_pos[0]) : -1;
            const int low = m_pos + 1 < m_end ? hexDigitValue(m_pos[1]) : -1;
            if (high < 0 || low < 0)
                return {Token::Symbol, QByteArrayView(start, 1)}; // a broken \' is ignored
            m_pos += 2;
            return {Token::HexByte, {}, true, high * 16 + low};
        }
        // A backslash before a line break means \par; the second half of a CR LF pair is skipped
        // by next().
        if (symbol == '\r' || symbol == '\n')
            return {Token::Word, QByteArrayView("par")};
        return {Token::Symbol, QByteArrayView(start, 1)};
    }
    while (m_pos < m_end && isLetter(*m_pos))
        ++m_pos;
    Token token{Token::Word, QByteArrayView(start, m_pos)};
    // The minus is consumed only when a digit follows; otherwise it stays in the input as text.
    const bool negative = m_pos < m_end && *m_pos == '-';
    const char *digits = m_pos + (negative ? 1 : 0);
    if (digits < m_end && isDigit(*digits)) {
        m_pos = digits;
        long long value = 0;
        while (m_pos < m_end && isDigit(*m_pos)) {
            // The cap stops overflow yet stays beyond int's range, so 99999999999 ends up as
            // INT_MAX below.
            value = std::min<long long>(value * 10 + (*m_pos - '0'), 1LL << 32);
            ++m_pos;
        }
        value = negative ? -value : value;
        token.hasParameter = true;
        token.parameter = int(std::clamp<long long>(value, INT_MIN, INT_MAX));
    }
    // One space belongs to the word as its delimiter; a second one is text. It must go before \bin
    // data is measured.
    if (m_pos < m_end && *m_pos == ' ')
        ++m_pos;
    if (token.hasParameter && token.name == "bin")
        return binary(token.parameter);
    return token;
}

Token Lexer::binary(int length)
{
    // The length comes from the file: never past its end.
    const qsizetype size = std::clamp<qsizetype>(length, 0, m_end - m_pos);
    Token token{Token::Binary, QByteArrayView(m_pos, size)};
    // Skipping the bytes unread keeps braces and backslashes inside the data from being taken as
    // RTF.
    m_pos += size;
    return token;
}

} // namespace rtf
