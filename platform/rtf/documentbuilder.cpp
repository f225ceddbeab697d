#include "platform/rtf/documentbuilder.h"

#include <iterator>

namespace rtf {

int DocumentBuilder::setFormat(const CharFormat &format)
{
    if (m_formatIndex >= 0 && format == m_document.charFormats[size_t(m_formatIndex)])
        return m_formatIndex;
    const auto found = m_formatIndexes.constFind(format);
    if (found != m_formatIndexes.constEnd()) {
        m_formatIndex = found.value();
        return m_formatIndex;
    }
    m_formatIndex = int(m_document.charFormats.size());
    m_document.charFormats.push_back(format);
    m_formatIndexes.insert(format, m_formatIndex);
    return m_formatIndex;
}

void DocumentBuilder::setFormatIndex(int index)
{
    // The index is taken unchecked and must come from setFormat() on this builder.
    m_formatIndex = index;
}

void DocumentBuilder::append(QStringView text)
{
    m_paragraph.text.append(text);
    extendSpan(text.size());
}

void DocumentBuilder::appendLatin1(QByteArrayView text)
{
    m_paragraph.text.append(QLatin1StringView(text));
    extendSpan(text.size());
}

void DocumentBuilder::appendPicture(Picture picture)
{
    const int textFormat = currentFormat();
    // This has to be a copy: setFormat() may grow charFormats and move its elements.
    CharFormat format = m_document.charFormats[size_t(textFormat)];
    format.picture = int(m_document.pictures.size());
    m_document.pictures.push_back(std::move(picture));
    setFormat(format);
    append(QStringView(u"\uFFFC"));
    // Text after the picture returns to the earlier format; otherwise it would carry the picture's
    // index.
    m_formatIndex = textFormat;
}

int DocumentBuilder::currentFormat()
{
    return m_formatIndex >= 0 ? m_formatIndex : setFormat({});
}

void DocumentBuilder::extendSpan(qsizetype length)
{
    // Empty text must leave neither an empty span nor a default format behind.
    if (length == 0)
        return;
    currentFormat();
    if (m_paragraph.spans.empty() || m_paragraph.spans.back().format != m_formatIndex)
        m_paragraph.spans.push_back({0, m_formatIndex});
    m_paragraph.spans.back().length += int(length);
}

void DocumentBuilder::endParagraph(ParaFormat format)
{
    // The paragraph takes copies of its exact size; the buffers keep their room for the next.
    Paragraph &paragraph =
        m_inAside ? m_asides.emplace_back() : m_document.paragraphs.emplace_back();
    paragraph.text = QString(m_paragraph.text.constData(), m_paragraph.text.size());
    paragraph.spans.assign(m_paragraph.spans.begin(), m_paragraph.spans.end());
    paragraph.format = std::move(format);
    m_paragraph.text.resize(0);
    m_paragraph.spans.clear();
}

void DocumentBuilder::beginAside()
{
    if (m_inAside)
        return;
    std::swap(m_paragraph, m_waiting);
    m_inAside = true;
}

void DocumentBuilder::endAside(const ParaFormat &format)
{
    if (!m_inAside)
        return;
    if (!m_paragraph.text.isEmpty())
        endParagraph(format);
    m_paragraph.text.resize(0);
    m_paragraph.spans.clear();
    std::swap(m_paragraph, m_waiting);
    m_inAside = false;
}

void DocumentBuilder::finish(const ParaFormat &format)
{
    endAside(format);
    if (!m_paragraph.text.isEmpty() || m_document.paragraphs.empty())
        endParagraph(format);
    std::move(m_asides.begin(), m_asides.end(), std::back_inserter(m_document.paragraphs));
    m_asides.clear();
}

} // namespace rtf
