#pragma once

#include <QByteArrayView>
#include <cstdint>

namespace rtf {

struct Token
{
    enum Kind
    {
        End,
        GroupStart,
        GroupEnd,
        Word,
        Symbol,
        HexByte,
        Binary,
        Text
    };
    Kind kind = End;
    QByteArrayView
        name; // Word: the control word; Symbol: the one character; Text, Binary: the bytes
    bool hasParameter = false;
    int parameter = 0;  // Word: the parameter, clamped to the int range; HexByte: the byte
    bool ascii = false; // Text: every byte is ASCII and none is NUL
};

// 0 to 15 for a hexadecimal digit of either case, else -1.
int hexDigitValue(char c);

// Splits RTF into tokens in one pass. Line ends outside \bin data are not text in RTF and
// are dropped; every other byte is part of exactly one token, so time stays linear.
class Lexer
{
public:
    explicit Lexer(QByteArrayView bytes) : m_pos(bytes.data()), m_end(bytes.data() + bytes.size())
    {
    }

    Token next();
    // Just past the last token.
    const char *position() const { return m_pos; }

private:
    Token controlWord();
    Token binary(int length);

    const char *m_pos;
    const char *m_end;
};

} // namespace rtf
