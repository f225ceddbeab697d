#pragma once

#include <QStringView>
#include <array>

namespace rtf {

// The characters of a symbol font for its codes 0x20 to 0xFF; 0 where Unicode has none.
using SymbolTable = std::array<char32_t, 0xE0>;

// Windows documents give the characters of the Symbol and Wingdings fonts by the font's own
// codes (as bytes, or in the private range U+F020 to U+F0FF); these tables give them as real
// Unicode. None for other faces.
const SymbolTable *symbolTable(QStringView faceName);
char32_t symbolCharacter(const SymbolTable &table, unsigned code);

} // namespace rtf
