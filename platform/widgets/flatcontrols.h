#pragma once

#include <QCheckBox>
#include <QColor>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace platform {

// A check box drawn flat: a plain square in the border colour, the caption beside it. The
// caption may hold line breaks (CR LF or LF); "&" marks the accelerator, which focuses and
// toggles the box.
class TFlatCheckBox : public QCheckBox
{
    Q_OBJECT

public:
    explicit TFlatCheckBox(const QString &caption, QWidget *parent = nullptr);

    void setColors(const QColor &color, const QColor &border);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    QString shownCaption() const;

    QColor m_color;
    QColor m_border;
};

// A one-line edit box drawn flat, in the colour of its parent, with a border of its own.
class TFlatEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit TFlatEdit(QWidget *parent = nullptr);

    void setColors(const QColor &color, const QColor &border);
};

// A push button drawn flat with its picture left of its caption.
class TFlatButton : public QPushButton
{
    Q_OBJECT

public:
    TFlatButton(const QString &caption, QWidget *parent = nullptr);

    void setColors(const QColor &color, const QColor &border);
};

// A flat picture button that never takes the focus and raises its frame under the mouse.
class TSpeedButton : public QToolButton
{
    Q_OBJECT

public:
    explicit TSpeedButton(QWidget *parent = nullptr);
};

} // namespace platform
