#pragma once

#include <QTextBlockFormat>
#include <QTextOption>
#include <algorithm>
#include <limits>

class QTextBlock;
class QTextLayout;
class QTextLine;

namespace platform {

// Lengths in 64ths of a pixel, as Qt's layout adds them up; Qt rounds towards zero.
using Fixed = qint64;

inline Fixed fixed(qreal value)
{
    return Fixed(value * 64);
}

inline qreal real(Fixed value)
{
    return qreal(value) / 64;
}

inline qint32 narrow(Fixed value)
{
    return qint32(std::clamp<Fixed>(value, 0, std::numeric_limits<qint32>::max()));
}

// What a paragraph's lines are laid out by. It is read from the document once and holds plain
// values afterwards, so that a paragraph can also be laid out away from its document.
struct ParagraphShape
{
    QTextOption option;
    Fixed frameStart = 0; // the left edge of the text frame
    Fixed left = 0;       // where lines start and end, margins and indents applied
    Fixed right = 0;
    Fixed rightMargin = 0;
    Fixed textIndent = 0; // of the first line
    bool leftToRight = true;
    QTextBlockFormat heights; // the line height and its type, nothing else
};

ParagraphShape shapeOf(const QTextBlock &block, Fixed frameLeft, Fixed frameRight);

struct ParagraphSize
{
    Fixed content = 0; // the height of the lines
    Fixed width = 0;   // the widest line's right end, margins included
    int lines = 1;
};

// Lays a paragraph's lines out as Qt's own document layout does.
ParagraphSize layOutLines(QTextLayout &layout, ParagraphShape shape);

// The line loop of layOutLines, one line at a time, for a layout that keeps some of its lines.
struct LineState
{
    explicit LineState(const ParagraphShape &shape);
    void resumeAfter(QTextLayout &layout, int lines);

    ParagraphShape shape; // its wrap mode changes as the loop goes
    bool anyWrap;
    bool first = true;
    Fixed y = 0; // where the next line starts
};

// Sets the line's width and position, as the loop does, and moves the state below it.
void layOutLine(QTextLayout &layout, QTextLine line, LineState &state);
// Where the loop started a line: its top before its line height moved it.
Fixed lineTop(const QTextLine &line, const ParagraphShape &shape);
// The size of a paragraph's lines, read from the lines in place.
ParagraphSize sizeOfLines(const QTextLayout &layout, const ParagraphShape &shape);

} // namespace platform
