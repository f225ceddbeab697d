#pragma once

#include <QObject>
#include <QSizeF>
#include <QTextBlock>
#include <vector>

class QTextDocument;

namespace platform {

// The display lines of a laid-out document: each block's line count and a running sum over
// the blocks (a Fenwick tree), so that line numbers and line starts cost O(log n) per query.
// Edits mark only the blocks they touch; a change of width or font recounts everything.
class DisplayLines : public QObject
{
    Q_OBJECT

public:
    explicit DisplayLines(QTextDocument *document, QObject *parent = nullptr);

    int count();
    int lineFromPosition(int position);
    int lineStart(int line); // -1 when there is no such line
    // The block holding a display line and the line's number inside it.
    std::pair<QTextBlock, int> locate(int line);
    void invalidate();

private:
    void contentsChange(int position, int charsRemoved, int charsAdded);
    void ensureCounted();
    void recountAll();
    int linesOf(const QTextBlock &block) const;
    void rebuildTree();
    void addToTree(int index, int delta);
    int linesBefore(int block) const;
    int blockHoldingLine(int line) const;

    QTextDocument *m_document;
    std::vector<int> m_lines; // per block
    std::vector<int> m_tree;  // Fenwick tree over m_lines
    std::vector<int> m_dirty; // blocks to count again
    bool m_allDirty = true;
    bool m_treeStale = true;
    QSizeF m_pageSize;
    QFont m_font;
};

} // namespace platform
