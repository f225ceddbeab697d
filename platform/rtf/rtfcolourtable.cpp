/*
 * Collects the colour table entry by entry, packing components into 0xRRGGBB and keeping a flag
 * that tells black from the automatic colour.
 */
#include "platform/rtf/rtfcolourtable.h"

#include <algorithm>

namespace rtf {

void ColourTable::clear()
{
    m_colours.clear();
    m_colour = 0;
    m_colourSet = false;
}

void ColourTable::setComponent(int shift, int value)
{
    // Clamping keeps a component within its own byte: 300 becomes 255 instead of spilling into its
    // neighbour.
    const uint32_t component = uint32_t(std::clamp(value, 0, 255));
    m_colour = (m_colour & ~(0xffu << shift)) | component << shift;
    m_colourSet = true;
}

void ColourTable::endEntry()
{
    m_colours.push_back(m_colourSet ? std::optional(m_colour) : std::nullopt);
    m_colour = 0;
    m_colourSet = false;
}

void ColourTable::finish()
{
    if (m_colourSet)
        endEntry();
}

std::optional<uint32_t> ColourTable::colour(int index) const
{
    if (index < 0 || size_t(index) >= m_colours.size())
        return std::nullopt;
    return m_colours[size_t(index)];
}

} // namespace rtf
