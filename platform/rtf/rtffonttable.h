#pragma once

#include "platform/rtf/codepage.h"
#include "platform/rtf/symbolfonts.h"

#include <QByteArray>
#include <QString>
#include <map>
#include <optional>

namespace rtf {

// The font table: each font's face name and the code page of its text.
class FontTable
{
public:
    explicit FontTable(CodePages &codePages) : m_codePages(codePages) {}

    // \ansicpg and its kin: the page of fonts without a charset of their own.
    void setDocumentCodePage(int number) { m_documentCodePage = number; }

    void beginFont(int font);
    void setCharset(int charset);
    void setCodePage(int number);
    void appendToName(char byte);
    void appendToName(QChar c);
    void endFont() { m_entry = nullptr; }

    // The code page of text in a font; the document's for a font not in the table.
    CodePage &codePage(int font);
    // The face name, at most 31 characters; empty for a font not in the table.
    QString name(int font);
    // The characters of a font of the symbol charset, whose bytes are the font's own codes,
    // when its face name is known; none for any other font.
    const SymbolTable *symbols(int font);

private:
    struct Font
    {
        QString name;     // decoded so far
        QByteArray bytes; // still to decode, in the font's code page
        int codePage = 0;
        bool symbolCharset = false;
        std::optional<QString> faceName;
        std::optional<const SymbolTable *> symbols;
    };

    CodePage &codePageOf(const Font &font);
    bool nameIsFull() const;

    CodePages &m_codePages;
    int m_documentCodePage = 1252;
    std::map<int, Font> m_fonts;
    Font *m_entry = nullptr; // the font the table describes at this point
};

} // namespace rtf
