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
    void endParagraph(const ParaFormat &format);
    bool paragraphIsEmpty() const { return m_paragraph.text.isEmpty(); }
    // Ends the last paragraph when it holds text, so that a document is never empty.
    void finish(const ParaFormat &format);

private:
    void extendSpan(qsizetype length);
    int currentFormat();

    Document &m_document;
    Paragraph m_paragraph; // the paragraph being read
    int m_formatIndex = -1;
    QHash<CharFormat, int> m_formatIndexes;
};

} // namespace rtf
