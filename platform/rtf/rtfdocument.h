#pragma once

#include <QByteArray>
#include <QHashFunctions>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

namespace rtf {

// A picture embedded in the text; the bytes are the file's own.
struct Picture
{
    QByteArray data;
    QByteArray format; // "png", "jpeg", or the metafiles "wmf" and "emf"
    int widthTwips = 0;
    int heightTwips = 0;
    // Metafiles give their own size in hundredths of a millimetre, the others in pixels.
    bool isMetafile() const { return format == "wmf" || format == "emf"; }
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
    enum Position
    {
        Baseline,
        Superscript,
        Subscript
    };
    Position position = Baseline;
    std::optional<uint32_t> highlight; // 0xRRGGBB behind the text; none: no highlight
    int picture = -1;                  // index into Document::pictures for an object character
    bool operator==(const CharFormat &) const = default;
};

inline size_t qHash(const CharFormat &f, size_t seed = 0)
{
    return qHashMulti(seed, f.fontName, f.sizeTwips, f.rgb.value_or(0x1000000), f.bold, f.italic,
                      f.underline, f.strikeOut, int(f.position), f.highlight.value_or(0x1000000),
                      f.picture);
}

struct TabStop
{
    enum Kind
    {
        Left,
        Centre,
        Right,
        Decimal
    };
    int positionTwips = 0; // from the left margin, as RTF measures them
    Kind kind = Left;
    bool operator==(const TabStop &) const = default;
};

// A paragraph's tab stops. Most paragraphs have none, and documents have many paragraphs:
// none cost a single null pointer to keep, copy and free.
class TabStops
{
public:
    TabStops() = default;
    TabStops(std::initializer_list<TabStop> tabs) { assign(tabs.begin(), tabs.end()); }
    TabStops(const TabStops &other) { *this = other; }
    TabStops(TabStops &&) noexcept = default;
    TabStops &operator=(TabStops &&) noexcept = default;
    TabStops &operator=(const TabStops &other)
    {
        if (this != &other)
            assign(other.begin(), other.end());
        return *this;
    }

    template <typename Iterator> void assign(Iterator first, Iterator last)
    {
        m_tabs = first == last ? nullptr : std::make_unique<std::vector<TabStop>>(first, last);
    }
    void push_back(const TabStop &tab)
    {
        if (!m_tabs)
            m_tabs = std::make_unique<std::vector<TabStop>>();
        m_tabs->push_back(tab);
    }
    bool empty() const { return !m_tabs; }
    const TabStop *begin() const { return m_tabs ? m_tabs->data() : nullptr; }
    const TabStop *end() const { return m_tabs ? m_tabs->data() + m_tabs->size() : nullptr; }
    bool operator==(const TabStops &other) const
    {
        return std::equal(begin(), end(), other.begin(), other.end());
    }

private:
    std::unique_ptr<std::vector<TabStop>> m_tabs;
};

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
    int spaceBeforeTwips = 0;
    int spaceAfterTwips = 0;
    // As \sl has it: 0 single spacing; above 0 at least that many twips, below 0 exactly
    // that many; with lineSpacingMultiple a multiple of single spacing, 240 for single.
    int lineSpacing = 0;
    bool lineSpacingMultiple = false;
    TabStops tabs; // in order of position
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
    // The face and size that text naming none is shown in; empty and 0 when unknown.
    QString baseFontName;
    int baseSizeTwips = 0;
    std::vector<CharFormat> charFormats; // distinct formats
    std::vector<Paragraph> paragraphs;   // at least one after a successful read
    std::vector<Picture> pictures;
    bool operator==(const Document &) const = default;
};

} // namespace rtf
