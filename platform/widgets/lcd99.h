#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

namespace platform {

// A seven-segment display of five character cells. It shows digits, A to Z (lower case as
// capitals), ":", "-" and the blank, one cell each; a "." lights the point of the cell before
// it. The value is right-aligned and cut to its first five cells; a value holding any other
// character shows five blank cells.
class TLCD99 : public QWidget
{
    Q_OBJECT

public:
    static constexpr int DigitNum = 5;

    struct Cell
    {
        QChar character = QLatin1Char(' ');
        bool point = false;
        bool operator==(const Cell &other) const = default;
    };

    explicit TLCD99(QWidget *parent = nullptr);

    QString Value() const { return m_value; }
    void setValue(const QString &value); // an equal value does nothing

    void setColors(const QColor &background, const QColor &on, const QColor &off);

    // What the cells show for the current value, from the left.
    QList<Cell> Cells() const { return m_cells; }
    static QList<Cell> cellsFor(const QString &value);

Q_SIGNALS:
    void OnClick();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void drawCell(QPainter &painter, const QRect &box, const Cell &cell) const;

    QString m_value;
    QList<Cell> m_cells;
    QColor m_background = Qt::black;
    QColor m_on = Qt::lightGray;
    QColor m_off = Qt::darkGray;
};

} // namespace platform
