#include "platform/rtf/rtflexer.h"

#include <algorithm>
#include <climits>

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

int hexValue(char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool endsText(char c)
{
    return c == '\\' || c == '{' || c == '}' || c == '\r' || c == '\n';
}

} // namespace

Token Lexer::next()
{
    while (m_pos < m_bytes.size() && (m_bytes[m_pos] == '\r' || m_bytes[m_pos] == '\n'))
        ++m_pos;
    if (m_pos >= m_bytes.size())
        return {};
    const char c = m_bytes[m_pos];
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
    const qsizetype start = m_pos;
    while (m_pos < m_bytes.size() && !endsText(m_bytes[m_pos]))
        ++m_pos;
    return {Token::Text, m_bytes.sliced(start, m_pos - start)};
}

Token Lexer::controlWord()
{
    ++m_pos; // the backslash
    if (m_pos >= m_bytes.size())
        return {};
    const qsizetype start = m_pos;
    if (!isLetter(m_bytes[m_pos])) {
        const char symbol = m_bytes[m_pos++];
        if (symbol == '\'') {
            const int high = m_pos < m_bytes.size() ? hexValue(m_bytes[m_pos]) : -1;
            const int low = m_pos + 1 < m_bytes.size() ? hexValue(m_bytes[m_pos + 1]) : -1;
            if (high < 0 || low < 0)
                return {Token::Symbol, m_bytes.sliced(start, 1)}; // a broken \' is ignored
            m_pos += 2;
            return {Token::HexByte, {}, true, high * 16 + low};
        }
        if (symbol == '\r' || symbol == '\n')
            return {Token::Word, QByteArrayView("par")};
        return {Token::Symbol, m_bytes.sliced(start, 1)};
    }
    while (m_pos < m_bytes.size() && isLetter(m_bytes[m_pos]))
        ++m_pos;
    Token token{Token::Word, m_bytes.sliced(start, m_pos - start)};
    const bool negative = m_pos < m_bytes.size() && m_bytes[m_pos] == '-';
    const qsizetype digits = m_pos + (negative ? 1 : 0);
    if (digits < m_bytes.size() && isDigit(m_bytes[digits])) {
        m_pos = digits;
        long long value = 0;
        while (m_pos < m_bytes.size() && isDigit(m_bytes[m_pos])) {
            value = std::min<long long>(value * 10 + (m_bytes[m_pos] - '0'), 1LL << 32);
            ++m_pos;
        }
        value = negative ? -value : value;
        token.hasParameter = true;
        token.parameter = int(std::clamp<long long>(value, INT_MIN, INT_MAX));
    }
    if (m_pos < m_bytes.size() && m_bytes[m_pos] == ' ')
        ++m_pos;
    if (token.name == "bin" && token.hasParameter)
        return binary(token.parameter);
    return token;
}

Token Lexer::binary(int length)
{
    // The length comes from the file: never past its end.
    const qsizetype size = std::clamp<qsizetype>(length, 0, m_bytes.size() - m_pos);
    Token token{Token::Binary, m_bytes.sliced(m_pos, size)};
    m_pos += size;
    return token;
}

} // namespace rtf
