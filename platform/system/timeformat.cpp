#include "platform/system/timeformat.h"

#include <QList>

namespace platform {

namespace {

// A piece of a time format: a run of one field letter ("HH", "t"), a quoted text or one
// other character.
struct Piece
{
    QString text;
    bool field;
};

QList<Piece> pieces(const QString &format)
{
    QList<Piece> list;
    qsizetype i = 0;
    while (i < format.size()) {
        const QChar c = format[i];
        qsizetype end = i + 1;
        if (c == QLatin1Char('\'')) {
            // A doubled quote inside a quoted text is a quote character.
            while (end < format.size() &&
                   (format[end] != QLatin1Char('\'') ||
                    (end + 1 < format.size() && format[end + 1] == QLatin1Char('\''))))
                end += format[end] == QLatin1Char('\'') ? 2 : 1;
            end = std::min(end + 1, format.size());
        } else if (c.isLetter() && c.unicode() < 0x80) {
            while (end < format.size() && format[end] == c)
                ++end;
        }
        list.append({format.mid(i, end - i), c.isLetter() && c.unicode() < 0x80});
        i = end;
    }
    return list;
}

bool isField(const Piece &piece, QLatin1Char letter)
{
    return piece.field && piece.text.startsWith(letter);
}

// What joins the time zone to its neighbour: blanks of any kind and commas.
bool isSeparator(const Piece &piece)
{
    return !piece.field && piece.text.size() == 1 &&
           (piece.text[0].isSpace() || piece.text[0] == QLatin1Char(','));
}

bool isLiteral(const Piece &piece, const char *text)
{
    return !piece.field && piece.text == QLatin1String(text);
}

// Drops the time-zone field with the brackets around it and the separators that join it to
// the rest: "H:mm:ss (t)", "h:mm:ss AP, t" and "t HH:mm:ss" all lose every trace of it.
void dropTimeZone(QList<Piece> &list)
{
    qsizetype zone = 0;
    while (zone < list.size() && !isField(list[zone], QLatin1Char('t')))
        ++zone;
    if (zone == list.size())
        return;
    qsizetype first = zone;
    qsizetype last = zone;
    if (zone > 0 && zone + 1 < list.size() &&
        ((isLiteral(list[zone - 1], "(") && isLiteral(list[zone + 1], ")")) ||
         (isLiteral(list[zone - 1], "[") && isLiteral(list[zone + 1], "]")))) {
        --first;
        ++last;
    }
    if (first > 0) {
        while (first > 0 && isSeparator(list[first - 1]))
            --first;
    } else {
        while (last + 1 < list.size() && isSeparator(list[last + 1]))
            ++last;
    }
    list.remove(first, last - first + 1);
}

} // namespace

QString longTimeFormat(const QLocale &locale)
{
    QList<Piece> list = pieces(locale.timeFormat(QLocale::LongFormat));
    dropTimeZone(list);
    QString format;
    for (const Piece &piece : std::as_const(list))
        // The day period ("B", as in "Bh:mm:ss") is unknown to the time formatting; the
        // AM or PM designator says the same of a 12-hour clock.
        format += isField(piece, QLatin1Char('B')) ? QStringLiteral("AP") : piece.text;
    return format;
}

QString longTimeText(const QTime &time, const QLocale &locale)
{
    // The system's time text has Western digits whatever digits the locale writes numbers in.
    QList<uint> text = locale.toString(time, longTimeFormat(locale)).toUcs4();
    for (uint &c : text)
        if (c >= 0x80 && QChar::isDigit(char32_t(c)))
            c = '0' + uint(QChar::digitValue(char32_t(c)));
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(text.constData()), text.size());
}

} // namespace platform
