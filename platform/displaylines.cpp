#include "platform/displaylines.h"

#include "platform/richlayout.h"

#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

namespace platform {

DisplayLines::DisplayLines(QTextDocument *document, QObject *parent) : QObject(parent)
{
    setDocument(document);
}

void DisplayLines::setDocument(QTextDocument *document)
{
    // Without this, edits of the old document would still patch the counts of the new one.
    if (m_document)
        disconnect(m_document, nullptr, this, nullptr);
    m_document = document;
    connect(document, &QTextDocument::contentsChange, this, &DisplayLines::contentsChange);
    invalidate();
}

void DisplayLines::invalidate()
{
    m_restart = true;
}

// The blocks [first, last] now stand where the changed blocks stood; the difference in the
// number of blocks tells how many there were.
void DisplayLines::contentsChange(int position, int, int charsAdded)
{
    if (m_restart)
        return;
    const int first = m_document->findBlock(position).blockNumber();
    const int last = m_document->findBlock(position + charsAdded).blockNumber();
    const int blocks = m_document->blockCount();
    // m_lines still has the size from before the edit. Splitting block 3 of 10 gives first 3, last
    // 4 and delta 1, so replaced is 2 - 1 = 1: one old block became two.
    const int delta = blocks - int(m_lines.size());
    const int replaced = (last - first + 1) - delta;
    // A position past the end gives an invalid block numbered -1, which fails here too. Counting
    // afresh is the fallback whenever the numbers do not fit together.
    if (first < 0 || last < first || replaced < 1 || first + replaced > int(m_lines.size())) {
        invalidate();
        return;
    }
    if (delta != 0) {
        m_lines.erase(m_lines.begin() + first, m_lines.begin() + first + replaced);
        m_lines.insert(m_lines.begin() + first, size_t(last - first + 1), 1);
        m_treeStale = true;
        std::vector<int> kept;
        // Dirty blocks before the edit keep their index and those after it move by delta. Those
        // inside it are dropped, as the code below marks or uncounts the whole range.
        for (int block : m_dirty) {
            if (block < first)
                kept.push_back(block);
            else if (block >= first + replaced)
                kept.push_back(block + delta);
        }
        m_dirty.swap(kept);
    }
    // The edit reaches beyond the counted prefix, so the prefix is cut back to end before it and a
    // later query counts on from there.
    if (first + replaced > m_counted) {
        m_counted = std::min(m_counted, first);
        return;
    }
    m_counted += delta;
    for (int block = first; block <= last; ++block)
        m_dirty.push_back(block);
}

int DisplayLines::linesOf(const QTextBlock &block) const
{
    // Asking for its rectangle lays the block out where that has not been done yet.
    m_document->documentLayout()->blockBoundingRect(block);
    const QTextLayout *layout = block.layout();
    return layout ? std::max(1, layout->lineCount()) : 1;
}

void DisplayLines::restart()
{
    m_lines.assign(size_t(m_document->blockCount()), 1);
    m_dirty.clear();
    m_counted = 0;
    m_restart = false;
    m_treeStale = true;
}

void DisplayLines::setLines(int index, int lines)
{
    const int delta = lines - m_lines[size_t(index)];
    m_lines[size_t(index)] = lines;
    if (!m_treeStale && delta != 0)
        m_tree.add(size_t(index), delta);
}

// Counts every block up to lastBlock, laying them out first where Qt has not done so yet.
void DisplayLines::ensureCounted(int lastBlock)
{
    if (m_document->pageSize() != m_pageSize || m_document->defaultFont() != m_font) {
        m_pageSize = m_document->pageSize();
        m_font = m_document->defaultFont();
        m_restart = true;
    }
    if (m_restart || int(m_lines.size()) != m_document->blockCount())
        restart();
    if (m_treeStale)
        rebuildTree();
    std::sort(m_dirty.begin(), m_dirty.end());
    m_dirty.erase(std::unique(m_dirty.begin(), m_dirty.end()), m_dirty.end());
    for (int index : m_dirty)
        setLines(index, linesOf(m_document->findBlockByNumber(index)));
    m_dirty.clear();
    if (lastBlock < m_counted)
        return;
    // The control's layout keeps the view in place while paragraphs above it settle.
    if (auto *rich = qobject_cast<RichLayout *>(m_document->documentLayout()))
        rich->layOutUpTo(lastBlock);
    QTextBlock block = m_document->findBlockByNumber(m_counted);
    for (; block.isValid() && m_counted <= lastBlock; block = block.next())
        setLines(m_counted++, linesOf(block));
}

void DisplayLines::rebuildTree()
{
    m_tree.assign(m_lines);
    m_treeStale = false;
}

int DisplayLines::linesBefore(int block) const
{
    return m_tree.prefix(size_t(block));
}

int DisplayLines::count()
{
    ensureCounted(m_document->blockCount() - 1);
    return linesBefore(int(m_lines.size()));
}

int DisplayLines::lineFromPosition(int position)
{
    const QTextBlock block = m_document->findBlock(position);
    // A position outside the document is answered with the last display line.
    if (!block.isValid())
        return std::max(0, count() - 1);
    ensureCounted(block.blockNumber());
    const QTextLine line = block.layout()->lineForTextPosition(position - block.position());
    return linesBefore(block.blockNumber()) + (line.isValid() ? line.lineNumber() : 0);
}

std::pair<QTextBlock, int> DisplayLines::locate(int line)
{
    ensureCounted(0);
    if (line < 0)
        return {QTextBlock(), 0};
    if (line >= linesBefore(m_counted))
        ensureCounted(m_document->blockCount() - 1);
    if (line >= linesBefore(int(m_lines.size())))
        return {QTextBlock(), 0};
    const int index = int(m_tree.countUpTo(line));
    return {m_document->findBlockByNumber(index), line - linesBefore(index)};
}

int DisplayLines::lineStart(int line)
{
    const auto [block, inBlock] = locate(line);
    if (!block.isValid())
        return -1;
    const QTextLine textLine = block.layout()->lineAt(inBlock);
    return block.position() + (textLine.isValid() ? textLine.textStart() : 0);
}

} // namespace platform
