#include "platform/richedit/richedit.h"

#include <QAbstractTextDocumentLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

namespace platform {

namespace {

bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c.isMark() || c == u'_';
}

// The word around the position, or the position alone between words. Only the word itself
// is looked at, so a long paragraph costs nothing more.
std::pair<int, int> wordAround(const QTextDocument &document, int position)
{
    const QTextBlock block = document.findBlock(position);
    const QString text = block.text();
    const int offset = position - block.position();
    int start = offset;
    while (start > 0 && isWordCharacter(text[start - 1]))
        --start;
    int end = offset;
    while (end < text.size() && isWordCharacter(text[end]))
        ++end;
    return {block.position() + start, block.position() + end};
}

} // namespace

QCursor TRxRichEdit::selectionBarCursor()
{
    // The arrow cursor turned to point up and to the right.
    const QPolygon arrow{{15, 0}, {15, 16}, {11, 12}, {8, 19}, {6, 18}, {9, 11}, {4, 11}};
    QPixmap pixmap(16, 20);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::white);
    painter.setBrush(Qt::black);
    painter.drawPolygon(arrow);
    painter.end();
    return QCursor(pixmap, 15, 0);
}

void TRxRichEdit::selectRange(int anchor, int position)
{
    QTextCursor cursor = textCursor();
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

// A plain press outside any selection may start a drag across words.
void TRxRichEdit::startWordDrag(QMouseEvent *event)
{
    m_wordDrag = event->button() == Qt::LeftButton && event->modifiers() == Qt::NoModifier &&
                 !textCursor().hasSelection();
    if (!m_wordDrag)
        return;
    m_dragOrigin = textCursor().position();
    const auto [start, end] = wordAround(*document(), m_dragOrigin);
    m_originWord = {start, end};
}

// Qt has moved the end of the selection to the mouse, character by character; outside the
// word the drag began in, both ends grow to whole words.
void TRxRichEdit::extendWordDrag()
{
    const int position = textCursor().position();
    if (position >= m_originWord.start && position <= m_originWord.end)
        selectRange(m_dragOrigin, position);
    else if (position > m_originWord.end)
        selectRange(m_originWord.start, wordAround(*document(), position).second);
    else
        selectRange(m_originWord.end, wordAround(*document(), position).first);
    selectionMaybeChanged();
}

bool TRxRichEdit::inSelectionBar(const QPoint &point) const
{
    return point.x() >= 0 && point.x() < document()->documentMargin();
}

// The display line beside the point, with the paragraph break after its last line.
TRxRichEdit::Range TRxRichEdit::displayLineBeside(const QPoint &point) const
{
    const QPointF documentPoint(document()->documentMargin(),
                                point.y() + verticalScrollBar()->value());
    const int position =
        std::max(0, document()->documentLayout()->hitTest(documentPoint, Qt::FuzzyHit));
    const QTextBlock block = document()->findBlock(position);
    const int blockEnd = std::min(block.position() + block.length(), GetTextLen());
    // Asked about, the layout gives the paragraph its lines if it has only been measured.
    document()->documentLayout()->blockBoundingRect(block);
    const QTextLayout *layout = block.layout();
    const QTextLine line = layout->lineForTextPosition(position - block.position());
    if (!line.isValid())
        return {block.position(), blockEnd};
    const int start = block.position() + line.textStart();
    const bool lastLine = line.lineNumber() == layout->lineCount() - 1;
    return {start, lastLine ? blockEnd : start + line.textLength()};
}

bool TRxRichEdit::selectionBarPress(QMouseEvent *event)
{
    m_barPress = event->button() == Qt::LeftButton && inSelectionBar(event->position().toPoint());
    m_barDrag = false;
    if (!m_barPress)
        return false;
    if (event->modifiers() & Qt::ControlModifier) {
        SelectAll();
    } else {
        m_originLine = displayLineBeside(event->position().toPoint());
        m_barDrag = true;
        selectRange(m_originLine.start, m_originLine.end);
    }
    event->accept();
    return true;
}

bool TRxRichEdit::selectionBarDoubleClick(QMouseEvent *event)
{
    m_barPress = event->button() == Qt::LeftButton && inSelectionBar(event->position().toPoint());
    m_barDrag = false;
    if (!m_barPress)
        return false;
    const QTextBlock block =
        document()->findBlock(displayLineBeside(event->position().toPoint()).start);
    selectRange(block.position(), std::min(block.position() + block.length(), GetTextLen()));
    event->accept();
    return true;
}

// A drag that began in the bar selects whole lines, wherever the mouse goes.
bool TRxRichEdit::selectionBarMove(QMouseEvent *event)
{
    if (!m_barDrag || !(event->buttons() & Qt::LeftButton))
        return false;
    const Range line = displayLineBeside(event->position().toPoint());
    if (line.start >= m_originLine.start)
        selectRange(m_originLine.start, line.end);
    else
        selectRange(m_originLine.end, line.start);
    event->accept();
    return true;
}

bool TRxRichEdit::selectionBarRelease(QMouseEvent *event)
{
    const bool ours = m_barPress && event->button() == Qt::LeftButton;
    if (ours) {
        m_barPress = false;
        m_barDrag = false;
        event->accept();
    }
    return ours;
}

} // namespace platform
