#include "platform/richedit/richlayout.h"

#include "platform/richedit/longparagraph.h"

#include <QElapsedTimer>
#include <QFontMetrics>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextList>
#include <QTextObjectInterface>
#include <algorithm>
#include <cmath>
#include <malloc.h>

namespace platform {

namespace {

constexpr qint64 kSliceNanoseconds = 3'000'000;
// An edit touching at most this many paragraphs lays them out at once; more wait for the view
// or the background.
constexpr int kImmediateParagraphs = 32;
constexpr qreal kEverything = 1e9;

} // namespace

RichLayout::RichLayout(QTextDocument *document)
    : QAbstractTextDocumentLayout(document), m_images(new QTextDocument(this))
{
    QTextObjectInterface *images =
        m_images->documentLayout()->handlerForObject(QTextFormat::ImageObject);
    registerHandler(QTextFormat::ImageObject, dynamic_cast<QObject *>(images));
    readFrame();
    m_background.setInterval(0);
    connect(&m_background, &QTimer::timeout, this, &RichLayout::layOutSlice);
    connect(&m_measurer, &ParagraphMeasurer::measured, this, &RichLayout::measuredInBackground);
}

int RichLayout::pageCount() const
{
    return 1;
}

// The root frame's margins, read again at every change: the document tells its layout of a
// new margin as a change of the whole text.
void RichLayout::readFrame()
{
    const QTextFrameFormat format = document()->rootFrame()->frameFormat();
    const Fixed edge = fixed(format.border()) + fixed(format.padding());
    m_frame = {fixed(format.leftMargin()) + edge, fixed(format.rightMargin()) + edge,
               fixed(format.topMargin()) + edge, fixed(format.bottomMargin()) + edge};
}

// The collapsed margin between a paragraph and the one before it; the first has none.
Fixed RichLayout::spaceAbove(const QTextBlock &block) const
{
    const QTextBlock previous = block.previous();
    if (!previous.isValid())
        return 0;
    const qreal margin =
        std::max(block.blockFormat().topMargin(), previous.blockFormat().bottomMargin());
    return margin > 0 ? fixed(margin) : 0;
}

// Lines of the default font, as many as the text would fill at an average width.
RichLayout::Estimate RichLayout::estimator() const
{
    const QFontMetricsF metrics(document()->defaultFont());
    const qreal width = real(pageWidth());
    const bool wraps = document()->defaultTextOption().wrapMode() != QTextOption::NoWrap;
    return {fixed(std::ceil(metrics.lineSpacing())),
            wraps && width > 0 ? metrics.averageCharWidth() / width : 0};
}

Fixed RichLayout::Estimate::of(const QTextBlock &block) const
{
    const qreal lines = std::ceil(block.length() * linesPerCharacter);
    return lineHeight * std::max<Fixed>(1, Fixed(lines));
}

void RichLayout::restart() const
{
    m_paragraphs.assign(size_t(document()->blockCount()), Paragraph());
    const Estimate estimate = estimator();
    int index = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next(), ++index) {
        block.clearLayout();
        m_paragraphs[size_t(index)] = {narrow(estimate.of(block)), narrow(spaceAbove(block)), 0,
                                       false};
    }
    m_treeStale = true;
    m_widths.clear();
    m_widthsPage = pageWidth();
    m_waiting = int(m_paragraphs.size());
    m_scan = 0;
    m_measurer.drop();
    m_gathered = 0;
    m_formats.reset();
}

void RichLayout::ensureTree() const
{
    if (!m_treeStale)
        return;
    std::vector<Fixed> slots;
    std::vector<int> lines;
    slots.reserve(m_paragraphs.size());
    lines.reserve(m_paragraphs.size());
    for (const Paragraph &paragraph : m_paragraphs) {
        slots.push_back(paragraph.slot());
        lines.push_back(paragraph.lines);
    }
    m_slots.assign(slots);
    m_lines.assign(lines);
    m_treeStale = false;
}

Fixed RichLayout::pageWidth() const
{
    return fixed(document()->pageSize().width()) - m_frame.left - m_frame.right;
}

// Only lines wider than the page make the document wider, so only those are kept in order;
// a new page width sorts them again.
void RichLayout::trackWidths() const
{
    if (m_widthsPage == pageWidth())
        return;
    m_widthsPage = pageWidth();
    m_widths.clear();
    for (const Paragraph &paragraph : m_paragraphs) {
        if (paragraph.width > m_widthsPage)
            m_widths.insert(paragraph.width);
    }
}

void RichLayout::forgetWidth(Fixed width) const
{
    if (width <= m_widthsPage)
        return;
    const auto found = m_widths.find(width);
    if (found != m_widths.end())
        m_widths.erase(found);
}

void RichLayout::setSlot(int index, const Paragraph &paragraph) const
{
    Paragraph &old = m_paragraphs[size_t(index)];
    const Fixed delta = paragraph.slot() - old.slot();
    trackWidths();
    if (paragraph.width != old.width) {
        forgetWidth(old.width);
        if (paragraph.width > m_widthsPage)
            m_widths.insert(paragraph.width);
    }
    m_waiting += int(!paragraph.laidOut) - int(!old.laidOut);
    const int lines = paragraph.lines - old.lines;
    old = paragraph;
    if (!m_treeStale && delta != 0)
        m_slots.add(size_t(index), delta);
    if (!m_treeStale && lines != 0)
        m_lines.add(size_t(index), lines);
}

// The paragraphs [first, last] stand where the changed ones stood; the change in the number of
// paragraphs tells how many those were. Anything that does not fit starts the count again.
void RichLayout::documentChanged(int from, int charsRemoved, int charsAdded)
{
    m_measurer.drop();
    readFrame();
    QTextDocument *doc = document();
    // A document without a page is not shown: it is counted again once it has one.
    if (doc->pageSize().isNull()) {
        m_paragraphs.clear();
        m_widths.clear();
        m_treeStale = true;
        m_waiting = 0;
        m_scan = 0;
        m_background.stop();
        return;
    }
    const QTextBlock firstBlock = doc->findBlock(from);
    QTextBlock lastBlock = doc->findBlock(from + charsAdded);
    if (!lastBlock.isValid())
        lastBlock = doc->lastBlock();
    const int first = firstBlock.blockNumber();
    const int last = lastBlock.blockNumber();
    const int delta = doc->blockCount() - int(m_paragraphs.size());
    const int replaced = (last - first + 1) - delta;
    std::optional<ParagraphEdit> edit;
    if (m_paragraphs.empty() || first < 0 || last < first || replaced < 1 ||
        first + replaced > int(m_paragraphs.size())) {
        restart();
    } else {
        if (delta != 0) {
            trackWidths();
            for (int index = first; index < first + replaced; ++index) {
                forgetWidth(m_paragraphs[size_t(index)].width);
                m_waiting -= int(!m_paragraphs[size_t(index)].laidOut);
            }
            m_waiting += last - first + 1;
            m_paragraphs.erase(m_paragraphs.begin() + first,
                               m_paragraphs.begin() + first + replaced);
            m_paragraphs.insert(m_paragraphs.begin() + first, size_t(last - first + 1),
                                Paragraph());
            m_treeStale = true;
        }
        // A paragraph relaid in place keeps its old height as its estimate; a long one edited
        // inside is laid out again only where the edit changed it.
        if (delta == 0 && first == last && m_paragraphs[size_t(first)].laidOut)
            edit = editInside(firstBlock, from, charsRemoved, charsAdded);
        const Estimate estimate = estimator();
        int index = first;
        for (QTextBlock block = firstBlock; index <= last; block = block.next(), ++index) {
            block.clearLayout();
            Paragraph paragraph = m_paragraphs[size_t(index)];
            if (delta != 0)
                paragraph.content = narrow(estimate.of(block));
            paragraph.space = narrow(spaceAbove(block));
            paragraph.laidOut = false;
            setSlot(index, paragraph);
        }
        const QTextBlock next = lastBlock.next();
        if (next.isValid()) {
            Paragraph paragraph = m_paragraphs[size_t(last + 1)];
            paragraph.space = narrow(spaceAbove(next));
            setSlot(last + 1, paragraph);
        }
    }
    m_scan = std::min(m_scan, first < 0 ? 0 : first);
    m_gathered = m_scan;
    const qreal before = documentSize().height();
    if (last - first < kImmediateParagraphs && first >= 0) {
        int index = first;
        for (QTextBlock block = firstBlock; index <= last; block = block.next(), ++index)
            layOut(block, index, edit);
    }
    if (!isComplete())
        m_background.start();
    const qreal top = real(paragraphTop(std::max(first, 0)));
    const bool moved = documentSize().height() != before;
    const qreal height = moved ? kEverything : real(paragraphTop(last + 1)) - top + 1;
    Q_EMIT update(QRectF(0, top, kEverything, height));
    reportChanges();
}

// Lays one paragraph out as Qt's own layout does.
void RichLayout::layOut(const QTextBlock &block, int index,
                        const std::optional<ParagraphEdit> &edit) const
{
    record(index, layOutParagraph(block, shapeOf(block, m_frame.left, m_frame.right), edit));
}

void RichLayout::record(int index, const ParagraphSize &size) const
{
    Paragraph paragraph = m_paragraphs[size_t(index)];
    paragraph.content = narrow(size.content);
    paragraph.width = narrow(size.width);
    paragraph.lines = size.lines;
    paragraph.laidOut = true;
    setSlot(index, paragraph);
}

// A waiting paragraph takes its real size from `measure`. One above the view moves the view by
// what it settled by: the view follows what has settled above it so far, reported or not.
void RichLayout::settle(int index, const std::function<void()> &measure) const
{
    const Fixed estimated = m_paragraphs[size_t(index)].content;
    const bool above = paragraphTop(index + 1) <= fixed(m_viewTop) + m_movedAbove;
    measure();
    if (above)
        m_movedAbove += Fixed(m_paragraphs[size_t(index)].content) - estimated;
}

void RichLayout::settle(const QTextBlock &block, int index) const
{
    settle(index, [&] { layOut(block, index); });
}

// The workers lay paragraphs out in a layout of their own, which Qt's fonts allow only where
// no printer's resolution is involved.
bool RichLayout::measuring() const
{
    return paintDevice() == nullptr;
}

// Hands the waiting paragraphs up to the last one given to the workers, a batch at a time;
// those only their block's layout lays out as shown are laid out here meanwhile. With a budget
// it stops when the budget is spent or the workers have enough in hand.
void RichLayout::dispatch(int last, const QElapsedTimer *budget) const
{
    int index = std::max(m_gathered, nextWaiting());
    JobBatch batch(document(), m_formats, m_frame.left, m_frame.right);
    for (QTextBlock block = document()->findBlockByNumber(index); block.isValid() && index <= last;
         block = block.next(), ++index) {
        if (budget && (budget->nsecsElapsed() >= kSliceNanoseconds || m_measurer.full()))
            break;
        if (m_paragraphs[size_t(index)].laidOut)
            continue;
        if (!batch.add(block, index))
            settle(block, index);
        if (batch.full())
            m_measurer.start(batch.take());
    }
    m_gathered = std::max(m_gathered, index);
    if (!batch.isEmpty())
        m_measurer.start(batch.take());
}

// The sizes the workers measured, for the paragraphs still waiting for them.
void RichLayout::takeMeasured() const
{
    const std::vector<ParagraphMeasurer::Result> results = m_measurer.take();
    for (const ParagraphMeasurer::Result &result : results) {
        if (!m_paragraphs[size_t(result.index)].laidOut)
            settle(result.index, [&] { record(result.index, result.size); });
    }
    // The C library keeps what the workers freed in heaps of their own until told otherwise.
    if (!results.empty() && isComplete())
        malloc_trim(0);
}

// While the user holds the scroll bar, the results wait for the next slice.
void RichLayout::measuredInBackground()
{
    if (m_held || document()->pageSize().isNull())
        return;
    takeMeasured();
    reportChanges();
    if (!isComplete())
        m_background.start();
}

// Every paragraph up to the last one given, measured by the workers where they can, while the
// rest are laid out here. Those above the view move the view with them.
void RichLayout::layOutUpTo(int last) const
{
    if (document()->pageSize().isNull() || isComplete())
        return;
    last = std::min(last, int(m_paragraphs.size()) - 1);
    if (nextWaiting() > last)
        return;
    if (measuring()) {
        dispatch(last, nullptr);
        m_measurer.wait();
        takeMeasured();
    }
    int index = nextWaiting();
    for (QTextBlock block = document()->findBlockByNumber(index); block.isValid() && index <= last;
         block = block.next(), ++index) {
        if (!m_paragraphs[size_t(index)].laidOut)
            settle(block, index);
    }
    reportChanges();
}

// A paragraph drawn or asked about has its lines: one the workers measured gets them now, and
// their own size stands.
void RichLayout::ensureLaidOut(const QTextBlock &block, int index) const
{
    if (index < 0 || index >= int(m_paragraphs.size()) ||
        (m_paragraphs[size_t(index)].laidOut && block.layout()->lineCount() > 0))
        return;
    layOut(block, index);
    if (!m_background.isActive())
        m_background.start();
}

// The top of a paragraph's first line.
Fixed RichLayout::paragraphTop(int index) const
{
    ensureTree();
    const int count = int(m_paragraphs.size());
    if (index >= count)
        return m_frame.top + m_slots.prefix(size_t(count));
    return m_frame.top + m_slots.prefix(size_t(index)) + m_paragraphs[size_t(index)].space;
}

// The paragraph whose slot (its space above and its lines) holds y.
int RichLayout::paragraphAt(Fixed y) const
{
    ensureTree();
    if (m_paragraphs.empty())
        return -1;
    const Fixed inside = std::max<Fixed>(0, y - m_frame.top);
    return std::min(int(m_slots.countUpTo(inside)), int(m_paragraphs.size()) - 1);
}

QSizeF RichLayout::documentSize() const
{
    trackWidths();
    const Fixed widest = m_widths.empty() ? 0 : *m_widths.rbegin();
    const Fixed width = std::max(pageWidth(), widest) + m_frame.left + m_frame.right;
    const Fixed height = paragraphTop(int(m_paragraphs.size())) + m_frame.bottom;
    return QSizeF(real(width), real(height));
}

QRectF RichLayout::frameBoundingRect(QTextFrame *frame) const
{
    if (frame != document()->rootFrame())
        return {};
    return QRectF(QPointF(0, 0), documentSize());
}

QRectF RichLayout::blockBoundingRect(const QTextBlock &block) const
{
    if (!block.isValid() || block.document() != document())
        return {};
    const int index = block.blockNumber();
    ensureLaidOut(block, index);
    QRectF rect = block.layout()->boundingRect();
    rect.moveTopLeft(QPointF(real(m_frame.left), real(paragraphTop(index))));
    return rect;
}

int RichLayout::hitTest(const QPointF &point, Qt::HitTestAccuracy accuracy) const
{
    const int index = paragraphAt(fixed(point.y()));
    if (index < 0)
        return 0;
    const QTextBlock block = document()->findBlockByNumber(index);
    ensureLaidOut(block, index);
    const QTextLayout *layout = block.layout();
    const QPointF origin(real(m_frame.left), real(paragraphTop(index)));
    QRectF text = layout->boundingRect();
    text.moveTopLeft(origin);
    const QPointF inside = point - origin;
    int position = block.position();
    bool exact = false;
    if (point.y() > text.bottom()) {
        position += block.length();
    } else if (point.y() >= text.top() - block.blockFormat().topMargin()) {
        int offset = 0;
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const QRectF rect = line.naturalTextRect();
            if (rect.top() > inside.y()) {
                offset = std::min(offset, line.textStart());
            } else if (rect.bottom() <= inside.y()) {
                offset = std::max(offset, line.textStart() + line.textLength());
            } else {
                exact = rect.left() <= inside.x() && rect.right() >= inside.x();
                offset = line.xToCursor(inside.x(), accuracy == Qt::ExactHit
                                                        ? QTextLine::CursorOnCharacter
                                                        : QTextLine::CursorBetweenCharacters);
                break;
            }
        }
        position += offset;
    }
    if (accuracy == Qt::ExactHit && !exact)
        return -1;
    return std::clamp(position, 0, document()->rootFrame()->lastPosition());
}

void RichLayout::draw(QPainter *painter, const PaintContext &context)
{
    const QSizeF size = documentSize();
    const qreal top = context.clip.isValid() ? context.clip.top() : 0;
    const qreal bottom = context.clip.isValid() ? context.clip.bottom() : kEverything;
    const QRectF frame =
        QRectF(QPointF(0, 0), size).adjusted(real(m_frame.left), 0, -real(m_frame.right), 0);
    const QRectF clip = context.clip.isValid() ? (context.clip & frame) : frame;
    int index = paragraphAt(fixed(top));
    if (index < 0)
        return;
    for (QTextBlock block = document()->findBlockByNumber(index); block.isValid();
         block = block.next(), ++index) {
        ensureLaidOut(block, index);
        const qreal blockTop = real(paragraphTop(index));
        if (blockTop > bottom)
            break;
        drawParagraph(painter, context, block, QPointF(real(m_frame.left), blockTop), clip);
    }
    // Paragraphs laid out for the first time may have changed the document's height.
    if (!m_background.isActive() && documentSize() != m_reportedSize)
        m_background.start();
}

void RichLayout::drawParagraph(QPainter *painter, const PaintContext &context,
                               const QTextBlock &block, const QPointF &offset,
                               const QRectF &clip) const
{
    const QTextLayout *layout = block.layout();
    QRectF rect = layout->boundingRect();
    rect.moveTopLeft(offset);
    if (!block.isVisible() || (context.clip.isValid() && (rect.bottom() < context.clip.y() ||
                                                          rect.top() > context.clip.bottom())))
        return;
    const QTextBlockFormat format = block.blockFormat();
    const QBrush background = format.background();
    if (background != Qt::NoBrush) {
        painter->save();
        painter->setBrushOrigin(rect.topLeft());
        painter->fillRect(rect, background);
        painter->restore();
    }

    QList<QTextLayout::FormatRange> selections;
    const int blockStart = block.position();
    const int blockLength = block.length();
    const QTextCharFormat *selectionFormat = nullptr;
    for (const Selection &range : context.selections) {
        const int start = range.cursor.selectionStart() - blockStart;
        const int end = range.cursor.selectionEnd() - blockStart;
        if (start < blockLength && end > 0 && end > start) {
            selections.append({start, end - start, range.format});
        } else if (!range.cursor.hasSelection() &&
                   range.format.hasProperty(QTextFormat::FullWidthSelection) &&
                   block.contains(range.cursor.position())) {
            const QTextLine line =
                layout->lineForTextPosition(range.cursor.position() - blockStart);
            QTextLayout::FormatRange whole{line.textStart(), line.textLength(), range.format};
            if (whole.start + whole.length == blockLength - 1)
                ++whole.length;
            selections.append(whole);
        }
        if (start < 0 && end >= 1)
            selectionFormat = &range.format;
    }

    const QTextObject *object = document()->objectForFormat(format);
    if (object && object->format().toListFormat().style() != QTextListFormat::ListStyleUndefined)
        drawListItem(painter, context, block, offset, selectionFormat);

    const QPen pen = painter->pen();
    painter->setPen(context.palette.color(QPalette::Text));
    layout->draw(painter, offset, selections, clip);
    if (context.cursorPosition >= blockStart && context.cursorPosition < blockStart + blockLength) {
        bool ok = false;
        int cursorWidth = property("cursorWidth").toInt(&ok);
        if (!ok)
            cursorWidth = 1;
        layout->drawCursor(painter, offset, context.cursorPosition - blockStart, cursorWidth);
    }
    painter->setPen(pen);
}

// The bullet or number in the indent before the first line, drawn as Qt's layout draws it.
void RichLayout::drawListItem(QPainter *painter, const PaintContext &context,
                              const QTextBlock &block, const QPointF &offset,
                              const QTextCharFormat *selectionFormat) const
{
    const QTextBlockFormat blockFormat = block.blockFormat();
    const QTextCharFormat charFormat = QTextCursor(block).charFormat();
    QFont font(charFormat.font());
    if (paintDevice())
        font = QFont(font, paintDevice());
    const QFontMetrics metrics(font);
    auto *list = static_cast<QTextList *>(document()->objectForFormat(blockFormat));
    int style = list->format().style();
    if (blockFormat.hasProperty(QTextFormat::ListStyle))
        style = blockFormat.intProperty(QTextFormat::ListStyle);
    const QTextLayout *layout = block.layout();
    if (layout->lineCount() == 0)
        return;
    const QTextLine firstLine = layout->lineAt(0);
    QPointF position = offset.toPoint();
    const Qt::LayoutDirection direction = block.textDirection();
    const QRectF textRect = firstLine.naturalTextRect();
    position += textRect.topLeft().toPoint();
    if (direction == Qt::RightToLeft)
        position.rx() += textRect.width();

    QString itemText;
    QSizeF size;
    switch (style) {
    case QTextListFormat::ListDecimal:
    case QTextListFormat::ListLowerAlpha:
    case QTextListFormat::ListUpperAlpha:
    case QTextListFormat::ListLowerRoman:
    case QTextListFormat::ListUpperRoman:
        itemText = list->itemText(block);
        size = QSizeF(metrics.horizontalAdvance(itemText), metrics.height());
        break;
    case QTextListFormat::ListSquare:
    case QTextListFormat::ListCircle:
    case QTextListFormat::ListDisc:
        size = QSizeF(metrics.lineSpacing() / 3, metrics.lineSpacing() / 3);
        break;
    default:
        return;
    }
    QRectF rect(position, size);
    qreal shift = metrics.horizontalAdvance(u' ');
    if (direction == Qt::LeftToRight)
        shift = -shift - size.width();
    rect.translate(shift, (metrics.height() / 2) - (size.height() / 2));

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (selectionFormat) {
        painter->setPen(QPen(selectionFormat->foreground(), 0));
        painter->fillRect(rect, selectionFormat->background());
    } else {
        QBrush foreground = charFormat.foreground();
        if (foreground == Qt::NoBrush)
            foreground = context.palette.text();
        painter->setPen(QPen(foreground, 0));
    }
    const QBrush brush = context.palette.brush(QPalette::Text);
    switch (style) {
    case QTextListFormat::ListSquare:
        painter->fillRect(rect, brush);
        break;
    case QTextListFormat::ListCircle:
        painter->setPen(QPen(brush, 0));
        painter->drawEllipse(rect.translated(0.5, 0.5));
        break;
    case QTextListFormat::ListDisc:
        painter->setBrush(brush);
        painter->setPen(Qt::NoPen);
        painter->drawEllipse(rect);
        break;
    default: {
        QTextLayout number(itemText, font, paintDevice());
        number.setCacheEnabled(true);
        QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
        option.setTextDirection(direction);
        number.setTextOption(option);
        number.beginLayout();
        QTextLine line = number.createLine();
        if (line.isValid())
            line.setLeadingIncluded(true);
        number.endLayout();
        number.draw(painter, QPointF(rect.left(), position.y()));
        break;
    }
    }
    painter->restore();
}

// A picture stands on the line's base, or about its middle where its format asks for that.
void RichLayout::resizeInlineObject(QTextInlineObject item, int posInDocument,
                                    const QTextFormat &format)
{
    const QTextCharFormat charFormat = format.toCharFormat();
    QTextObjectInterface *handler = handlerForObject(charFormat.objectType());
    if (!handler)
        return;
    const QSizeF size = handler->intrinsicSize(document(), posInDocument, format);
    item.setWidth(size.width());
    if (charFormat.verticalAlignment() == QTextCharFormat::AlignMiddle) {
        const qreal halfX = QFontMetrics(charFormat.font()).xHeight() / 2.;
        item.setAscent((size.height() + halfX) / 2.);
        item.setDescent((size.height() - halfX) / 2.);
    } else {
        item.setDescent(0);
        item.setAscent(size.height());
    }
}

void RichLayout::setViewTop(int y)
{
    m_viewTop = y;
}

void RichLayout::holdBackground(bool held)
{
    m_held = held;
    if (!held && !isComplete())
        m_background.start();
}

bool RichLayout::isComplete() const
{
    return m_waiting == 0;
}

// The first paragraph still waiting; none before m_scan does.
int RichLayout::nextWaiting() const
{
    while (m_scan < int(m_paragraphs.size()) && m_paragraphs[size_t(m_scan)].laidOut)
        ++m_scan;
    return m_scan;
}

void RichLayout::complete() const
{
    layOutUpTo(int(m_paragraphs.size()) - 1);
}

// A document that was put away while not shown is counted again when asked about.
void RichLayout::sync() const
{
    if (int(m_paragraphs.size()) != document()->blockCount())
        restart();
}

int RichLayout::linesBefore(int index) const
{
    ensureTree();
    return m_lines.prefix(size_t(std::min(index, int(m_paragraphs.size()))));
}

int RichLayout::lineCount() const
{
    sync();
    complete();
    return linesBefore(int(m_paragraphs.size()));
}

int RichLayout::lineOf(int position) const
{
    sync();
    const QTextBlock block = document()->findBlock(position);
    if (!block.isValid())
        return std::max(0, lineCount() - 1);
    layOutUpTo(block.blockNumber());
    ensureLaidOut(block, block.blockNumber());
    const QTextLine line = block.layout()->lineForTextPosition(position - block.position());
    return linesBefore(block.blockNumber()) + (line.isValid() ? line.lineNumber() : 0);
}

std::pair<QTextBlock, int> RichLayout::paragraphOfLine(int line) const
{
    sync();
    if (line < 0)
        return {};
    if (line >= linesBefore(nextWaiting()))
        complete();
    if (line >= linesBefore(int(m_paragraphs.size())))
        return {};
    const int index = int(m_lines.countUpTo(line));
    const QTextBlock block = document()->findBlockByNumber(index);
    ensureLaidOut(block, index);
    return {block, line - linesBefore(index)};
}

int RichLayout::lineStart(int line) const
{
    const auto [block, inBlock] = paragraphOfLine(line);
    if (!block.isValid())
        return -1;
    const QTextLine textLine = block.layout()->lineAt(inBlock);
    return block.position() + (textLine.isValid() ? textLine.textStart() : 0);
}

// A few milliseconds of the paragraphs still waiting, from the top down: handed to the workers,
// whose results come in between, or laid out here where there are none.
void RichLayout::layOutSlice()
{
    if (document()->pageSize().isNull() || m_held) {
        m_background.stop();
        return;
    }
    QElapsedTimer timer;
    timer.start();
    if (measuring()) {
        takeMeasured();
        dispatch(int(m_paragraphs.size()) - 1, &timer);
        if (m_gathered >= int(m_paragraphs.size()) || m_measurer.full())
            m_background.stop();
    } else {
        QTextBlock block = document()->findBlockByNumber(m_scan);
        while (!isComplete() && timer.nsecsElapsed() < kSliceNanoseconds) {
            nextWaiting();
            if (block.blockNumber() != m_scan)
                block = document()->findBlockByNumber(m_scan);
            settle(block, m_scan);
        }
    }
    if (isComplete())
        m_background.stop();
    reportChanges();
}

// The view moves up before the document shrinks and down after it grows, so that the scroll
// bar's range never cuts the move short.
void RichLayout::reportChanges() const
{
    auto *self = const_cast<RichLayout *>(this);
    const int pixels = int(real(m_movedAbove));
    m_movedAbove -= fixed(pixels);
    if (pixels < 0)
        Q_EMIT self->contentMoved(pixels);
    const QSizeF size = documentSize();
    if (size != m_reportedSize) {
        m_reportedSize = size;
        Q_EMIT self->documentSizeChanged(size);
    }
    if (pixels > 0)
        Q_EMIT self->contentMoved(pixels);
    if (pixels != 0)
        Q_EMIT self->update();
}

} // namespace platform
