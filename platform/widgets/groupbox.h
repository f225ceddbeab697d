#pragma once

#include <QGroupBox>

namespace platform {

// A group box with an etched frame whose top line runs through the middle of its caption, so
// that controls placed just under the caption lie inside the frame, not on its line.
class TGroupBox : public QGroupBox
{
    Q_OBJECT

public:
    explicit TGroupBox(const QString &caption, QWidget *parent = nullptr);

    int frameTop() const; // the frame's top line, half the caption's height down

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace platform
