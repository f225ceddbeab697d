#pragma once

#include <QColor>
#include <QLabel>

namespace platform {

// A label whose text casts a shadow of its own colour, offset to the lower right.
class TRxLabel : public QLabel
{
    Q_OBJECT

public:
    explicit TRxLabel(QWidget *parent = nullptr);

    QColor ShadowColor() const { return m_shadowColor; }
    void setShadowColor(const QColor &color);
    int ShadowSize() const { return m_shadowSize; }
    void setShadowSize(int size);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_shadowColor;
    int m_shadowSize = 1;
};

} // namespace platform
