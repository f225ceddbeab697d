#include "platform/rtf/rtffonttable.h"

namespace rtf {

namespace {

constexpr qsizetype maxFaceName = 31;
// The rest of a longer name, which only hostile files have, is not even kept, so that
// formats stay cheap to compare and hash.
constexpr qsizetype maxNameBytes = 256;

} // namespace

void FontTable::beginFont(int font)
{
    m_entry = &m_fonts[font];
    *m_entry = {};
}

void FontTable::setCharset(int charset)
{
    if (!m_entry)
        return;
    m_entry->codePage = codePageOfCharset(charset);
    m_entry->symbolCharset = charset == 2;
}

const SymbolTable *FontTable::symbols(int font)
{
    const auto found = m_fonts.find(font);
    if (found == m_fonts.end() || !found->second.symbolCharset)
        return nullptr;
    Font &f = found->second;
    if (!f.symbols)
        f.symbols = symbolTable(name(font));
    return *f.symbols;
}

void FontTable::setCodePage(int number)
{
    if (m_entry)
        m_entry->codePage = number;
}

bool FontTable::nameIsFull() const
{
    return m_entry->name.size() + m_entry->bytes.size() >= maxNameBytes;
}

void FontTable::appendToName(char byte)
{
    if (!m_entry || nameIsFull())
        return;
    m_entry->bytes.append(byte);
    m_entry->faceName.reset();
    m_entry->symbols.reset();
}

void FontTable::appendToName(QChar c)
{
    if (!m_entry || nameIsFull())
        return;
    m_entry->name += codePageOf(*m_entry).decode(m_entry->bytes);
    m_entry->bytes.clear();
    m_entry->name += c;
    m_entry->faceName.reset();
    m_entry->symbols.reset();
}

CodePage &FontTable::codePage(int font)
{
    const auto found = m_fonts.find(font);
    return found == m_fonts.end() ? m_codePages.get(m_documentCodePage) : codePageOf(found->second);
}

// A Mac font in a document of another Mac page takes the document's page.
CodePage &FontTable::codePageOf(const Font &font)
{
    const bool macFont = font.codePage == 10000 && m_documentCodePage > 10000;
    return m_codePages.get(font.codePage == 0 || macFont ? m_documentCodePage : font.codePage);
}

// Cut as the control's character format cuts a face name, and trimmed again after the cut
// so that the name reads back the same once written.
QString FontTable::name(int font)
{
    const auto found = m_fonts.find(font);
    if (found == m_fonts.end())
        return {};
    Font &f = found->second;
    if (!f.faceName) {
        const QString name = f.name + codePageOf(f).decode(f.bytes);
        f.faceName = name.trimmed().left(maxFaceName).trimmed();
    }
    return *f.faceName;
}

} // namespace rtf
