#include "platform/richedit/linkdetector.h"

#include <QGuiApplication>
#include <QPalette>
#include <QTextDocument>
#include <array>

namespace platform {

namespace {

constexpr std::array<QStringView, 12> kPrefixes = {u"http:",   u"https:",    u"ftp:",    u"file:",
                                                   u"mailto:", u"news:",     u"telnet:", u"gopher:",
                                                   u"nntp:",   u"prospero:", u"wais:",   u"www."};

bool endsLink(QChar c)
{
    return c.isSpace() || c == u'<' || c == u'>' || c == u'"' || c == QChar::LineSeparator ||
           c == QChar::ObjectReplacementCharacter || c.category() == QChar::Other_Control;
}

// Punctuation that closes a sentence rather than the address.
bool isTrailingPunctuation(QChar c)
{
    return c == u'.' || c == u',' || c == u';' || c == u':' || c == u'!' || c == u'?' ||
           c == u'\'' || c == u')';
}

int prefixAt(QStringView text, qsizetype at)
{
    if (at > 0 && text[at - 1].isLetterOrNumber())
        return 0;
    for (QStringView prefix : kPrefixes) {
        if (text.mid(at).startsWith(prefix, Qt::CaseInsensitive))
            return int(prefix.size());
    }
    return 0;
}

qsizetype linkEnd(QStringView text, qsizetype start)
{
    qsizetype end = start;
    while (end < text.size() && !endsLink(text[end]))
        ++end;
    while (end > start && isTrailingPunctuation(text[end - 1])) {
        const QStringView link = text.mid(start, end - start);
        if (text[end - 1] == u')' && link.count(u'(') >= link.count(u')'))
            break;
        --end;
    }
    return end;
}

bool mayHoldLink(QStringView text)
{
    return text.contains(u':') || text.contains(u"www.", Qt::CaseInsensitive);
}

} // namespace

QList<LinkRange> findLinks(QStringView text)
{
    QList<LinkRange> links;
    if (!mayHoldLink(text))
        return links;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const int prefix = prefixAt(text, at);
        if (prefix == 0)
            continue;
        const qsizetype end = linkEnd(text, at);
        if (end > at + prefix) {
            links.append({int(at), int(end - at)});
            at = end;
        }
    }
    return links;
}

LinkHighlighter::LinkHighlighter(QTextDocument *document, QObject *owner)
    : QSyntaxHighlighter(owner)
{
    setDocument(document);
    m_linkFormat.setForeground(QGuiApplication::palette().link());
    m_linkFormat.setFontUnderline(true);
}

void LinkHighlighter::highlightBlock(const QString &text)
{
    const QList<LinkRange> links = findLinks(text);
    for (const LinkRange &link : links)
        setFormat(link.start, link.length, m_linkFormat);
}

} // namespace platform
