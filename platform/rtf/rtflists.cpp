/*
 * Collects the list table and the list override table as their words arrive, then answers which
 * numbering a paragraph's numbers select. Levels gather through one pointer, which moves from the
 * unnamed vector to the map entry once the list's id is known. A lookup goes from override number
 * to list id to level format.
 */
#include "platform/rtf/rtflists.h"

#include <algorithm>

namespace rtf {

namespace {

// \levelnfc values: 0 decimal, 1 upper roman, 2 lower roman, 3 upper letter, 4 lower letter,
// 23 bullet, 255 no number.
int numberingOfLevelFormat(int levelNfc)
{
    switch (levelNfc) {
    case 23:
        return 1;
    case 1:
        return 6;
    case 2:
        return 5;
    case 3:
        return 4;
    case 4:
        return 3;
    case 255:
        return 0;
    default:
        return 2;
    }
}

} // namespace

void Lists::beginList()
{
    m_unnamedLevels.clear();
    m_currentLevels = &m_unnamedLevels;
}

void Lists::beginLevel()
{
    m_currentLevels->push_back(0);
}

void Lists::setLevelFormat(int levelNfc)
{
    if (!m_currentLevels->empty())
        m_currentLevels->back() = levelNfc;
}

void Lists::setListId(int id)
{
    // A map entry keeps its address as others are added, so the pointer stays valid. A repeated id
    // must not move the vector onto itself and clear it.
    std::vector<int> &named = m_levelFormats[id];
    if (m_currentLevels != &named) {
        named = std::move(*m_currentLevels);
        m_currentLevels->clear();
    }
    m_currentLevels = &named;
}

void Lists::beginOverride()
{
    m_overrideListId = 0;
    m_overrideNumber = -1;
}

void Lists::setOverrideListId(int id)
{
    m_overrideListId = id;
    if (m_overrideNumber >= 0)
        m_listIdOfOverride[m_overrideNumber] = id;
}

void Lists::setOverrideNumber(int ls)
{
    m_overrideNumber = ls;
    m_listIdOfOverride[ls] = m_overrideListId;
}

int Lists::numbering(int ls, int level) const
{
    const auto override = m_listIdOfOverride.find(ls);
    if (override == m_listIdOfOverride.end())
        return 1;
    const auto list = m_levelFormats.find(override->second);
    if (list == m_levelFormats.end() || list->second.empty())
        return 1;
    // A level past the end takes the last one: level 8 of three reads index 2.
    const int index = std::clamp<int>(level, 0, int(list->second.size()) - 1);
    return numberingOfLevelFormat(list->second[size_t(index)]);
}

} // namespace rtf
