#include "help/flowedtext.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

namespace {

bool hasLetters(const QString &line)
{
    return std::any_of(line.begin(), line.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

bool isHyphenSeparator(const QString &line)
{
    return !line.isEmpty() &&
           std::all_of(line.begin(), line.end(), [](QChar c) { return c == u'-'; });
}

bool startsListItem(const QString &line)
{
    static const QRegularExpression mark(QStringLiteral("^\\s*(- |Q:|A:|\\d+\\. )"));
    return mark.match(line).hasMatch();
}

bool endsParagraph(const QString &line)
{
    const bool lowerCase =
        std::any_of(line.begin(), line.end(), [](QChar c) { return c.isLower(); });
    return !hasLetters(line) || !lowerCase || line.trimmed().endsWith(u':');
}

bool goesOn(const QString &line)
{
    const QString text = line.trimmed();
    return hasLetters(line) && !text.front().isUpper() && !startsListItem(line);
}

} // namespace

QString FlowedText(const QString &text, int separatorLength)
{
    QStringList paragraphs;
    bool open = false; // the last paragraph may take the next line
    for (const QString &line : text.split(u'\n')) {
        if (open && goesOn(line)) {
            paragraphs.last() += u' ' + line.trimmed();
        } else {
            paragraphs.append(isHyphenSeparator(line) ? QString(separatorLength, u'-') : line);
        }
        open = !endsParagraph(line);
    }
    return paragraphs.join(u'\n');
}
