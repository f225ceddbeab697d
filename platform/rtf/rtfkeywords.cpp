#include "platform/rtf/rtfkeywords.h"

#include <string_view>
#include <unordered_map>

namespace rtf {

namespace {

using Table = std::unordered_map<std::string_view, Keyword>;

const Table &table()
{
    using enum Keyword;
    static const Table words = {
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
        {"footnote", Skipped},
        {"fldinst", Skipped},
        {"pntxta", Skipped},
        {"pntxtb", Skipped},
        {"nonshppict", Skipped},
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
        {"striked", Strike},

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
    return words;
}

} // namespace

Keyword keyword(QByteArrayView name)
{
    const auto found = table().find(std::string_view(name.data(), size_t(name.size())));
    return found == table().end() ? Keyword::Unknown : found->second;
}

} // namespace rtf
