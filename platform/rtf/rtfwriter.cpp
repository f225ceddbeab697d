/*
 * Serialises a document as RTF, tables first and paragraphs after. The fonts and colours in use
 * are numbered and bullets noted before anything is written, because the header lists them and the
 * paragraphs refer to them by number; collectTables() therefore has to run first. Output grows in
 * one byte array. Each paragraph and each span starts by resetting its format, so none depends on
 * the one before.
 */
#include "platform/rtf/rtfwriter.h"

#include "platform/rtf/codepage.h"

#include <algorithm>
#include <charconv>
#include <map>

namespace rtf {

namespace {

// Pictures are written as hex in lines of this many bytes.
constexpr qsizetype pictureBytesPerLine = 64;

// In a font name a semicolon would end the name, and \tab and \line are no text.
enum class Escape
{
    Body,
    FontName
};

bool isPlainAscii(QChar c, Escape escape)
{
    const char16_t u = c.unicode();
    return u >= 0x20 && u < 0x80 && u != '\\' && u != '{' && u != '}' &&
           (u != ';' || escape == Escape::Body);
}

class Writer
{
public:
    explicit Writer(const Document &document) : m_document(document) {}

    QByteArray write();

private:
    void collectTables();
    void header();
    void paragraph(const Paragraph &paragraph);
    void paragraphFormat(const ParaFormat &format);
    void bullet(const ParaFormat &format);
    void charFormat(const CharFormat &format);
    void text(QStringView text, Escape escape = Escape::Body);
    void picture(const Picture &picture);
    void word(const char *name, int parameter);

    const Document &m_document;
    QByteArray m_out;
    std::map<QString, int> m_fontNumbers;
    std::vector<QString> m_fonts;
    std::vector<uint32_t> m_colours;
    std::map<uint32_t, int> m_colourNumbers;
    int m_symbolFont = -1;
    bool m_hasBullets = false;
};

QByteArray Writer::write()
{
    qsizetype textSize = 0;
    for (const Paragraph &p : m_document.paragraphs)
        textSize += p.text.size();
    m_out.reserve(textSize + textSize / 2 + 4096);
    collectTables();
    header();
    for (const Paragraph &p : m_document.paragraphs)
        paragraph(p);
    m_out += "}\r\n";
    return m_out;
}

// Fonts and colours are numbered in the order of their first use, so the same document
// always gives the same bytes.
void Writer::collectTables()
{
    for (const Paragraph &p : m_document.paragraphs) {
        m_hasBullets = m_hasBullets || p.format.numbering == 1;
        for (const Span &span : p.spans) {
            // paragraph() writes such a span with the default format, so it needs no table entry.
            if (span.format < 0 || size_t(span.format) >= m_document.charFormats.size())
                continue;
            const CharFormat &format = m_document.charFormats[size_t(span.format)];
            if (!format.fontName.isEmpty() && !m_fontNumbers.count(format.fontName)) {
                // Fonts count from 0, so the number is taken before the push. Colours count from
                // 1, as entry 0 is the empty one that header() writes, so there the push comes
                // first.
                m_fontNumbers[format.fontName] = int(m_fonts.size());
                m_fonts.push_back(format.fontName);
            }
            if (format.rgb && !m_colourNumbers.count(*format.rgb)) {
                m_colours.push_back(*format.rgb);
                m_colourNumbers[*format.rgb] = int(m_colours.size());
            }
        }
    }
    // Readers take font 0 for text that names none, so the bullets' font never has that number.
    if (m_hasBullets)
        m_symbolFont = std::max(1, int(m_fonts.size()));
}

void Writer::header()
{
    m_out += "{\\rtf1\\ansi\\ansicpg1252\\uc1\r\n{\\fonttbl";
    for (size_t i = 0; i < m_fonts.size(); ++i) {
        m_out += "{";
        word("f", int(i));
        m_out += "\\fnil\\fcharset0 ";
        text(m_fonts[i], Escape::FontName);
        m_out += ";}";
    }
    if (m_symbolFont >= 0) {
        m_out += "{";
        word("f", m_symbolFont);
        m_out += "\\fnil\\fcharset2 Symbol;}";
    }
    // The lone semicolon is entry 0. A colour 0xff8000 then comes out as \red255\green128\blue0
    // and a semicolon.
    m_out += "}\r\n{\\colortbl ;";
    for (const uint32_t rgb : m_colours) {
        word("red", int(rgb >> 16 & 0xff));
        word("green", int(rgb >> 8 & 0xff));
        word("blue", int(rgb & 0xff));
        m_out += ";";
    }
    m_out += "}\r\n";
    // \ls1 in a bullet paragraph leads through this override to list 1, whose level format 23 is
    // the bullet; the numbers have to agree with bullet().
    if (m_hasBullets) {
        // One bullet list, for readers that know list tables; \pn serves the older ones.
        m_out += "{\\*\\listtable{\\list\\listtemplateid1\\listsimple{\\listlevel\\levelnfc23"
                 "\\leveljc0\\levelfollow0\\levelstartat1{\\leveltext\\'01\\'b7;}{\\levelnumbers;}";
        word("f", m_symbolFont);
        m_out += "}\\listid1}}\r\n{\\*\\listoverridetable{\\listoverride\\listid1"
                 "\\listoverridecount0\\ls1}}\r\n";
    }
}

void Writer::paragraph(const Paragraph &p)
{
    paragraphFormat(p.format);
    qsizetype position = 0;
    for (const Span &span : p.spans) {
        // A negative span length becomes 0 and one past the end stops there. With 10 characters,
        // position 8 and length 5, 2 are written.
        const qsizetype length = std::clamp<qsizetype>(span.length, 0, p.text.size() - position);
        const bool known = span.format >= 0 && size_t(span.format) < m_document.charFormats.size();
        const CharFormat format =
            known ? m_document.charFormats[size_t(span.format)] : CharFormat{};
        charFormat(format);
        const QStringView spanText = QStringView(p.text).sliced(position, length);
        // A picture is written only for a span that is exactly one U+FFFC; otherwise the
        // characters go out as text.
        const bool isPicture = format.picture >= 0 &&
                               size_t(format.picture) < m_document.pictures.size() &&
                               spanText == QStringView(u"\uFFFC");
        if (isPicture)
            picture(m_document.pictures[size_t(format.picture)]);
        else
            text(spanText);
        position += length;
    }
    // Text that the spans do not cover still goes out, in the default format.
    if (position < p.text.size()) {
        charFormat({});
        text(QStringView(p.text).sliced(position));
    }
    m_out += "\\par\r\n";
}

void Writer::paragraphFormat(const ParaFormat &format)
{
    // \pard clears what the last paragraph set, so indents of 0 and left alignment need no word.
    m_out += "\\pard";
    static const char *const alignments[] = {"\\ql", "\\qr", "\\qc", "\\qj"};
    if (format.alignment > 0 && format.alignment < 4)
        m_out += alignments[format.alignment];
    if (format.leftIndentTwips != 0)
        word("li", format.leftIndentTwips);
    if (format.rightIndentTwips != 0)
        word("ri", format.rightIndentTwips);
    if (format.firstIndentTwips != 0)
        word("fi", format.firstIndentTwips);
    if (format.numbering > 0)
        bullet(format);
}

// The values are those Lists::numbering returns: 1 is the bullet, and 2 to 6 index the styles from
// 0, so 4 gives \pnucltr. Larger values take the last style.
void Writer::bullet(const ParaFormat &format)
{
    if (format.numbering == 1) {
        // m_symbolFont is set by now, since collectTables() has seen this paragraph's bullet.
        m_out += "\\ls1{\\listtext";
        word("f", m_symbolFont);
        m_out += "\\'b7\\tab}{\\*\\pn\\pnlvlblt";
        word("pnf", m_symbolFont);
        word("pnindent", format.numberingOffsetTwips);
        m_out += "{\\pntxtb\\'b7}}";
        return;
    }
    static const char *const styles[] = {"\\pndec", "\\pnlcltr", "\\pnucltr", "\\pnlcrm",
                                         "\\pnucrm"};
    m_out += "{\\*\\pn\\pnlvlbody";
    m_out += styles[std::min(format.numbering, 6) - 2];
    m_out += "\\pnstart1";
    word("pnindent", format.numberingOffsetTwips);
    m_out += "{\\pntxta .}}";
}

void Writer::charFormat(const CharFormat &format)
{
    // \plain drops the format of the span before, so only what is set needs a word.
    m_out += "\\plain";
    if (!format.fontName.isEmpty())
        word("f", m_fontNumbers[format.fontName]);
    // Twips become half-points: 240 gives \fs24.
    if (format.sizeTwips > 0)
        word("fs", format.sizeTwips / 10);
    if (format.rgb)
        word("cf", m_colourNumbers[*format.rgb]);
    if (format.bold)
        m_out += "\\b";
    if (format.italic)
        m_out += "\\i";
    if (format.underline)
        m_out += "\\ul";
    if (format.strikeOut)
        m_out += "\\strike";
    // Ends the last control word; without it \b and the text "old" would read as \bold.
    m_out += ' ';
}

// Plain ASCII goes out in runs; every other character on its own.
void Writer::text(QStringView text, Escape escape)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        qsizetype end = i;
        while (end < text.size() && isPlainAscii(text[end], escape))
            ++end;
        if (end > i) {
            const qsizetype start = m_out.size();
            m_out.resize(start + (end - i));
            for (qsizetype k = i; k < end; ++k)
                m_out[start + (k - i)] = char(text[k].unicode());
            // The character that ended the run is handled below in the same turn, and the loop's
            // ++i then steps over it.
            i = end;
            if (i == text.size())
                break;
        }
        const QChar c = text[i];
        const char16_t u = c.unicode();
        const bool body = escape == Escape::Body;
        if (u == ';' && !body) {
            m_out += "\\'3b";
        } else if (u == '\\' || u == '{' || u == '}') {
            m_out += '\\';
            m_out += char(u);
        } else if (u == '\t' && body) {
            m_out += "\\tab ";
        } else if (u == 0x2028 && body) {
            m_out += "\\line ";
        } else if (u >= 0x20 && u < 0x80) {
            m_out += char(u);
        } else if (const unsigned char byte = windows1252Byte(c); byte != 0) {
            static const char hex[] = "0123456789abcdef";
            m_out += "\\'";
            m_out += hex[byte >> 4];
            m_out += hex[byte & 0xf];
        } else {
            word("u", int(int16_t(u)));
            m_out += '?';
        }
    }
}

void Writer::picture(const Picture &picture)
{
    m_out += "{\\pict";
    m_out += picture.format == "jpeg" ? "\\jpegblip" : "\\pngblip";
    word("picwgoal", picture.widthTwips);
    word("pichgoal", picture.heightTwips);
    m_out += "\r\n";
    // 64 bytes make a line of 128 digits; 150 bytes give lines of 64, 64 and 22 bytes.
    for (qsizetype i = 0; i < picture.data.size(); i += pictureBytesPerLine) {
        m_out +=
            picture.data.sliced(i, std::min(pictureBytesPerLine, picture.data.size() - i)).toHex();
        m_out += "\r\n";
    }
    m_out += "}";
}

// Adds no delimiter, so the caller must go on with something that cannot be read as part of the
// number, such as a backslash, a brace or a semicolon. The buffer of 16 has room for -2147483648,
// which takes 11.
void Writer::word(const char *name, int parameter)
{
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, parameter).ptr;
    m_out += '\\';
    m_out += name;
    m_out += QByteArrayView(digits, end - digits);
}

} // namespace

QByteArray write(const Document &document)
{
    return Writer(document).write();
}

} // namespace rtf
