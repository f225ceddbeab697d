#pragma once

#include "platform/richedit/fenwicktree.h"
#include "platform/richedit/paragraphedit.h"
#include "platform/richedit/paragraphlines.h"
#include "platform/richedit/paragraphmeasure.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTimer>
#include <functional>
#include <optional>
#include <set>
#include <vector>

class QElapsedTimer;
class QTextDocument;

namespace platform {

// The control's document layout. Each paragraph is laid out on its own, in its block's own
// text layout, as Qt's layout lays it out; the heights are kept in a running sum, so an edit
// lays out the paragraphs it touches and moves nothing else, and every query finds its
// paragraph by search. Paragraphs are laid out when they are drawn or asked about; the rest are
// measured on worker threads, handed to them in short background slices, and count with an
// estimated height until then. A measured paragraph gets its lines when it is drawn.
class RichLayout : public QAbstractTextDocumentLayout
{
    Q_OBJECT

public:
    explicit RichLayout(QTextDocument *document);

    void draw(QPainter *painter, const PaintContext &context) override;
    int hitTest(const QPointF &point, Qt::HitTestAccuracy accuracy) const override;
    int pageCount() const override;
    QSizeF documentSize() const override;
    QRectF frameBoundingRect(QTextFrame *frame) const override;
    QRectF blockBoundingRect(const QTextBlock &block) const override;

    // Where the view starts: paragraphs above it that settle to their real height move the
    // view with them (contentMoved), so that what is shown stays where it is.
    void setViewTop(int y);
    // While the user holds the scroll bar, nothing settles that would move the view.
    void holdBackground(bool held);
    bool isComplete() const;
    void layOutUpTo(int lastBlock) const; // and every paragraph before it
    void complete() const;                // lays out every paragraph now

    // The display lines, counted from the paragraphs laid out as far as a question needs, so
    // that line numbers and line starts cost O(log n) per question.
    int lineCount() const;
    int lineOf(int position) const;
    // The paragraph holding a display line and the line's number inside it.
    std::pair<QTextBlock, int> paragraphOfLine(int line) const;
    int lineStart(int line) const; // -1 when there is no such line

Q_SIGNALS:
    void contentMoved(int dy);

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;
    void resizeInlineObject(QTextInlineObject item, int posInDocument,
                            const QTextFormat &format) override;

private:
    // Kept in 32 bits, as Qt keeps the lengths within a layout.
    struct Paragraph
    {
        qint32 content = 0;          // height of its lines, estimated until laid out
        qint32 space = 0;            // the gap above it: its top or the previous bottom margin
        qint32 width = 0;            // the widest line's right end, margins included
        quint32 lines : 31 = 1;      // display lines
        quint32 laidOut : 1 = false; // or measured: its size is exact
        Fixed slot() const { return Fixed(space) + content; }
    };

    void restart() const;
    void sync() const;
    int linesBefore(int index) const;
    struct Estimate
    {
        Fixed lineHeight = 0;
        qreal linesPerCharacter = 0; // none without word wrap
        Fixed of(const QTextBlock &block) const;
    };
    Estimate estimator() const;
    Fixed spaceAbove(const QTextBlock &block) const;
    void layOut(const QTextBlock &block, int index,
                const std::optional<ParagraphEdit> &edit = std::nullopt) const;
    void record(int index, const ParagraphSize &size) const;
    void settle(int index, const std::function<void()> &measure) const;
    void settle(const QTextBlock &block, int index) const;
    bool measuring() const;
    void dispatch(int last, const QElapsedTimer *budget) const;
    void takeMeasured() const;
    void measuredInBackground();
    void ensureLaidOut(const QTextBlock &block, int index) const;
    void setSlot(int index, const Paragraph &paragraph) const;
    Fixed pageWidth() const; // inside the document's margins
    void trackWidths() const;
    void forgetWidth(Fixed width) const;
    void ensureTree() const;
    Fixed paragraphTop(int index) const;
    int paragraphAt(Fixed y) const;
    void readFrame();
    int nextWaiting() const;
    void layOutSlice();
    void reportChanges() const;
    void drawParagraph(QPainter *painter, const PaintContext &context, const QTextBlock &block,
                       const QPointF &offset, const QRectF &clip) const;
    void drawListItem(QPainter *painter, const PaintContext &context, const QTextBlock &block,
                      const QPointF &offset, const QTextCharFormat *selectionFormat) const;

    struct Frame
    {
        Fixed left = 0;
        Fixed right = 0;
        Fixed top = 0;
        Fixed bottom = 0;
    };

    QTextDocument *m_images; // lends Qt's own picture handler
    Frame m_frame;
    mutable std::vector<Paragraph> m_paragraphs;
    mutable FenwickTree<Fixed> m_slots; // space + content of each paragraph
    mutable FenwickTree<int> m_lines;   // display lines of each paragraph
    mutable bool m_treeStale = true;
    mutable std::multiset<Fixed> m_widths; // of the paragraphs wider than the page
    mutable Fixed m_widthsPage = 0;        // the page width they were sorted for
    mutable int m_scan = 0;                // no paragraph before it waits for the background
    mutable int m_gathered = 0;            // each one waiting before it is with the workers
    mutable int m_waiting = 0;             // paragraphs neither laid out nor measured yet
    mutable QSizeF m_reportedSize;
    mutable QTimer m_background;
    mutable Fixed m_movedAbove = 0; // settled above the view, not yet reported
    mutable ParagraphMeasurer m_measurer;
    mutable std::shared_ptr<const FormatTable> m_formats;
    int m_viewTop = 0;
    bool m_held = false;
};

} // namespace platform
