#pragma once

#include "platform/rtf/rtfdocument.h"

#include <QHash>
#include <QStringView>

namespace rtf {

// Collects a document's text paragraph by paragraph: each character format is stored once,
// and text of one format next to text of the same format becomes one span.
class DocumentBuilder
{
public:
    explicit DocumentBuilder(Document &document) : m_document(document) {}

    // Makes the format current and returns its index, which setFormatIndex takes.
    int setFormat(const CharFormat &format);
    void setFormatIndex(int index);
    void append(QStringView text);
    void appendLatin1(QByteArrayView text);
    void appendPicture(Picture picture);
    void endParagraph(ParaFormat format);
    bool paragraphIsEmpty() const { return m_paragraph.text.isEmpty(); }
    // Text read from here on, up to endAside, goes to paragraphs at the end of the document;
    // the paragraph being read waits and then goes on.
    void beginAside();
    void endAside(const ParaFormat &format);
    // Ends the last paragraph when it holds text, so that a document is never empty, and
    // puts the asides after it.
    void finish(const ParaFormat &format);
    void setBaseFont(const QString &name) { m_document.baseFontName = name; }

private:
    void extendSpan(qsizetype length);
    int currentFormat();

    Document &m_document;
    Paragraph m_paragraph; // the paragraph being read
    Paragraph m_waiting;   // the running text's paragraph, while an aside is read
    bool m_inAside = false;
    std::vector<Paragraph> m_asides;
    int m_formatIndex = -1;
    QHash<CharFormat, int> m_formatIndexes;
};

} // namespace rtf
