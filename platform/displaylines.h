#pragma once

#include "platform/fenwicktree.h"

#include <QFont>
#include <QObject>
#include <QSizeF>
#include <QTextBlock>
#include <vector>

class QTextDocument;

namespace platform {

// The display lines of a laid-out document: each block's line count and a running sum over
// the blocks (a Fenwick tree), so that line numbers and line starts cost O(log n) per query.
// Blocks are counted from the start as far as a query needs, so a freshly loaded document is
// laid out only up to the line asked for; edits recount only the blocks they touch, and a
// change of width or font starts the count again.
class DisplayLines : public QObject
{
    Q_OBJECT

public:
    explicit DisplayLines(QTextDocument *document, QObject *parent = nullptr);

    void setDocument(QTextDocument *document);
    int count();
    int lineFromPosition(int position);
    int lineStart(int line); // -1 when there is no such line
    // The block holding a display line and the line's number inside it.
    std::pair<QTextBlock, int> locate(int line);
    void invalidate();

private:
    void contentsChange(int position, int charsRemoved, int charsAdded);
    void ensureCounted(int lastBlock);
    void restart();
    int linesOf(const QTextBlock &block) const;
    void setLines(int index, int lines);
    void rebuildTree();
    int linesBefore(int block) const;

    QTextDocument *m_document = nullptr;
    std::vector<int> m_lines; // per block; exact for the first m_counted blocks
    FenwickTree<int> m_tree;  // over m_lines
    std::vector<int> m_dirty; // counted blocks that an edit changed
    int m_counted = 0;
    bool m_restart = true;
    bool m_treeStale = true;
    QSizeF m_pageSize;
    QFont m_font;
};

} // namespace platform
