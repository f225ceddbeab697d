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
    int parameter = 0; // Word: the parameter, clamped to the int range; HexByte: the byte
};

// Splits RTF into tokens in one pass. Line ends outside \bin data are not text in RTF and
// are dropped; every other byte is part of exactly one token, so time stays linear.
class Lexer
{
public:
    explicit Lexer(QByteArrayView bytes) : m_bytes(bytes) {}

    Token next();

private:
    Token controlWord();
    Token binary(int length);

    QByteArrayView m_bytes;
    qsizetype m_pos = 0;
};

} // namespace rtf
