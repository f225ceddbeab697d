#include "platform/richedit/linkdetector.h"

#include "platform/richedit/longparagraph.h"
#include "platform/richedit/textengine.h"

#include <QGuiApplication>
#include <QPalette>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <utility>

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

LinkHighlighter::LinkHighlighter(QTextDocument *document, QObject *owner) : QObject(owner)
{
    m_linkFormat.setForeground(QGuiApplication::palette().link());
    m_linkFormat.setFontUnderline(true);
    setDocument(document);
}

void LinkHighlighter::setDocument(QTextDocument *document)
{
    if (m_document)
        disconnect(m_document, nullptr, this, nullptr);
    m_document = document;
    m_blocks = document ? document->blockCount() : 0;
    if (document)
        connect(document, &QTextDocument::contentsChange, this, &LinkHighlighter::contentsChanged);
}

void LinkHighlighter::rehighlight()
{
    if (!m_document)
        return;
    for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next())
        showLinks(block);
}

// An edit inside one long paragraph, the paragraphs staying as they were, is looked at only
// where it lies; any other in every paragraph it touched.
void LinkHighlighter::contentsChanged(int from, int charsRemoved, int charsAdded)
{
    const QTextBlock first = m_document->findBlock(from);
    const QTextBlock last = m_document->findBlock(from + charsAdded);
    const int blocks = std::exchange(m_blocks, m_document->blockCount());
    if (first == last && blocks == m_blocks && isLongParagraph(first)) {
        showLinksAround(first, from - first.position(), charsRemoved, charsAdded);
        return;
    }
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        showLinks(block);
        if (block == last)
            break;
    }
}

void LinkHighlighter::showLinks(const QTextBlock &block)
{
    show(block, findLinks(block.text()), 0, block.length());
}

// A link lies inside one run of characters that do not end links: only the run holding the
// edit can have changed its links; those after it moved with the text.
void LinkHighlighter::showLinksAround(const QTextBlock &block, int position, int removed, int added)
{
    const QString text = block.text();
    int start = std::clamp(position, 0, int(text.size()));
    while (start > 0 && !endsLink(text[start - 1]))
        --start;
    int end = std::clamp(position + added, start, int(text.size()));
    while (end < text.size() && !endsLink(text[end]))
        ++end;
    const int shift = added - removed;
    QList<LinkRange> links;
    for (const QTextLayout::FormatRange &range : block.layout()->formats()) {
        if (range.start + range.length <= start)
            links.append({range.start, range.length});
    }
    for (const LinkRange &link : findLinks(QStringView(text).sliced(start, end - start)))
        links.append({link.start + start, link.length});
    for (const QTextLayout::FormatRange &range : block.layout()->formats()) {
        if (range.start >= end - shift)
            links.append({range.start + shift, range.length});
    }
    show(block, links, start, end - start);
}

// Gives the paragraph the links' look where it has changed, and has [from, from + length) of
// it, where the links changed, laid out again.
void LinkHighlighter::show(const QTextBlock &block, const QList<LinkRange> &links, int from,
                           int length)
{
    QTextLayout *layout = block.layout();
    const QList<QTextLayout::FormatRange> old = layout->formats();
    QList<QTextLayout::FormatRange> ranges;
    for (const LinkRange &link : links)
        ranges.append({link.start, link.length, m_linkFormat});
    if (ranges == old)
        return;
    // The layout's own setFormats has the whole paragraph laid out again.
    layout->engine()->setFormats(ranges);
    m_document->markContentsDirty(block.position() + from, length);
}

} // namespace platform
