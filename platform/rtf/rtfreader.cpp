#include "platform/rtf/rtfreader.h"

#include "platform/rtf/codepage.h"
#include "platform/rtf/documentbuilder.h"
#include "platform/rtf/rtfcolourtable.h"
#include "platform/rtf/rtffonttable.h"
#include "platform/rtf/rtfkeywords.h"
#include "platform/rtf/rtflexer.h"
#include "platform/rtf/rtflists.h"
#include "platform/rtf/symbolfonts.h"

#include <algorithm>
#include <climits>
#include <string_view>
#include <type_traits>

namespace rtf {

namespace {

// Deeper groups are skipped whole: no word processor nests this deep, hostile files do.
constexpr int maxDepth = 512;
// Twips and half-points are clamped so that no arithmetic on them overflows.
constexpr int maxTwips = 1 << 22;
constexpr int maxTabs = 64;
// In a format key, the font of text that names none.
constexpr int noFont = INT_MIN;

enum class Destination
{
    Body,
    Skip,
    FontTable,
    ColorTable,
    Pict,
    Pn,
    ListTable,
    Overrides
};

struct ParagraphState
{
    int alignment = 0;
    int leftIndent = 0;
    int rightIndent = 0;
    int firstIndent = 0;
    int pnNumbering = 0;
    int pnIndent = 0;
    int ls = 0;
    int level = 0;
    int spaceBefore = 0;
    int spaceAfter = 0;
    int lineSpacing = 0;
    bool lineSpacingMultiple = false;
    int tabCount = 0;                          // the first entries of Reader::m_tabs
    TabStop::Kind nextTabKind = TabStop::Left; // of the \tx to come
};

struct State
{
    Destination destination = Destination::Body;
    int font = -1;
    int halfPoints = 0;
    int colour = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    CharFormat::Position position = CharFormat::Baseline;
    int highlight = 0;    // an index into the colour table; 0 for none
    bool hidden = false;  // hidden text is not shown, so it is not read either
    bool deleted = false; // nor is a tracked deletion
    int skipAfterUnicode = 1;
    ParagraphState paragraph;
    bool inUpr = false;           // inside \upr, whose \ud group holds the text to use
    Destination uprDestination{}; // the destination around the \upr
    bool inShape = false;         // inside \shpinst, whose \shptxt groups hold text
};

// What a character format is made of, before its font and colour are looked up.
struct FormatKey
{
    int font = 0;
    int halfPoints = 0;
    int colour = 0;
    int highlight = 0;
    // The default -1 equals no real key, whose styles run from 0 to 15, so a cleared key forces
    // the next format to be set.
    int styles = -1;
    bool operator==(const FormatKey &) const = default;
};

size_t qHash(const FormatKey &key, size_t seed = 0)
{
    // Two words to hash instead of five: the reader looks a key up at every format change.
    const quint64 size = quint64(uint32_t(key.font)) << 32 | uint32_t(key.halfPoints);
    const quint64 look =
        quint64(uint32_t(key.colour)) << 32 | (uint32_t(key.highlight) << 8 ^ uint32_t(key.styles));
    return qHashMulti(seed, size, look);
}

struct PictureInProgress
{
    Picture picture;
    int nibble = -1;
    int width = 0; // for a picture without its size in twips: pixels, or 0.01 mm in a metafile
    int height = 0;
    int scaleX = 100;
    int scaleY = 100;
};

bool isRtf(QByteArrayView bytes)
{
    qsizetype start = 0;
    while (start < bytes.size() && QChar::isSpace(uchar(bytes[start])))
        ++start;
    return bytes.sliced(start).startsWith("{\\rtf");
}

class Reader
{
public:
    explicit Reader(Document &document) : m_builder(document) {}

    void read(QByteArrayView bytes);

private:
    State &state() { return m_stack.back(); }
    void groupStart(const char *groupStart);
    void groupEnd();
    bool resumeAfterStrayEnd(QByteArrayView bytes, const Lexer &lexer);
    bool starMarksDestination(const char *star) const;
    void word(const Token &token);
    void destinationWord(Keyword word);
    void bodyWord(Keyword word, const Token &token);
    void tableWord(Keyword word, const Token &token);
    void unicode(int value);
    void text(QByteArrayView bytes, bool ascii = false);
    void byte(unsigned char value);
    void bodyText(QByteArrayView bytes, bool ascii = false);
    void symbolText(QByteArrayView bytes);
    bool shown() const { return !m_stack.back().hidden && !m_stack.back().deleted; }
    void character(QChar c);
    void characters(QStringView text, bool symbols = false);
    void endParagraph();
    void beginShapeText();
    ParaFormat paragraphFormat() const;
    ParaFormat paragraphFormatOf(const ParagraphState &p) const;
    void finishPicture();
    void setFont(int font);
    void setDocumentCodePage(int number);
    void forgetActiveFont();
    CodePage &activeCodePage();
    const SymbolTable *activeSymbols();
    void flushFormat(bool symbols = false);

    DocumentBuilder m_builder;
    std::vector<State> m_stack;
    int m_skippedDepth = 0;
    bool m_ignorable = false;
    // The tab stops of the paragraph state, which holds only their count so that it stays
    // cheap to copy at every group.
    std::vector<TabStop> m_tabs;
    const char *m_groupStart = nullptr; // just past the brace, until a group within it ends
    State m_root;                       // the outermost group's state as it ended
    ParaFormat m_lastFormat;            // that of the paragraph open when the outermost group ended
    qsizetype m_readUntil = -1;         // after a stray group end: just past the file's last one
    int m_skipCount = 0;                // bytes still to skip after \u
    QByteArray m_sequence;              // the first bytes of a character of several bytes
    int m_sequenceLength = 1;
    bool m_formatChanged = true;
    bool m_symbolFormat = false; // the current format is that of a symbol font's characters
    FormatKey m_formatKey;
    QHash<FormatKey, int> m_formatOfKey; // valid until a font or colour table changes
    bool m_listText = false;

    int m_defaultFont = -1;
    CodePages m_codePages;
    FontTable m_fonts{m_codePages};
    ColourTable m_colours;
    Lists m_lists;
    PictureInProgress m_picture;
    size_t m_pictureDepth = 0;
    size_t m_pnOwner = 0;         // the group whose paragraph a \pn group describes
    size_t m_footnoteDepth = 0;   // the footnote's group, while one is read
    size_t m_shapeTextDepth = 0;  // the text box's group, while one is read
    CodePage *m_active = nullptr; // of the current font
    const SymbolTable *m_symbols = nullptr;
    bool m_symbolsKnown = false;
};

void Reader::read(QByteArrayView bytes)
{
    Lexer lexer(bytes);
    for (Token token = lexer.next(); token.kind != Token::End; token = lexer.next()) {
        if (token.kind == Token::GroupStart) {
            groupStart(lexer.position());
            continue;
        }
        if (token.kind == Token::GroupEnd) {
            groupEnd();
            if (m_stack.empty() && !resumeAfterStrayEnd(bytes, lexer))
                break;
            continue;
        }
        if (m_stack.empty() || m_skippedDepth > 0)
            continue;
        if (m_skipCount > 0 && token.kind != Token::Text) {
            --m_skipCount;
            continue;
        }
        switch (token.kind) {
        case Token::Word:
        case Token::Symbol:
            word(token);
            break;
        case Token::HexByte:
            byte(uchar(token.parameter));
            break;
        case Token::Binary:
            if (state().destination == Destination::Pict)
                m_picture.picture.data.append(token.name);
            break;
        case Token::Text:
            text(token.name, token.ascii);
            break;
        default:
            break;
        }
        if (token.kind != Token::Symbol || token.name != "*")
            m_ignorable = false;
    }
    // Groups left open by a damaged file end with it.
    while (!m_stack.empty())
        groupEnd();
    m_builder.finish(m_lastFormat);
    m_builder.setBaseFont(m_fonts.name(m_defaultFont));
}

// A group end too many ends the outermost group early: the document goes on up to the last
// group end of the file, unless another document starts before it.
bool Reader::resumeAfterStrayEnd(QByteArrayView bytes, const Lexer &lexer)
{
    const qsizetype at = lexer.position() - bytes.data();
    if (m_readUntil < 0) {
        const std::string_view rest(bytes.data() + at, size_t(bytes.size() - at));
        const size_t nextDocument = rest.find("{\\rtf");
        const size_t lastEnd =
            rest.rfind('}', nextDocument == rest.npos ? rest.npos : nextDocument);
        m_readUntil =
            lastEnd == rest.npos || lastEnd >= nextDocument ? at : at + qsizetype(lastEnd) + 1;
    }
    if (at >= m_readUntil)
        return false;
    m_stack.push_back(m_root);
    return true;
}

// \* marks a destination only at the start of its group, or after the group's first word.
bool Reader::starMarksDestination(const char *star) const
{
    const auto skipLineEnds = [star](const char *p) {
        while (p < star && (*p == '\r' || *p == '\n'))
            ++p;
        return p;
    };
    const auto skipWhile = [star](const char *p, auto test) {
        while (p < star && test(*p))
            ++p;
        return p;
    };
    const char *p = m_groupStart ? skipLineEnds(m_groupStart) : nullptr;
    if (!p || p == star)
        return p != nullptr;
    if (*p != '\\')
        return false;
    const char *name = p + 1;
    p = skipWhile(name, [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
    if (p == name)
        return false;
    p = skipWhile(p < star && *p == '-' ? p + 1 : p, [](char c) { return c >= '0' && c <= '9'; });
    return skipLineEnds(p < star && *p == ' ' ? p + 1 : p) == star;
}

void Reader::groupStart(const char *groupStart)
{
    m_skipCount = 0;
    m_ignorable = false;
    m_groupStart = groupStart;
    if (m_skippedDepth > 0 || int(m_stack.size()) >= maxDepth) {
        ++m_skippedDepth;
        return;
    }
    m_stack.push_back(m_stack.empty() ? State{} : state());
}

void Reader::groupEnd()
{
    m_skipCount = 0;
    m_ignorable = false;
    if (m_skippedDepth > 0) {
        --m_skippedDepth;
        return;
    }
    if (m_stack.empty())
        return;
    if (m_stack.size() == 1)
        m_lastFormat = paragraphFormat();
    const State ended = state();
    m_stack.pop_back();
    static_assert(std::is_trivially_copyable_v<State>);
    m_groupStart = nullptr; // a \* after a group is no destination mark
    if (m_stack.size() < m_footnoteDepth) {
        m_footnoteDepth = 0;
        m_sequence.clear();
        m_builder.endAside(paragraphFormatOf(ended.paragraph));
    }
    if (m_stack.size() < m_shapeTextDepth) {
        m_shapeTextDepth = 0;
        if (!m_builder.paragraphIsEmpty())
            m_builder.endParagraph(paragraphFormatOf(ended.paragraph));
    }
    if (m_stack.empty())
        m_root = ended;
    if (ended.destination == Destination::Pict && m_stack.size() < m_pictureDepth)
        finishPicture();
    if (ended.destination == Destination::FontTable) {
        m_fonts.endFont();
        forgetActiveFont();
    }
    if (ended.destination == Destination::ColorTable)
        m_colours.finish();
    if (ended.destination == Destination::FontTable ||
        ended.destination == Destination::ColorTable) {
        m_formatOfKey.clear();
        m_formatKey = {};
    }
    if (!m_stack.empty() && ended.font != state().font)
        setFont(state().font);
    m_formatChanged = true;
}

void Reader::word(const Token &token)
{
    State &s = state();
    if (token.kind == Token::Symbol) {
        if (token.name[0] == '*' && starMarksDestination(token.name.data() - 1))
            m_ignorable = true;
        if (token.name[0] == '\\' || token.name[0] == '{' || token.name[0] == '}')
            return text(token.name);
        if (s.destination != Destination::Body)
            return;
        switch (token.name[0]) {
        case '~':
            return character(QChar(0x00a0));
        case '-':
            return character(QChar(0x00ad));
        case '_':
            return character(QChar(0x2011));
        default:
            return;
        }
    }
    const Keyword w = keyword(token.name);
    if (s.destination == Destination::Skip) {
        if (w == Keyword::Ud && s.inUpr)
            s.destination = s.uprDestination;
        else if (w == Keyword::ShpTxt && s.inShape && m_shapeTextDepth == 0)
            beginShapeText();
        return;
    }
    if (w >= Keyword::FontTable && w <= Keyword::Skipped) {
        destinationWord(w);
        return;
    }
    if (m_ignorable) {
        if (w != Keyword::Ud)
            s.destination = Destination::Skip;
        return;
    }
    if (w == Keyword::U)
        unicode(token.parameter);
    else if (s.destination == Destination::Body)
        bodyWord(w, token);
    else
        tableWord(w, token);
}

void Reader::destinationWord(Keyword word)
{
    State &s = state();
    switch (word) {
    case Keyword::FontTable:
        s.destination = Destination::FontTable;
        break;
    case Keyword::ColorTable:
        s.destination = Destination::ColorTable;
        m_colours.clear();
        break;
    case Keyword::Pict:
        s.destination = Destination::Pict;
        m_picture = {};
        m_pictureDepth = m_stack.size();
        break;
    case Keyword::Pn:
        s.destination = Destination::Pn;
        m_pnOwner = m_stack.size() >= 2 ? m_stack.size() - 2 : 0;
        break;
    case Keyword::ListTable:
        s.destination = Destination::ListTable;
        break;
    case Keyword::ListOverrideTable:
        s.destination = Destination::Overrides;
        break;
    case Keyword::ListText:
    case Keyword::PnText:
        m_listText = true;
        s.destination = Destination::Skip;
        break;
    case Keyword::ShpPict:
        break;
    case Keyword::ShpInst:
        s.destination = Destination::Skip;
        s.inShape = true;
        break;
    case Keyword::Footnote:
        if (m_footnoteDepth > 0 || m_shapeTextDepth > 0 || s.destination != Destination::Body) {
            s.destination = Destination::Skip;
            break;
        }
        // Out of the running text, to the end of the document.
        m_footnoteDepth = m_stack.size();
        m_sequence.clear();
        m_builder.beginAside();
        break;
    default:
        s.destination = Destination::Skip;
        break;
    }
}

void Reader::bodyWord(Keyword word, const Token &token)
{
    State &s = state();
    const int p = token.parameter;
    const bool on = !token.hasParameter || p != 0;
    const int twips = std::clamp(p, -maxTwips, maxTwips);
    switch (word) {
    case Keyword::Ansi:
        setDocumentCodePage(1252);
        break;
    case Keyword::AnsiCpg:
        setDocumentCodePage(p);
        break;
    case Keyword::Mac:
        setDocumentCodePage(10000);
        break;
    case Keyword::Pc:
        setDocumentCodePage(437);
        break;
    case Keyword::Pca:
        setDocumentCodePage(850);
        break;
    case Keyword::Deff:
        m_defaultFont = p;
        setFont(p);
        break;
    case Keyword::Uc:
        s.skipAfterUnicode = std::max(0, p);
        break;
    case Keyword::Upr:
        s.uprDestination = s.destination;
        s.inUpr = true;
        s.destination = Destination::Skip;
        break;
    case Keyword::F:
        setFont(p);
        break;
    case Keyword::Plain:
        s.halfPoints = 0;
        s.colour = 0;
        s.highlight = 0;
        s.position = CharFormat::Baseline;
        s.bold = s.italic = s.underline = s.strikeOut = s.hidden = s.deleted = false;
        setFont(m_defaultFont);
        break;
    case Keyword::Fs:
        s.halfPoints = std::clamp(p, 0, maxTwips);
        m_formatChanged = true;
        break;
    case Keyword::Cf:
        s.colour = p;
        m_formatChanged = true;
        break;
    case Keyword::B:
        s.bold = on;
        m_formatChanged = true;
        break;
    case Keyword::I:
        s.italic = on;
        m_formatChanged = true;
        break;
    case Keyword::Ul:
        s.underline = on;
        m_formatChanged = true;
        break;
    case Keyword::UlNone:
        s.underline = false;
        m_formatChanged = true;
        break;
    case Keyword::Strike:
        s.strikeOut = on;
        m_formatChanged = true;
        break;
    case Keyword::Hidden:
        s.hidden = on;
        break;
    case Keyword::Deleted:
        s.deleted = on;
        break;
    case Keyword::Super:
    case Keyword::Up:
        s.position = on ? CharFormat::Superscript : CharFormat::Baseline;
        m_formatChanged = true;
        break;
    case Keyword::Sub:
    case Keyword::Dn:
        s.position = on ? CharFormat::Subscript : CharFormat::Baseline;
        m_formatChanged = true;
        break;
    case Keyword::NoSuperSub:
        s.position = CharFormat::Baseline;
        m_formatChanged = true;
        break;
    case Keyword::Highlight:
        s.highlight = p;
        m_formatChanged = true;
        break;
    case Keyword::Pard:
        s.paragraph = {};
        break;
    case Keyword::Ql:
        s.paragraph.alignment = 0;
        break;
    case Keyword::Qr:
        s.paragraph.alignment = 1;
        break;
    case Keyword::Qc:
        s.paragraph.alignment = 2;
        break;
    case Keyword::Qj:
        s.paragraph.alignment = 3;
        break;
    case Keyword::Li:
        s.paragraph.leftIndent = twips;
        break;
    case Keyword::Ri:
        s.paragraph.rightIndent = twips;
        break;
    case Keyword::Fi:
        s.paragraph.firstIndent = twips;
        break;
    case Keyword::Ls:
        s.paragraph.ls = p;
        break;
    case Keyword::Ilvl:
        s.paragraph.level = p;
        break;
    case Keyword::Sb:
        s.paragraph.spaceBefore = std::clamp(twips, 0, maxTwips);
        break;
    case Keyword::Sa:
        s.paragraph.spaceAfter = std::clamp(twips, 0, maxTwips);
        break;
    case Keyword::Sl:
        s.paragraph.lineSpacing = twips;
        break;
    case Keyword::SlMult:
        s.paragraph.lineSpacingMultiple = on;
        break;
    case Keyword::Tqc:
        s.paragraph.nextTabKind = TabStop::Centre;
        break;
    case Keyword::Tqr:
        s.paragraph.nextTabKind = TabStop::Right;
        break;
    case Keyword::Tqdec:
        s.paragraph.nextTabKind = TabStop::Decimal;
        break;
    case Keyword::Tx:
        // As many as a document could sensibly use; hostile files give endless lists.
        if (s.paragraph.tabCount < maxTabs) {
            m_tabs.resize(size_t(s.paragraph.tabCount));
            m_tabs.push_back({std::clamp(twips, 0, maxTwips), s.paragraph.nextTabKind});
            ++s.paragraph.tabCount;
        }
        s.paragraph.nextTabKind = TabStop::Left;
        break;
    case Keyword::Tb:
        s.paragraph.nextTabKind = TabStop::Left;
        break;
    case Keyword::Par:
    case Keyword::Sect:
    case Keyword::Page:
    case Keyword::Cell:
        endParagraph();
        break;
    case Keyword::Row:
        if (!m_builder.paragraphIsEmpty())
            endParagraph();
        break;
    case Keyword::Line:
        character(QChar(0x2028));
        break;
    case Keyword::Tab:
        character(QChar('\t'));
        break;
    case Keyword::EmDash:
        character(QChar(0x2014));
        break;
    case Keyword::EnDash:
        character(QChar(0x2013));
        break;
    case Keyword::EmSpace:
        character(QChar(0x2003));
        break;
    case Keyword::EnSpace:
        character(QChar(0x2002));
        break;
    case Keyword::QmSpace:
        character(QChar(0x2005));
        break;
    case Keyword::Bullet:
        character(QChar(0x2022));
        break;
    case Keyword::LQuote:
        character(QChar(0x2018));
        break;
    case Keyword::RQuote:
        character(QChar(0x2019));
        break;
    case Keyword::LDblQuote:
        character(QChar(0x201c));
        break;
    case Keyword::RDblQuote:
        character(QChar(0x201d));
        break;
    default:
        break;
    }
}

// Words inside the font, colour, list and picture tables and the \pn group.
void Reader::tableWord(Keyword word, const Token &token)
{
    const int p = token.parameter;
    switch (state().destination) {
    case Destination::FontTable:
        if (word == Keyword::F)
            m_fonts.beginFont(p);
        else if (word == Keyword::FCharset)
            m_fonts.setCharset(p);
        else if (word == Keyword::Cpg)
            m_fonts.setCodePage(p);
        forgetActiveFont();
        break;
    case Destination::ColorTable:
        if (word == Keyword::Red)
            m_colours.setRed(p);
        else if (word == Keyword::Green)
            m_colours.setGreen(p);
        else if (word == Keyword::Blue)
            m_colours.setBlue(p);
        break;
    case Destination::Pict:
        if (word == Keyword::PngBlip)
            m_picture.picture.format = "png";
        else if (word == Keyword::JpegBlip)
            m_picture.picture.format = "jpeg";
        else if (word == Keyword::WMetafile)
            m_picture.picture.format = "wmf";
        else if (word == Keyword::EmfBlip)
            m_picture.picture.format = "emf";
        else if (word == Keyword::PicW)
            m_picture.width = std::clamp(p, 0, maxTwips / 15);
        else if (word == Keyword::PicH)
            m_picture.height = std::clamp(p, 0, maxTwips / 15);
        else if (word == Keyword::PicWGoal)
            m_picture.picture.widthTwips = std::clamp(p, 0, maxTwips);
        else if (word == Keyword::PicHGoal)
            m_picture.picture.heightTwips = std::clamp(p, 0, maxTwips);
        else if (word == Keyword::PicScaleX)
            m_picture.scaleX = std::clamp(p, 1, 1000);
        else if (word == Keyword::PicScaleY)
            m_picture.scaleY = std::clamp(p, 1, 1000);
        break;
    case Destination::Pn: {
        ParagraphState &paragraph = m_stack[std::min(m_pnOwner, m_stack.size() - 1)].paragraph;
        switch (word) {
        case Keyword::PnLvlBlt:
            paragraph.pnNumbering = 1;
            break;
        case Keyword::PnLvlBody:
        case Keyword::PnLvlCont:
        case Keyword::PnDec:
            paragraph.pnNumbering = 2;
            break;
        case Keyword::PnLcLtr:
            paragraph.pnNumbering = 3;
            break;
        case Keyword::PnUcLtr:
            paragraph.pnNumbering = 4;
            break;
        case Keyword::PnLcRm:
            paragraph.pnNumbering = 5;
            break;
        case Keyword::PnUcRm:
            paragraph.pnNumbering = 6;
            break;
        case Keyword::PnIndent:
            paragraph.pnIndent = std::clamp(p, 0, maxTwips);
            break;
        default:
            break;
        }
        break;
    }
    case Destination::ListTable:
        if (word == Keyword::List)
            m_lists.beginList();
        else if (word == Keyword::ListLevel)
            m_lists.beginLevel();
        else if (word == Keyword::LevelNfc)
            m_lists.setLevelFormat(p);
        else if (word == Keyword::ListId)
            m_lists.setListId(p);
        break;
    case Destination::Overrides:
        if (word == Keyword::ListOverride)
            m_lists.beginOverride();
        else if (word == Keyword::ListId)
            m_lists.setOverrideListId(p);
        else if (word == Keyword::Ls)
            m_lists.setOverrideNumber(p);
        break;
    default:
        break;
    }
}

// \uN: one UTF-16 unit, N negative above 32767, then the fallback characters to skip.
void Reader::unicode(int value)
{
    const Destination destination = state().destination;
    if (value >= -32768 && value <= 65535) {
        const char16_t u = char16_t(value < 0 ? value + 65536 : value);
        if (destination == Destination::Body) {
            const SymbolTable *symbols = u >= 0xf020 && u <= 0xf0ff ? activeSymbols() : nullptr;
            const char32_t mapped = symbols ? symbolCharacter(*symbols, u - 0xf000) : 0;
            if (mapped != 0)
                characters(QChar::fromUcs4(mapped), true);
            else
                character(QChar(u));
        } else if (destination == Destination::FontTable) {
            m_fonts.appendToName(QChar(u));
        }
    }
    m_skipCount = state().skipAfterUnicode;
}

void Reader::text(QByteArrayView bytes, bool ascii)
{
    // One byte counts as one fallback character: with 1 left, "?abc" becomes "abc"; with 3 left
    // and "ab", both go and 1 stays for the next token.
    if (m_skipCount > 0) {
        const qsizetype skipped = std::min<qsizetype>(m_skipCount, bytes.size());
        m_skipCount -= int(skipped);
        bytes = bytes.sliced(skipped);
    }
    if (bytes.isEmpty())
        return;
    switch (state().destination) {
    case Destination::Body:
        // A waiting lead byte can take an ASCII byte as its second half, so the quick path is
        // closed until the sequence is complete.
        bodyText(bytes, ascii && m_sequence.isEmpty());
        break;
    case Destination::FontTable:
        for (const char c : bytes) {
            if (c == ';')
                m_fonts.endFont();
            else
                m_fonts.appendToName(c);
        }
        break;
    case Destination::ColorTable:
        for (const char c : bytes) {
            if (c == ';')
                m_colours.endEntry();
        }
        break;
    case Destination::Pict:
        // Digits pair up across tokens and line ends: 4 is kept as the nibble, then f gives 4 << 4
        // | 15, the byte 0x4f. Other characters are passed over.
        for (const char c : bytes) {
            const int value = hexDigitValue(c);
            if (value < 0)
                continue;
            if (m_picture.nibble < 0) {
                m_picture.nibble = value;
            } else {
                m_picture.picture.data.append(char(m_picture.nibble << 4 | value));
                m_picture.nibble = -1;
            }
        }
        break;
    default:
        break;
    }
}

void Reader::byte(unsigned char value)
{
    const Destination destination = state().destination;
    if (destination == Destination::FontTable)
        m_fonts.appendToName(char(value));
    else if (destination == Destination::Body)
        bodyText(QByteArrayView(reinterpret_cast<const char *>(&value), 1));
}

void Reader::bodyText(QByteArrayView bytes, bool ascii)
{
    if (!shown())
        return;
    if ((!m_symbolsKnown || m_symbols) && activeSymbols())
        return symbolText(bytes);
    flushFormat();
    if (ascii) {
        m_builder.appendLatin1(bytes);
        return;
    }
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const uchar c = uchar(bytes[i]);
        if (c < 0x80 && c != 0 && m_sequence.isEmpty())
            continue;
        m_builder.appendLatin1(bytes.sliced(start, i - start));
        start = i + 1;
        CodePage &page = activeCodePage();
        if (m_sequence.isEmpty()) {
            if (c == 0)
                continue; // a NUL byte is no text
            m_sequenceLength = page.sequenceLength(c);
        }
        m_sequence.append(char(c));
        if (m_sequence.size() >= m_sequenceLength) {
            m_builder.append(page.sequence(m_sequence));
            m_sequence.clear();
        }
    }
    m_builder.appendLatin1(bytes.sliced(start));
}

// Each byte is a code of the font; one without a character of its own keeps its Latin one.
void Reader::symbolText(QByteArrayView bytes)
{
    flushFormat(true);
    m_sequence.clear();
    for (const char byte : bytes) {
        if (byte == 0)
            continue;
        const char32_t mapped = symbolCharacter(*m_symbols, uchar(byte));
        if (mapped != 0)
            m_builder.append(QChar::fromUcs4(mapped));
        else
            m_builder.append(activeCodePage().sequence(QByteArrayView(&byte, 1)));
    }
}

void Reader::character(QChar c)
{
    characters(QStringView(&c, 1));
}

void Reader::characters(QStringView text, bool symbols)
{
    if (state().destination != Destination::Body || !shown())
        return;
    flushFormat(symbols);
    m_sequence.clear();
    m_builder.append(text);
}

void Reader::endParagraph()
{
    m_sequence.clear();
    // The format is that of the innermost group at this moment, so a \qc anywhere before \par in
    // the same group applies to the whole paragraph.
    m_builder.endParagraph(paragraphFormat());
    m_listText = false;
}

// A text box's paragraphs stand where the shape does, apart from the text around it.
void Reader::beginShapeText()
{
    state().destination = Destination::Body;
    m_shapeTextDepth = m_stack.size();
    if (!m_builder.paragraphIsEmpty())
        endParagraph();
}

ParaFormat Reader::paragraphFormat() const
{
    return m_stack.empty() ? ParaFormat{} : paragraphFormatOf(m_stack.back().paragraph);
}

ParaFormat Reader::paragraphFormatOf(const ParagraphState &p) const
{
    ParaFormat format;
    format.alignment = p.alignment;
    format.leftIndentTwips = p.leftIndent;
    format.rightIndentTwips = p.rightIndent;
    format.firstIndentTwips = p.firstIndent;
    format.spaceBeforeTwips = p.spaceBefore;
    format.spaceAfterTwips = p.spaceAfter;
    format.lineSpacing = p.lineSpacing;
    format.lineSpacingMultiple = p.lineSpacing != 0 && p.lineSpacingMultiple;
    format.tabs.assign(m_tabs.begin(), m_tabs.begin() + std::min(p.tabCount, int(m_tabs.size())));
    if (p.pnNumbering > 0)
        format.numbering = p.pnNumbering;
    else if (p.ls > 0)
        format.numbering = m_lists.numbering(p.ls, p.level);
    else if (m_listText)
        format.numbering = 1;
    // A bullet's offset is \pnindent when one is given, else the hanging first line.
    if (format.numbering > 0) {
        const bool pnIndent = p.pnNumbering > 0 && p.pnIndent > 0;
        format.numberingOffsetTwips = pnIndent ? p.pnIndent : std::max(0, -p.firstIndent);
    }
    return format;
}

void Reader::finishPicture()
{
    m_pictureDepth = 0;
    Picture &picture = m_picture.picture;
    if (picture.format.isEmpty() || picture.data.isEmpty() || m_stack.empty() ||
        state().destination != Destination::Body)
        return;
    // Without a size in twips the picture keeps its own: pixels at 96 an inch, or for a
    // metafile hundredths of a millimetre.
    const auto twips = [metafile = picture.isMetafile()](int size) {
        return metafile ? int(qint64(size) * 1440 / 2540) : size * 15;
    };
    if (picture.widthTwips == 0)
        picture.widthTwips = twips(m_picture.width);
    if (picture.heightTwips == 0)
        picture.heightTwips = twips(m_picture.height);
    picture.widthTwips = int(qint64(picture.widthTwips) * m_picture.scaleX / 100);
    picture.heightTwips = int(qint64(picture.heightTwips) * m_picture.scaleY / 100);
    flushFormat();
    m_builder.appendPicture(std::move(picture));
}

void Reader::setFont(int font)
{
    state().font = font;
    forgetActiveFont();
    m_formatChanged = true;
}

void Reader::setDocumentCodePage(int number)
{
    m_fonts.setDocumentCodePage(number);
    forgetActiveFont();
}

void Reader::forgetActiveFont()
{
    m_active = nullptr;
    m_symbolsKnown = false;
}

CodePage &Reader::activeCodePage()
{
    if (!m_active)
        m_active = &m_fonts.codePage(state().font);
    return *m_active;
}

const SymbolTable *Reader::activeSymbols()
{
    if (!m_symbolsKnown) {
        m_symbolsKnown = true;
        // Only a font of the symbol charset gives its own codes; the writer gives none.
        m_symbols = m_fonts.symbols(state().font);
    }
    return m_symbols;
}

// The characters of a symbol font, once they are real Unicode, need the font no longer: they
// take the text's default font, which has them, where the symbol font may not.
void Reader::flushFormat(bool symbols)
{
    if (!m_formatChanged && symbols == m_symbolFormat)
        return;
    m_formatChanged = false;
    m_symbolFormat = symbols;
    const State &s = state();
    const int font = symbols ? noFont : s.font;
    const FormatKey key{font, s.halfPoints, s.colour, s.highlight,
                        s.bold | s.italic << 1 | s.underline << 2 | s.strikeOut << 3 |
                            s.position << 4};
    if (key == m_formatKey)
        return;
    m_formatKey = key;
    const auto known = m_formatOfKey.constFind(key);
    if (known != m_formatOfKey.constEnd()) {
        m_builder.setFormatIndex(known.value());
        return;
    }
    CharFormat format;
    format.fontName = symbols ? QString() : m_fonts.name(s.font);
    format.sizeTwips = s.halfPoints * 10;
    format.rgb = m_colours.colour(s.colour);
    format.bold = s.bold;
    format.italic = s.italic;
    format.underline = s.underline;
    format.strikeOut = s.strikeOut;
    format.position = s.position;
    format.highlight = s.highlight > 0 ? m_colours.colour(s.highlight) : std::nullopt;
    m_formatOfKey.insert(key, m_builder.setFormat(format));
}

} // namespace

bool read(QByteArrayView bytes, Document &document)
{
    // Emptied first, so refused input leaves an empty document and nothing of an earlier one.
    document = {};
    if (!isRtf(bytes))
        return false;
    Reader(document).read(bytes);
    return true;
}

} // namespace rtf
