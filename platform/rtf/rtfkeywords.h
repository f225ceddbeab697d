#pragma once

#include <QByteArrayView>

namespace rtf {

// The control words the reader acts on; every other word is read and ignored.
enum class Keyword
{
    Unknown,
    // header
    Ansi,
    AnsiCpg,
    Mac,
    Pc,
    Pca,
    Deff,
    Uc,
    U,
    Upr,
    Ud,
    // destinations, from FontTable to Skipped: the reader takes them as a range
    FontTable,
    ColorTable,
    Pict,
    Pn,
    ListTable,
    ListOverrideTable,
    ListText,
    PnText,
    ShpPict,
    Skipped,
    // font, colour, list and picture tables
    F,
    FCharset,
    Cpg,
    Red,
    Green,
    Blue,
    List,
    ListLevel,
    LevelNfc,
    ListId,
    ListOverride,
    PngBlip,
    JpegBlip,
    PicW,
    PicH,
    PicWGoal,
    PicHGoal,
    PicScaleX,
    PicScaleY,
    // old-style numbering
    PnLvlBlt,
    PnLvlBody,
    PnLvlCont,
    PnDec,
    PnLcLtr,
    PnUcLtr,
    PnLcRm,
    PnUcRm,
    PnIndent,
    // characters
    Plain,
    Fs,
    Cf,
    B,
    I,
    Ul,
    UlNone,
    Strike,
    Hidden,
    // paragraphs
    Pard,
    Ql,
    Qr,
    Qc,
    Qj,
    Li,
    Ri,
    Fi,
    Ls,
    Ilvl,
    // breaks and special characters
    Par,
    Sect,
    Page,
    Cell,
    Row,
    Line,
    Tab,
    EmDash,
    EnDash,
    EmSpace,
    EnSpace,
    QmSpace,
    Bullet,
    LQuote,
    RQuote,
    LDblQuote,
    RDblQuote,
};

Keyword keyword(QByteArrayView name);

} // namespace rtf
