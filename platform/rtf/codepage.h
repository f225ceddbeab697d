#pragma once

#include <QChar>
#include <QString>
#include <QStringDecoder>
#include <array>

namespace rtf {

// The Windows code page that a font's \fcharset stands for; 0 when the charset means the
// document's own code page (\ansicpg).
int codePageOfCharset(int charset);

// Decodes the bytes of one Windows code page: single-byte pages through a table, the
// double-byte pages of East Asia by lead and trail byte.
class CodePage
{
public:
    explicit CodePage(int number);

    int number() const { return m_number; }
    bool isLeadByte(unsigned char byte) const;
    QChar single(unsigned char byte) const { return m_table[byte]; }
    QString pair(unsigned char lead, unsigned char trail);
    QString decode(QByteArrayView bytes);

private:
    int m_number;
    bool m_doubleByte = false;
    std::array<QChar, 256> m_table;
    QStringDecoder m_decoder;
};

// The Windows-1252 byte for a character, or 0 when the page has none.
unsigned char windows1252Byte(QChar c);

} // namespace rtf
