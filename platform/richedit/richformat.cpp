#include "platform/richedit/richformat.h"

#include <QFontDatabase>
#include <QHash>
#include <QTextBlock>
#include <QTextList>

namespace platform::richformat {

QUrl pictureBytesName(const QString &imageName)
{
    return QUrl(QStringLiteral("mivra-picture-file:") + imageName);
}

int startIndent(const QTextBlockFormat &format)
{
    return format.intProperty(StartIndentTwips);
}

int offset(const QTextBlockFormat &format)
{
    return format.intProperty(OffsetTwips);
}

int rightIndent(const QTextBlockFormat &format)
{
    return format.intProperty(RightIndentTwips);
}

void setIndents(QTextBlockFormat &format, int startTwips, int offsetTwips, int rightTwips,
                bool numbered)
{
    format.setProperty(StartIndentTwips, startTwips);
    format.setProperty(OffsetTwips, offsetTwips);
    format.setProperty(RightIndentTwips, rightTwips);
    format.setIndent(0);
    format.setLeftMargin((startTwips + offsetTwips) * pixelsPerTwip);
    format.setTextIndent(numbered ? 0.0 : -offsetTwips * pixelsPerTwip);
    format.setRightMargin(rightTwips * pixelsPerTwip);
}

QString installedFace(const QString &name)
{
    static const QLatin1StringView suffixes[] = {
        QLatin1StringView(" CE"),       QLatin1StringView(" Cyr"),
        QLatin1StringView(" Greek"),    QLatin1StringView(" Tur"),
        QLatin1StringView(" Baltic"),   QLatin1StringView(" (Hebrew)"),
        QLatin1StringView(" (Arabic)"), QLatin1StringView(" (Vietnamese)")};
    for (const QLatin1StringView suffix : suffixes) {
        if (name.size() > suffix.size() && name.endsWith(suffix, Qt::CaseInsensitive)) {
            // Asking the font database is slow, and documents repeat their faces.
            static QHash<QString, QString> faces;
            auto face = faces.constFind(name);
            if (face == faces.constEnd())
                face = faces.insert(name, QFontDatabase::hasFamily(name)
                                              ? name
                                              : name.chopped(suffix.size()).trimmed());
            return *face;
        }
    }
    return name;
}

int alignmentCode(Qt::Alignment alignment)
{
    const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
    if (horizontal & Qt::AlignJustify)
        return 3;
    if (horizontal & Qt::AlignHCenter)
        return 2;
    if (horizontal & (Qt::AlignRight | Qt::AlignTrailing))
        return 1;
    return 0;
}

Qt::Alignment alignmentFor(int code)
{
    switch (code) {
    case 1:
        return Qt::AlignRight | Qt::AlignAbsolute;
    case 2:
        return Qt::AlignHCenter;
    case 3:
        return Qt::AlignJustify;
    default:
        return Qt::AlignLeft | Qt::AlignAbsolute;
    }
}

namespace {

constexpr QTextListFormat::Style styleFor(int numbering)
{
    switch (numbering) {
    case 1:
        return QTextListFormat::ListDisc;
    case 3:
        return QTextListFormat::ListLowerAlpha;
    case 4:
        return QTextListFormat::ListUpperAlpha;
    case 5:
        return QTextListFormat::ListLowerRoman;
    case 6:
        return QTextListFormat::ListUpperRoman;
    default:
        return QTextListFormat::ListDecimal;
    }
}

} // namespace

int numbering(const QTextBlock &block)
{
    const QTextList *list = block.textList();
    if (!list)
        return 0;
    const QTextListFormat format = list->format();
    if (format.hasProperty(Numbering))
        return format.intProperty(Numbering);
    switch (format.style()) {
    case QTextListFormat::ListDisc:
    case QTextListFormat::ListCircle:
    case QTextListFormat::ListSquare:
        return 1;
    case QTextListFormat::ListLowerAlpha:
        return 3;
    case QTextListFormat::ListUpperAlpha:
        return 4;
    case QTextListFormat::ListLowerRoman:
        return 5;
    case QTextListFormat::ListUpperRoman:
        return 6;
    default:
        return 2;
    }
}

QTextListFormat listFormat(int numbering)
{
    QTextListFormat format;
    format.setStyle(styleFor(numbering));
    format.setIndent(0);
    format.setProperty(Numbering, numbering);
    return format;
}

} // namespace platform::richformat
