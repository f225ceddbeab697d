#include "platform/timeformat.h"

namespace platform {

namespace {

// Drops every unquoted "t" (the time zone) with the blanks that set it apart.
QString withoutTimeZone(const QString &format)
{
    QString out;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (quoted || c != QLatin1Char('t')) {
            out += c;
            continue;
        }
        while (out.endsWith(QLatin1Char(' ')))
            out.chop(1);
        while (i + 1 < format.size() && format[i + 1] == QLatin1Char('t'))
            ++i;
        if (out.isEmpty())
            while (i + 1 < format.size() && format[i + 1] == QLatin1Char(' '))
                ++i;
    }
    return out;
}

} // namespace

QString longTimeFormat(const QLocale &locale)
{
    return withoutTimeZone(locale.timeFormat(QLocale::LongFormat));
}

QString longTimeText(const QTime &time, const QLocale &locale)
{
    return locale.toString(time, longTimeFormat(locale));
}

} // namespace platform
