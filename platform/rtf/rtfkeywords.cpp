#include "platform/rtf/rtfkeywords.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace rtf {

namespace {

using Word = std::pair<std::string_view, Keyword>;

// An open-addressing table: the reader looks a word up for every control word it meets.
class Table
{
public:
    template <size_t N> explicit Table(const Word (&words)[N])
    {
        // Keeping the table less than half full guarantees empty slots. Both the insertion loop
        // and find() stop only at an empty slot or a match, so a full table would make them run
        // forever; it also keeps the probes short.
        static_assert(N < slotCount / 2);
        for (const Word &word : words) {
            size_t slot = hash(word.first);
            // On a collision the word moves to the next slot, wrapping from 1023 to 0. Names must
            // be unique in the list: a second entry with the same name would land further on,
            // where find() never gets to it.
            while (!m_slots[slot].first.empty())
                slot = (slot + 1) % slotCount;
            m_slots[slot] = word;
        }
    }

    Keyword find(std::string_view name) const
    {
        for (size_t slot = hash(name); !m_slots[slot].first.empty();
             slot = (slot + 1) % slotCount) {
            if (same(m_slots[slot].first, name))
                return m_slots[slot].second;
        }
        return Keyword::Unknown;
    }

private:
    static constexpr size_t slotCount = 1024;

    // Control words are short: comparing them in place beats a call to memcmp.
    static bool same(std::string_view a, std::string_view b)
    {
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i) {
            if (a[i] != b[i])
                return false;
        }
        return true;
    }

    static size_t hash(std::string_view name)
    {
        uint32_t h = 2166136261u; // FNV-1a
        // The cast keeps a byte above 0x7f from being sign-extended where char is signed.
        for (const char c : name)
            h = (h ^ uint8_t(c)) * 16777619u;
        return h % slotCount;
    }

    // The braces leave the names empty, and an empty name is what marks a free slot.
    std::array<Word, slotCount> m_slots{};
};

const Table &table()
{
    using enum Keyword;
    static const Word words[] = {
        {"ansi", Ansi},
        {"ansicpg", AnsiCpg},
        {"mac", Mac},
        {"pc", Pc},
        {"pca", Pca},
        {"deff", Deff},
        {"uc", Uc},
        {"u", U},
        {"upr", Upr},
        {"ud", Ud},

        {"fonttbl", FontTable},
        {"colortbl", ColorTable},
        {"pict", Pict},
        {"pn", Pn},
        {"listtable", ListTable},
        {"listoverridetable", ListOverrideTable},
        {"listtext", ListText},
        {"pntext", PnText},
        {"shppict", ShpPict},
        {"shpinst", ShpInst},
        {"footnote", Footnote},

        // Destinations whose text is not part of the document.
        {"stylesheet", Skipped},
        {"info", Skipped},
        {"header", Skipped},
        {"headerl", Skipped},
        {"headerr", Skipped},
        {"headerf", Skipped},
        {"footer", Skipped},
        {"footerl", Skipped},
        {"footerr", Skipped},
        {"footerf", Skipped},

        {"fldinst", Skipped},
        {"pntxta", Skipped},
        {"pntxtb", Skipped},
        {"nonshppict", Skipped},
        {"nonesttables", Skipped},
        {"xe", Skipped},
        {"tc", Skipped},
        {"txe", Skipped},
        {"annotation", Skipped},
        {"atnid", Skipped},
        {"atnauthor", Skipped},
        {"private", Skipped},
        {"themedata", Skipped},
        {"colorschememapping", Skipped},
        {"datastore", Skipped},
        {"latentstyles", Skipped},
        {"rsidtbl", Skipped},
        {"generator", Skipped},
        {"xmlnstbl", Skipped},
        {"mmathPr", Skipped},
        {"filetbl", Skipped},
        {"revtbl", Skipped},
        {"pgdsctbl", Skipped},
        {"template", Skipped},
        {"userprops", Skipped},
        {"docvar", Skipped},
        {"leveltext", Skipped},
        {"levelnumbers", Skipped},
        {"listname", Skipped},
        {"objdata", Skipped},
        {"objclass", Skipped},
        {"background", Skipped},

        {"f", F},
        {"fcharset", FCharset},
        {"cpg", Cpg},
        {"red", Red},
        {"green", Green},
        {"blue", Blue},
        {"list", List},
        {"listlevel", ListLevel},
        {"levelnfc", LevelNfc},
        {"levelnfcn", LevelNfc},
        {"listid", ListId},
        {"listoverride", ListOverride},
        {"pngblip", PngBlip},
        {"jpegblip", JpegBlip},
        {"wmetafile", WMetafile},
        {"emfblip", EmfBlip},
        {"picw", PicW},
        {"pich", PicH},
        {"picwgoal", PicWGoal},
        {"pichgoal", PicHGoal},
        {"picscalex", PicScaleX},
        {"picscaley", PicScaleY},

        {"pnlvlblt", PnLvlBlt},
        {"pnlvlbody", PnLvlBody},
        {"pnlvlcont", PnLvlCont},
        {"pndec", PnDec},
        {"pnlcltr", PnLcLtr},
        {"pnucltr", PnUcLtr},
        {"pnlcrm", PnLcRm},
        {"pnucrm", PnUcRm},
        {"pnindent", PnIndent},

        {"plain", Plain},
        {"fs", Fs},
        {"cf", Cf},
        {"b", B},
        {"i", I},
        {"ul", Ul},
        {"uld", Ul},
        {"uldb", Ul},
        {"uldash", Ul},
        {"uldashd", Ul},
        {"uldashdd", Ul},
        {"ulhwave", Ul},
        {"ulldash", Ul},
        {"ulth", Ul},
        {"ulthd", Ul},
        {"ulthdash", Ul},
        {"ulthdashd", Ul},
        {"ulthdashdd", Ul},
        {"ulthldash", Ul},
        {"ululdbwave", Ul},
        {"ulw", Ul},
        {"ulwave", Ul},
        {"ulnone", UlNone},
        {"strike", Strike},
        {"v", Hidden},
        {"striked", Strike},
        {"deleted", Deleted},
        {"super", Super},
        {"sub", Sub},
        {"nosupersub", NoSuperSub},
        {"up", Up},
        {"dn", Dn},
        {"highlight", Highlight},

        {"pard", Pard},
        {"ql", Ql},
        {"qr", Qr},
        {"qc", Qc},
        {"qj", Qj},
        {"qd", Qj},
        {"li", Li},
        {"ri", Ri},
        {"fi", Fi},
        {"ls", Ls},
        {"ilvl", Ilvl},
        {"sb", Sb},
        {"sa", Sa},
        {"sl", Sl},
        {"slmult", SlMult},
        {"tx", Tx},
        {"tb", Tb},
        {"tqc", Tqc},
        {"tqr", Tqr},
        {"tqdec", Tqdec},
        {"shptxt", ShpTxt},

        {"par", Par},
        {"sect", Sect},
        {"page", Page},
        {"cell", Cell},
        {"nestcell", Cell},
        {"row", Row},
        {"nestrow", Row},
        {"line", Line},
        {"lbr", Line},
        {"tab", Tab},
        {"emdash", EmDash},
        {"endash", EnDash},
        {"emspace", EmSpace},
        {"enspace", EnSpace},
        {"qmspace", QmSpace},
        {"bullet", Bullet},
        {"lquote", LQuote},
        {"rquote", RQuote},
        {"ldblquote", LDblQuote},
        {"rdblquote", RDblQuote},
    };
    static const Table lookup(words);
    return lookup;
}

} // namespace

Keyword keyword(QByteArrayView name)
{
    // No control word the reader knows is longer; hostile files have very long ones.
    if (name.size() > 32)
        return Keyword::Unknown;
    // The view is not NUL-terminated, so its size has to be passed along. The longest word listed,
    // colorschememapping, has 18 letters; one of more than 32 would be turned away by the check
    // above before reaching the table.
    return table().find(std::string_view(name.data(), size_t(name.size())));
}

} // namespace rtf
