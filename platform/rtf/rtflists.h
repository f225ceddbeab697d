#pragma once

#include <map>
#include <vector>

namespace rtf {

// The list table and the list override table: which numbering a paragraph's \ls and \ilvl
// stand for.
class Lists
{
public:
    void beginList();
    void beginLevel();
    void setLevelFormat(int levelNfc);
    void setListId(int id);

    void beginOverride();
    void setOverrideListId(int id);
    void setOverrideNumber(int ls);

    // 0 none, 1 bullet, 2 and above numbered; a list that is not in the tables is a bullet.
    int numbering(int ls, int level) const;

private:
    std::map<int, std::vector<int>> m_levelFormats; // \levelnfc of each level by \listid
    std::vector<int> m_unnamedLevels;               // of a list before its \listid
    std::vector<int> *m_currentLevels = &m_unnamedLevels;
    std::map<int, int> m_listIdOfOverride; // by \ls
    int m_overrideListId = 0;
    int m_overrideNumber = -1;
};

} // namespace rtf
