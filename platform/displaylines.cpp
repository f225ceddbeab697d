#include "platform/displaylines.h"

#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

namespace platform {

DisplayLines::DisplayLines(QTextDocument *document, QObject *parent)
    : QObject(parent), m_document(document)
{
    connect(document, &QTextDocument::contentsChange, this, &DisplayLines::contentsChange);
}

void DisplayLines::invalidate()
{
    m_allDirty = true;
}

// The blocks [first, last] now stand where the changed blocks stood; the difference in the
// number of blocks tells how many there were.
void DisplayLines::contentsChange(int position, int, int charsAdded)
{
    if (m_allDirty)
        return;
    const int first = m_document->findBlock(position).blockNumber();
    const int last = m_document->findBlock(position + charsAdded).blockNumber();
    const int blocks = m_document->blockCount();
    const int oldBlocks = int(m_lines.size());
    if (first < 0 || last < first || blocks <= 0) {
        m_allDirty = true;
        return;
    }
    const int replaced = (last - first + 1) - (blocks - oldBlocks);
    if (replaced < 1 || first + replaced > oldBlocks) {
        m_allDirty = true;
        return;
    }
    const int delta = blocks - oldBlocks;
    if (delta != 0) {
        m_lines.erase(m_lines.begin() + first, m_lines.begin() + first + replaced);
        m_lines.insert(m_lines.begin() + first, size_t(last - first + 1), 1);
        m_treeStale = true;
        std::vector<int> kept;
        for (int block : m_dirty) {
            if (block < first)
                kept.push_back(block);
            else if (block >= first + replaced)
                kept.push_back(block + delta);
        }
        m_dirty.swap(kept);
    }
    for (int block = first; block <= last; ++block)
        m_dirty.push_back(block);
}

int DisplayLines::linesOf(const QTextBlock &block) const
{
    QTextLayout *layout = block.layout();
    if (!layout)
        return 1;
    // Asking for the block's rectangle finishes a layout that Qt left for later.
    m_document->documentLayout()->blockBoundingRect(block);
    return std::max(1, layout->lineCount());
}

void DisplayLines::recountAll()
{
    m_lines.assign(size_t(m_document->blockCount()), 1);
    m_document->documentLayout()->blockBoundingRect(m_document->lastBlock());
    int index = 0;
    for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        m_lines[index++] = layout ? std::max(1, layout->lineCount()) : 1;
    }
    m_dirty.clear();
    m_allDirty = false;
    m_treeStale = true;
}

void DisplayLines::ensureCounted()
{
    if (m_document->pageSize() != m_pageSize || m_document->defaultFont() != m_font) {
        m_pageSize = m_document->pageSize();
        m_font = m_document->defaultFont();
        m_allDirty = true;
    }
    if (m_allDirty || int(m_lines.size()) != m_document->blockCount()) {
        recountAll();
    } else if (!m_dirty.empty()) {
        std::sort(m_dirty.begin(), m_dirty.end());
        m_dirty.erase(std::unique(m_dirty.begin(), m_dirty.end()), m_dirty.end());
        for (int index : m_dirty) {
            const int lines = linesOf(m_document->findBlockByNumber(index));
            if (!m_treeStale)
                addToTree(index, lines - m_lines[index]);
            m_lines[index] = lines;
        }
        m_dirty.clear();
    }
    if (m_treeStale)
        rebuildTree();
}

void DisplayLines::rebuildTree()
{
    const size_t n = m_lines.size();
    m_tree.assign(n + 1, 0);
    for (size_t i = 1; i <= n; ++i) {
        m_tree[i] += m_lines[i - 1];
        const size_t parent = i + (i & -i);
        if (parent <= n)
            m_tree[parent] += m_tree[i];
    }
    m_treeStale = false;
}

void DisplayLines::addToTree(int index, int delta)
{
    for (size_t i = size_t(index) + 1; i < m_tree.size(); i += i & -i)
        m_tree[i] += delta;
}

int DisplayLines::linesBefore(int block) const
{
    int sum = 0;
    for (size_t i = size_t(block); i > 0; i -= i & -i)
        sum += m_tree[i];
    return sum;
}

// The block whose lines hold line number `line`: the largest b with linesBefore(b) <= line.
int DisplayLines::blockHoldingLine(int line) const
{
    size_t position = 0;
    int remaining = line;
    size_t step = 1;
    while (step * 2 < m_tree.size())
        step *= 2;
    for (; step > 0; step /= 2) {
        if (position + step < m_tree.size() && m_tree[position + step] <= remaining) {
            position += step;
            remaining -= m_tree[position];
        }
    }
    return int(position);
}

int DisplayLines::count()
{
    ensureCounted();
    return linesBefore(int(m_lines.size()));
}

int DisplayLines::lineFromPosition(int position)
{
    ensureCounted();
    const QTextBlock block = m_document->findBlock(position);
    if (!block.isValid())
        return std::max(0, count() - 1);
    const QTextLayout *layout = block.layout();
    const QTextLine line = layout->lineForTextPosition(position - block.position());
    return linesBefore(block.blockNumber()) + (line.isValid() ? line.lineNumber() : 0);
}

std::pair<QTextBlock, int> DisplayLines::locate(int line)
{
    ensureCounted();
    if (line < 0 || line >= linesBefore(int(m_lines.size())))
        return {QTextBlock(), 0};
    const int index = blockHoldingLine(line);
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
