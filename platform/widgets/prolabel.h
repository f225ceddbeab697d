#pragma once

#include <QColor>
#include <QPoint>
#include <QWidget>

namespace platform {

// The direction in which a highlight or a shadow falls from the text.
enum class TDirection
{
    drUp,
    drDown,
    drLeft,
    drRight,
    drUpLeft,
    drUpRight,
    drDownLeft,
    drDownRight
};

// A label that draws its text turned by an angle, with a highlight edge and a shadow cast
// behind it. The turned text is centred in the label, which keeps its size.
class TProLabel : public QWidget
{
    Q_OBJECT

public:
    struct Edge
    {
        TDirection direction = TDirection::drDownRight;
        int depth = 0; // first offset from the text, in pixels
        int size = 1;  // layers drawn outwards from there
        QColor color = Qt::black;
    };

    explicit TProLabel(QWidget *parent = nullptr);

    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption);
    QColor Color() const { return m_color; }
    void setColor(const QColor &color);
    int Angle() const { return m_angle; } // degrees, counter-clockwise
    void setAngle(int degrees);
    void setHighlight(const Edge &highlight);
    void setShadow(const Edge &shadow);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_caption;
    QColor m_color = Qt::black;
    int m_angle = 0;
    Edge m_highlight{TDirection::drUpLeft, 0, 0, Qt::white};
    Edge m_shadow{TDirection::drDownRight, 0, 0, Qt::gray};
};

} // namespace platform
