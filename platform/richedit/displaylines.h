#pragma once

#include <QObject>
#include <QTextBlock>

class QTextDocument;

namespace platform {

class RichLayout;

// The display lines of the control's document, as its layout counts them: each paragraph's
// line count in a running sum beside the paragraphs' heights, so that line numbers and line
// starts cost O(log n) per question, and a document is laid out only as far as one needs.
class DisplayLines : public QObject
{
    Q_OBJECT

public:
    explicit DisplayLines(QTextDocument *document, QObject *parent = nullptr);

    void setDocument(QTextDocument *document);
    int count() const;
    int lineFromPosition(int position) const;
    int lineStart(int line) const; // -1 when there is no such line
    // The block holding a display line and the line's number inside it.
    std::pair<QTextBlock, int> locate(int line) const;

private:
    const RichLayout &layout() const;

    QTextDocument *m_document = nullptr;
};

} // namespace platform
