#pragma once

#include <QByteArray>
#include <QHashFunctions>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace rtf {

// A picture embedded in the text; the bytes are the file's own (PNG or JPEG).
struct Picture
{
    QByteArray data;
    QByteArray format; // "png" or "jpeg"
    int widthTwips = 0;
    int heightTwips = 0;
    bool operator==(const Picture &) const = default;
};

struct CharFormat
{
    QString fontName;            // empty: the document's default font
    int sizeTwips = 0;           // twentieths of a point; 0: the default size
    std::optional<uint32_t> rgb; // 0xRRGGBB; none: the automatic colour
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int picture = -1; // index into Document::pictures for an object character
    bool operator==(const CharFormat &) const = default;
};

inline size_t qHash(const CharFormat &f, size_t seed = 0)
{
    return qHashMulti(seed, f.fontName, f.sizeTwips, f.rgb.value_or(0x1000000), f.bold, f.italic,
                      f.underline, f.strikeOut, f.picture);
}

struct ParaFormat
{
    int alignment = 0; // 0 left, 1 right, 2 centre, 3 justified
    int numbering = 0; // 0 none, 1 bullet, 2 and above numbered styles
    // The offset of a numbered paragraph: how far its lines after the first stand right of
    // the first line (the bullet's hanging indent); 0 without numbering. Indents as RTF has
    // them: \li, \ri, and \fi from \li.
    int numberingOffsetTwips = 0;
    int leftIndentTwips = 0;
    int rightIndentTwips = 0;
    int firstIndentTwips = 0;
    bool operator==(const ParaFormat &) const = default;
};

// A run of a paragraph's text in one character format.
struct Span
{
    int length = 0;
    int format = 0; // index into Document::charFormats
    bool operator==(const Span &) const = default;
};

// One paragraph: its text without a paragraph mark (U+2028 for a line break inside it,
// U+FFFC for a picture), spans that cover the text in order, and its paragraph format.
struct Paragraph
{
    QString text;
    std::vector<Span> spans;
    ParaFormat format;
    bool operator==(const Paragraph &) const = default;
};

struct Document
{
    std::vector<CharFormat> charFormats; // distinct formats
    std::vector<Paragraph> paragraphs;   // at least one after a successful read
    std::vector<Picture> pictures;
    bool operator==(const Document &) const = default;
};

} // namespace rtf
