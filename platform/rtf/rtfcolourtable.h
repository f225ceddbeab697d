#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace rtf {

// The colour table: an entry without components is the automatic colour.
class ColourTable
{
public:
    void clear();
    void setRed(int value) { setComponent(16, value); }
    void setGreen(int value) { setComponent(8, value); }
    void setBlue(int value) { setComponent(0, value); }
    void endEntry();
    // At the table's end: a last entry without its semicolon still counts.
    void finish();

    // None for the automatic colour and for an index that is not in the table.
    std::optional<uint32_t> colour(int index) const;

private:
    void setComponent(int shift, int value);

    std::vector<std::optional<uint32_t>> m_colours;
    uint32_t m_colour = 0;
    bool m_colourSet = false;
};

} // namespace rtf
