#pragma once

#include <QChar>
#include <QString>
#include <QStringDecoder>
#include <array>
#include <map>
#include <memory>

namespace rtf {

// The Windows code page that a font's \fcharset stands for; 0 when the charset means the
// document's own code page (\ansicpg), as DEFAULT_CHARSET (1) and unknown charsets do.
int codePageOfCharset(int charset);

// Decodes the bytes of one Windows code page: single-byte pages through a table, the
// double-byte pages of East Asia and UTF-8 (65001) by whole byte sequences.
class CodePage
{
public:
    explicit CodePage(int number);

    // How many bytes the character that starts with this byte takes.
    int sequenceLength(unsigned char first) const;
    QChar single(unsigned char byte) const { return m_table[byte]; }
    QString sequence(QByteArrayView bytes);
    QString decode(QByteArrayView bytes);

private:
    enum class Kind
    {
        SingleByte,
        DoubleByte,
        Utf8
    };
    int m_number;
    Kind m_kind = Kind::SingleByte;
    std::array<QChar, 256> m_table;
    QStringDecoder m_decoder;
};

// The code pages a document uses, each made once.
class CodePages
{
public:
    CodePage &get(int number);

private:
    std::map<int, std::unique_ptr<CodePage>> m_pages;
};

// The Windows-1252 byte for a character, or 0 when the page has none.
unsigned char windows1252Byte(QChar c);

} // namespace rtf
