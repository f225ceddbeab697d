#include "platform/widgets/lcd99.h"

#include <QMouseEvent>
#include <QPainter>

namespace platform {

namespace {

// Segment bits: a top, b upper right, c lower right, d bottom, e lower left, f upper left,
// g middle.
enum : unsigned
{
    A = 1,
    B = 2,
    C = 4,
    D = 8,
    E = 16,
    F = 32,
    G = 64
};

constexpr unsigned digitSegments[10] = {
    A | B | C | D | E | F, B | C,         A | B | D | E | G,
    A | B | C | D | G,     B | C | F | G, A | C | D | F | G,
    A | C | D | E | F | G, A | B | C,     A | B | C | D | E | F | G,
    A | B | C | D | F | G};

constexpr unsigned letterSegments[26] = {
    A | B | C | E | F | G, // A
    C | D | E | F | G,     // b
    A | D | E | F,         // C
    B | C | D | E | G,     // d
    A | D | E | F | G,     // E
    A | E | F | G,         // F
    A | C | D | E | F,     // G
    B | C | E | F | G,     // H
    E | F,                 // I
    B | C | D | E,         // J
    A | C | E | F | G,     // K
    D | E | F,             // L
    A | C | E,             // M
    C | E | G,             // n
    A | B | C | D | E | F, // O
    A | B | E | F | G,     // P
    A | B | C | F | G,     // q
    E | G,                 // r
    A | C | D | F | G,     // S
    D | E | F | G,         // t
    B | C | D | E | F,     // U
    C | D | E,             // v
    B | D | F,             // W
    B | C | E | F | G,     // X
    B | C | D | F | G,     // y
    A | B | D | E | G,     // Z
};

bool hasOwnCell(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == ':' ||
           u == '-' || u == ' ';
}

unsigned segmentsOf(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return digitSegments[u - '0'];
    if (u >= 'A' && u <= 'Z')
        return letterSegments[u - 'A'];
    if (u == '-')
        return G;
    return 0;
}

} // namespace

TLCD99::TLCD99(QWidget *parent) : QWidget(parent), m_cells(cellsFor(QString())) {}

QList<TLCD99::Cell> TLCD99::cellsFor(const QString &value)
{
    QList<Cell> cells;
    for (int i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == QLatin1Char('.')) {
            const bool last = i == value.size() - 1;
            if (!last && !cells.isEmpty())
                cells.last().point = true;
            continue;
        }
        if (!hasOwnCell(c))
            return QList<Cell>(DigitNum);
        cells.append(Cell{c.toUpper(), false});
    }
    if (cells.size() > DigitNum)
        cells.resize(DigitNum);
    while (cells.size() < DigitNum)
        cells.prepend(Cell{});
    return cells;
}

void TLCD99::setValue(const QString &value)
{
    if (value == m_value)
        return;
    m_value = value;
    m_cells = cellsFor(value);
    update();
}

void TLCD99::setColors(const QColor &background, const QColor &on, const QColor &off)
{
    m_background = background;
    m_on = on;
    m_off = off;
    update();
}

void TLCD99::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_background);
    // Cells of equal width with one pixel between them and one pixel of margin all round.
    const int spacing = 1;
    const int cellWidth = (width() - 2 - spacing * (DigitNum - 1)) / DigitNum;
    const int cellHeight = height() - 2;
    for (int i = 0; i < m_cells.size(); ++i) {
        const QRect box(1 + i * (cellWidth + spacing), 1, cellWidth, cellHeight);
        drawCell(painter, box, m_cells.at(i));
    }
}

void TLCD99::drawCell(QPainter &painter, const QRect &box, const Cell &cell) const
{
    const unsigned lit = segmentsOf(cell.character);
    const int l = box.left(), r = box.right() - 1, t = box.top(), b = box.bottom();
    const int m = t + box.height() / 2;
    auto segment = [&](unsigned bit, QPoint from, QPoint to) {
        painter.setPen(lit & bit ? m_on : m_off);
        painter.drawLine(from, to);
    };
    if (cell.character == QLatin1Char(':')) {
        painter.setPen(m_on);
        const int x = l + (r - l) / 2;
        painter.drawPoint(x, t + box.height() / 3);
        painter.drawPoint(x, t + 2 * box.height() / 3);
    } else {
        segment(A, {l + 1, t}, {r - 1, t});
        segment(B, {r, t + 1}, {r, m - 1});
        segment(C, {r, m + 1}, {r, b - 1});
        segment(D, {l + 1, b}, {r - 1, b});
        segment(E, {l, m + 1}, {l, b - 1});
        segment(F, {l, t + 1}, {l, m - 1});
        segment(G, {l + 1, m}, {r - 1, m});
    }
    painter.setPen(cell.point ? m_on : m_off);
    painter.drawPoint(box.right(), b);
}

void TLCD99::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT OnClick();
}

} // namespace platform
