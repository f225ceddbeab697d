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

ParagraphSize layOutLines(QTextLayout &layout, ParagraphShape shape)
{
    QTextOption &option = shape.option;
    layout.setTextOption(option);
    const bool anyWrap = option.wrapMode() == QTextOption::WrapAtWordBoundaryOrAnywhere;
    const QTextBlockFormat &format = shape.heights;

    Fixed y = 0;
    Fixed bottom = 0;
    Fixed widest = 0;
    bool firstLine = true;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLeadingIncluded(true);
        Fixed lineLeft = shape.left;
        Fixed lineRight = shape.right;
        if (firstLine) {
            if (shape.leftToRight)
                lineLeft += shape.textIndent;
            else
                lineRight -= shape.textIndent;
            firstLine = false;
        }
        // A word wider than the line is broken anywhere where the option allows, else the
        // line grows to hold it.
        const qreal width = real(lineRight - lineLeft);
        line.setLineWidth(width);
        if (fixed(line.naturalTextWidth()) > lineRight - lineLeft) {
            if (anyWrap) {
                option.setWrapMode(QTextOption::WrapAnywhere);
                layout.setTextOption(option);
            }
            line.setLineWidth(std::max(line.naturalTextWidth(), width));
            if (anyWrap) {
                option.setWrapMode(QTextOption::WordWrap);
                layout.setTextOption(option);
            }
        }
        const qreal rawHeight = std::ceil(line.ascent() + line.descent() + line.leading());
        const Fixed lineHeight = fixed(format.lineHeight(rawHeight, 1));
        const Fixed lineBottom = fixed(format.lineHeight(line.height(), 1));
        Fixed adjustment = 0;
        if (format.lineHeightType() == QTextBlockFormat::FixedHeight)
            adjustment =
                fixed(line.ascent() + std::max(line.leading(), qreal(0))) - (lineHeight * 4) / 5;
        else if (format.lineHeightType() == QTextBlockFormat::MinimumHeight)
            adjustment = fixed(line.height()) - lineHeight;
        line.setPosition(QPointF(real(lineLeft - shape.frameStart), real(y - adjustment)));
        bottom = y + lineBottom;
        y += lineHeight;
        widest = std::max(widest, fixed(line.x() + line.naturalTextWidth()) + shape.rightMargin);
    }
    layout.endLayout();
    return {std::max(y, bottom), widest, std::max(1, layout.lineCount())};
}

} // namespace platform
