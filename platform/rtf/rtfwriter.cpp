#include "platform/rtf/rtfwriter.h"

#include "platform/rtf/codepage.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>

namespace rtf {

namespace {

// Pictures are written as hex in lines of this many bytes.
constexpr qsizetype pictureBytesPerLine = 64;
// Some readers take time that grows with the square of the paragraphs in list tables: a
// document with more bullets than this has them in the older \pn form alone.
constexpr int maxListedBullets = 1000;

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
    void addColour(std::optional<uint32_t> rgb);
    void header();
    template <typename Callback> void forEachRun(const Paragraph &p, Callback &&callback) const;
    const Picture *pictureOf(const CharFormat &format, QStringView text) const;
    void paragraph(const Paragraph &paragraph);
    void paragraphFormat(const ParaFormat &format);
    void bullet(const ParaFormat &format);
    void runFormat(const CharFormat &format);
    void endGroup();
    void formatChanges(const CharFormat &from, const CharFormat &to);
    void toggle(bool from, bool to, const char *on, const char *off);
    void text(QStringView text, Escape escape = Escape::Body);
    void picture(const Picture &picture);
    void raw(QByteArrayView bytes);
    void control(const char *name);
    void word(const char *name, int parameter);

    const Document &m_document;
    QByteArray m_out;
    bool m_delimit = false; // the output ends in a control word, which text must not extend
    std::map<QString, int> m_fontNumbers;
    std::vector<QString> m_fonts;
    std::vector<uint32_t> m_colours;
    std::map<uint32_t, int> m_colourNumbers;
    int m_symbolFont = -1;
    int m_bullets = 0;
    // A bullet list for each pair of indents that bullets have, \li and \fi, numbered from 1:
    // some readers take a bullet's indents from its list alone.
    std::map<std::pair<int, int>, int> m_bulletLists;
    std::optional<CharFormat> m_run;       // the character format in effect; none at the start
    std::optional<CharFormat> m_group;     // that of the run's own group, while one is open
    std::optional<ParaFormat> m_paragraph; // the paragraph format in effect, when it carries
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
    raw("}\r\n");
    return m_out;
}

// Fonts and colours are numbered in the order of their first use, so the same document
// always gives the same bytes; the base font, when known, is font 0 and the default.
void Writer::collectTables()
{
    const auto addFont = [this](const QString &name) {
        if (!name.isEmpty() && !m_fontNumbers.count(name)) {
            m_fontNumbers[name] = int(m_fonts.size());
            m_fonts.push_back(name);
        }
    };
    addFont(m_document.baseFontName);
    for (const Paragraph &p : m_document.paragraphs) {
        if (p.format.numbering == 1) {
            ++m_bullets;
            const std::pair indents(p.format.leftIndentTwips, p.format.firstIndentTwips);
            m_bulletLists.try_emplace(indents, int(m_bulletLists.size()) + 1);
        }
        // A picture is written without the format of its run.
        forEachRun(p, [&](const CharFormat &format, QStringView text) {
            if (pictureOf(format, text))
                return;
            addFont(format.fontName);
            addColour(format.rgb);
            addColour(format.highlight);
        });
    }
    // Readers take font 0 for text that names none, so the bullets' font never has that number.
    if (m_bullets > maxListedBullets)
        m_bulletLists.clear();
    if (m_bullets > 0)
        m_symbolFont = std::max(1, int(m_fonts.size()));
}

void Writer::addColour(std::optional<uint32_t> rgb)
{
    if (rgb && !m_colourNumbers.count(*rgb)) {
        m_colours.push_back(*rgb);
        m_colourNumbers[*rgb] = int(m_colours.size());
    }
}

void Writer::header()
{
    raw("{\\rtf1\\ansi\\ansicpg1252");
    if (!m_document.baseFontName.isEmpty())
        word("deff", 0);
    raw("\\uc1\r\n{\\fonttbl");
    for (size_t i = 0; i < m_fonts.size(); ++i) {
        raw("{");
        word("f", int(i));
        raw("\\fnil\\fcharset0 ");
        text(m_fonts[i], Escape::FontName);
        raw(";}");
    }
    if (m_symbolFont >= 0) {
        raw("{");
        word("f", m_symbolFont);
        raw("\\fnil\\fcharset2 Symbol;}");
    }
    raw("}\r\n{\\colortbl ;");
    for (const uint32_t rgb : m_colours) {
        word("red", int(rgb >> 16 & 0xff));
        word("green", int(rgb >> 8 & 0xff));
        word("blue", int(rgb & 0xff));
        raw(";");
    }
    raw("}\r\n");
    if (m_bulletLists.empty())
        return;
    // Lists for readers that know list tables; \pn serves the older ones.
    std::vector<std::pair<int, int>> lists(m_bulletLists.size());
    for (const auto &[indents, number] : m_bulletLists)
        lists[size_t(number - 1)] = indents;
    raw("{\\*\\listtable");
    for (size_t i = 0; i < lists.size(); ++i) {
        raw("{\\list");
        word("listtemplateid", int(i) + 1);
        raw("\\listsimple{\\listlevel\\levelnfc23\\leveljc0\\levelfollow0\\levelstartat1"
            "{\\leveltext\\'01\\'b7;}{\\levelnumbers;}");
        word("f", m_symbolFont);
        word("fi", lists[i].second);
        word("li", lists[i].first);
        raw("}");
        word("listid", int(i) + 1);
        raw("}\r\n");
    }
    raw("}\r\n{\\*\\listoverridetable");
    for (size_t i = 0; i < lists.size(); ++i) {
        raw("{\\listoverride");
        word("listid", int(i) + 1);
        raw("\\listoverridecount0");
        word("ls", int(i) + 1);
        raw("}");
    }
    raw("}\r\n");
}

// Calls back with the format and text of each span, cut to the paragraph's text, and of the
// text that no span covers, in the default format.
template <typename Callback> void Writer::forEachRun(const Paragraph &p, Callback &&callback) const
{
    qsizetype position = 0;
    for (const Span &span : p.spans) {
        const qsizetype length = std::clamp<qsizetype>(span.length, 0, p.text.size() - position);
        const bool known = span.format >= 0 && size_t(span.format) < m_document.charFormats.size();
        static const CharFormat none;
        callback(known ? m_document.charFormats[size_t(span.format)] : none,
                 QStringView(p.text).sliced(position, length));
        position += length;
    }
    if (position < p.text.size())
        callback(CharFormat{}, QStringView(p.text).sliced(position));
}

// The picture that a run stands for, or none for a run of text.
const Picture *Writer::pictureOf(const CharFormat &format, QStringView text) const
{
    const bool isPicture = format.picture >= 0 &&
                           size_t(format.picture) < m_document.pictures.size() &&
                           text == QStringView(u"\uFFFC");
    return isPicture ? &m_document.pictures[size_t(format.picture)] : nullptr;
}

void Writer::paragraph(const Paragraph &p)
{
    paragraphFormat(p.format);
    forEachRun(p, [this](const CharFormat &format, QStringView runText) {
        if (const Picture *shown = pictureOf(format, runText)) {
            endGroup();
            picture(*shown);
            return;
        }
        runFormat(format);
        text(runText);
    });
    endGroup();
    raw("\\par\r\n");
}

// Paragraph formats carry from one paragraph to the next, so a paragraph formatted as the one
// before it needs none of its own; a list paragraph always restates its list.
void Writer::paragraphFormat(const ParaFormat &format)
{
    if (m_paragraph == format)
        return;
    m_paragraph = format.numbering == 0 ? std::optional(format) : std::nullopt;
    control("pard");
    static const char *const alignments[] = {"ql", "qr", "qc", "qj"};
    if (format.alignment > 0 && format.alignment < 4)
        control(alignments[format.alignment]);
    if (format.leftIndentTwips != 0)
        word("li", format.leftIndentTwips);
    if (format.rightIndentTwips != 0)
        word("ri", format.rightIndentTwips);
    if (format.firstIndentTwips != 0)
        word("fi", format.firstIndentTwips);
    if (format.spaceBeforeTwips != 0)
        word("sb", format.spaceBeforeTwips);
    if (format.spaceAfterTwips != 0)
        word("sa", format.spaceAfterTwips);
    if (format.lineSpacing != 0) {
        word("sl", format.lineSpacing);
        word("slmult", format.lineSpacingMultiple ? 1 : 0);
    }
    static const char *const tabKinds[] = {nullptr, "tqc", "tqr", "tqdec"};
    for (const TabStop &tab : format.tabs) {
        if (tab.kind != TabStop::Left)
            control(tabKinds[tab.kind]);
        word("tx", tab.positionTwips);
    }
    if (format.numbering > 0)
        bullet(format);
}

void Writer::bullet(const ParaFormat &format)
{
    if (format.numbering == 1) {
        if (m_bulletLists.empty()) {
            raw("{\\pntext");
        } else {
            word("ls", m_bulletLists[{format.leftIndentTwips, format.firstIndentTwips}]);
            raw("{\\listtext");
        }
        word("f", m_symbolFont);
        raw("\\'b7\\tab}{\\*\\pn\\pnlvlblt");
        word("pnf", m_symbolFont);
        word("pnindent", format.numberingOffsetTwips);
        raw("{\\pntxtb\\'b7}}");
        return;
    }
    static const char *const styles[] = {"\\pndec", "\\pnlcltr", "\\pnucltr", "\\pnlcrm",
                                         "\\pnucrm"};
    raw("{\\*\\pn\\pnlvlbody");
    raw(styles[std::min(format.numbering, 6) - 2]);
    raw("\\pnstart1");
    word("pnindent", format.numberingOffsetTwips);
    raw("{\\pntxta .}}");
}

// Each run states what differs from the run before it, as toggles: text in the base font
// and size names them too. Only a run without a font or a size after one that has them
// starts again from \plain, since RTF cannot switch a font or a size off. A superscript,
// subscript or highlighted run goes in a group of its own, since some readers know no word
// that switches these off; runs after it in the same format go on in the group.
void Writer::runFormat(const CharFormat &source)
{
    // The format as it is written: sizes in half points.
    CharFormat format = source;
    format.picture = -1;
    if (format.fontName.isEmpty())
        format.fontName = m_document.baseFontName;
    if (format.sizeTwips <= 0)
        format.sizeTwips = std::max(0, m_document.baseSizeTwips);
    format.sizeTwips -= format.sizeTwips % 10;
    const bool grouped = format.position != CharFormat::Baseline || format.highlight;
    if (grouped && m_group == format)
        return;
    endGroup();
    if (grouped) {
        raw("{");
        m_group = format;
    }
    if (m_run && m_run->fontName.isEmpty() == format.fontName.isEmpty() &&
        (m_run->sizeTwips == 0) == (format.sizeTwips == 0)) {
        formatChanges(*m_run, format);
    } else {
        if (m_run)
            control("plain");
        formatChanges({}, format);
    }
    if (!grouped)
        m_run = format;
}

void Writer::endGroup()
{
    if (m_group)
        raw("}");
    m_group.reset();
}

void Writer::formatChanges(const CharFormat &from, const CharFormat &to)
{
    if (to.fontName != from.fontName && !to.fontName.isEmpty())
        word("f", m_fontNumbers[to.fontName]);
    if (to.sizeTwips != from.sizeTwips && to.sizeTwips > 0)
        word("fs", to.sizeTwips / 10);
    if (to.rgb != from.rgb)
        word("cf", to.rgb ? m_colourNumbers[*to.rgb] : 0);
    toggle(from.bold, to.bold, "b", "b0");
    toggle(from.italic, to.italic, "i", "i0");
    toggle(from.underline, to.underline, "ul", "ulnone");
    toggle(from.strikeOut, to.strikeOut, "strike", "strike0");
    if (to.position != from.position) {
        static const char *const positions[] = {"nosupersub", "super", "sub"};
        control(positions[to.position]);
    }
    if (to.highlight != from.highlight)
        word("highlight", to.highlight ? m_colourNumbers[*to.highlight] : 0);
}

void Writer::toggle(bool from, bool to, const char *on, const char *off)
{
    if (from != to)
        control(to ? on : off);
}

// Plain ASCII goes out in runs; every other character on its own.
void Writer::text(QStringView text, Escape escape)
{
    if (text.isEmpty())
        return;
    if (m_delimit)
        m_out += ' ';
    m_delimit = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        qsizetype end = i;
        while (end < text.size() && isPlainAscii(text[end], escape))
            ++end;
        if (end > i) {
            const qsizetype start = m_out.size();
            m_out.resize(start + (end - i));
            for (qsizetype k = i; k < end; ++k)
                m_out[start + (k - i)] = char(text[k].unicode());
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
    m_delimit = false;
}

void Writer::picture(const Picture &picture)
{
    raw("{\\pict");
    if (picture.isMetafile()) {
        control(picture.format == "wmf" ? "wmetafile8" : "emfblip");
        word("picw", int(qint64(picture.widthTwips) * 2540 / 1440));
        word("pich", int(qint64(picture.heightTwips) * 2540 / 1440));
    } else {
        control(picture.format == "jpeg" ? "jpegblip" : "pngblip");
    }
    word("picwgoal", picture.widthTwips);
    word("pichgoal", picture.heightTwips);
    raw("\r\n");
    for (qsizetype i = 0; i < picture.data.size(); i += pictureBytesPerLine) {
        m_out +=
            picture.data.sliced(i, std::min(pictureBytesPerLine, picture.data.size() - i)).toHex();
        m_out += "\r\n";
    }
    raw("}");
}

void Writer::raw(QByteArrayView bytes)
{
    m_out += bytes;
    m_delimit = false;
}

void Writer::control(const char *name)
{
    m_out += '\\';
    m_out += name;
    m_delimit = true;
}

void Writer::word(const char *name, int parameter)
{
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, parameter).ptr;
    m_out += '\\';
    m_out += name;
    m_out += QByteArrayView(digits, end - digits);
    m_delimit = true;
}

} // namespace

QByteArray write(const Document &document)
{
    return Writer(document).write();
}

} // namespace rtf
