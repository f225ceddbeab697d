#include "platform/richedit/paragraphlines.h"

#include <QStyle>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>
#include <cmath>

namespace platform {

ParagraphShape shapeOf(const QTextBlock &block, Fixed frameLeft, Fixed frameRight)
{
    const QTextDocument *doc = block.document();
    const QTextBlockFormat format = block.blockFormat();
    const Qt::LayoutDirection direction = block.textDirection();
    ParagraphShape shape;
    shape.option = doc->defaultTextOption();
    shape.option.setTextDirection(direction);
    shape.option.setTabs(format.tabPositions());
    Qt::Alignment alignment = shape.option.alignment();
    if (format.hasProperty(QTextFormat::BlockAlignment))
        alignment = format.alignment();
    shape.option.setAlignment(QStyle::visualAlignment(direction, alignment));
    if (format.nonBreakableLines() || doc->pageSize().width() < 0)
        shape.option.setWrapMode(QTextOption::ManualWrap);

    qreal indentLevels = format.indent();
    if (const QTextList *list = block.textList())
        indentLevels += list->format().indent();
    const Fixed indent = fixed(indentLevels * doc->indentWidth());
    shape.leftToRight = direction == Qt::LeftToRight;
    const Fixed leftMargin = fixed(format.leftMargin()) + (shape.leftToRight ? indent : 0);
    shape.rightMargin = fixed(format.rightMargin()) + (shape.leftToRight ? 0 : indent);
    shape.frameStart = frameLeft;
    shape.left = frameLeft + leftMargin;
    shape.right = fixed(doc->pageSize().width()) - frameRight - shape.rightMargin;
    shape.textIndent = fixed(format.textIndent());
    shape.heights.setLineHeight(format.lineHeight(), format.lineHeightType());
    return shape;
}

namespace {

// The heights a line adds to its paragraph: where the next line starts below it, where its
// own bottom lies and how far it is moved up from where it starts.
struct LineHeights
{
    Fixed advance = 0;
    Fixed bottom = 0;
    Fixed adjustment = 0;
};

LineHeights heightsOf(const QTextLine &line, const QTextBlockFormat &format)
{
    const qreal rawHeight = std::ceil(line.ascent() + line.descent() + line.leading());
    LineHeights heights;
    heights.advance = fixed(format.lineHeight(rawHeight, 1));
    heights.bottom = fixed(format.lineHeight(line.height(), 1));
    if (format.lineHeightType() == QTextBlockFormat::FixedHeight)
        heights.adjustment =
            fixed(line.ascent() + std::max(line.leading(), qreal(0))) - (heights.advance * 4) / 5;
    else if (format.lineHeightType() == QTextBlockFormat::MinimumHeight)
        heights.adjustment = fixed(line.height()) - heights.advance;
    return heights;
}

} // namespace

void layOutLine(QTextLayout &layout, QTextLine line, LineState &state)
{
    ParagraphShape &shape = state.shape;
    QTextOption &option = shape.option;
    line.setLeadingIncluded(true);
    Fixed lineLeft = shape.left;
    Fixed lineRight = shape.right;
    if (state.first) {
        if (shape.leftToRight)
            lineLeft += shape.textIndent;
        else
            lineRight -= shape.textIndent;
    }
    // A word wider than the line is broken anywhere where the option allows, else the line
    // grows to hold it.
    const qreal width = real(lineRight - lineLeft);
    line.setLineWidth(width);
    if (fixed(line.naturalTextWidth()) > lineRight - lineLeft) {
        if (state.anyWrap) {
            option.setWrapMode(QTextOption::WrapAnywhere);
            layout.setTextOption(option);
        }
        line.setLineWidth(std::max(line.naturalTextWidth(), width));
        if (state.anyWrap) {
            option.setWrapMode(QTextOption::WordWrap);
            layout.setTextOption(option);
        }
    }
    const LineHeights heights = heightsOf(line, shape.heights);
    line.setPosition(
        QPointF(real(lineLeft - shape.frameStart), real(state.y - heights.adjustment)));
    state.y += heights.advance;
    state.first = false;
}

Fixed lineTop(const QTextLine &line, const ParagraphShape &shape)
{
    return fixed(line.y()) + heightsOf(line, shape.heights).adjustment;
}

ParagraphSize sizeOfLines(const QTextLayout &layout, const ParagraphShape &shape)
{
    const int count = layout.lineCount();
    if (count == 0)
        return {};
    Fixed widest = 0;
    for (int i = 0; i < count; ++i) {
        const QTextLine line = layout.lineAt(i);
        widest = std::max(widest, fixed(line.x() + line.naturalTextWidth()) + shape.rightMargin);
    }
    const QTextLine last = layout.lineAt(count - 1);
    const LineHeights heights = heightsOf(last, shape.heights);
    const Fixed top = fixed(last.y()) + heights.adjustment;
    return {std::max(top + heights.advance, top + heights.bottom), widest, count};
}

LineState::LineState(const ParagraphShape &shape)
    : shape(shape), anyWrap(shape.option.wrapMode() == QTextOption::WrapAtWordBoundaryOrAnywhere)
{
}

// Where the loop stood after the given lines: below the last, with the wrap mode it left in
// the state and in the layout.
void LineState::resumeAfter(QTextLayout &layout, int lines)
{
    if (lines == 0)
        return;
    first = false;
    const QTextLine last = layout.lineAt(lines - 1);
    y = lineTop(last, shape) + heightsOf(last, shape.heights).advance;
    if (!anyWrap)
        return;
    const Fixed width = shape.right - shape.left;
    for (int i = 0; i < lines; ++i) {
        const Fixed available = i == 0 ? width - shape.textIndent : width;
        if (fixed(layout.lineAt(i).width()) > available) {
            shape.option.setWrapMode(QTextOption::WordWrap);
            layout.setTextOption(shape.option);
            return;
        }
    }
}

ParagraphSize layOutLines(QTextLayout &layout, ParagraphShape shape)
{
    LineState state(shape);
    layout.setTextOption(state.shape.option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
        layOutLine(layout, line, state);
    layout.endLayout();
    return sizeOfLines(layout, state.shape);
}

} // namespace platform
