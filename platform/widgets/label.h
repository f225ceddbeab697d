#pragma once

#include <QLabel>

namespace platform {

// A label that reports a left click, as the program's labels do.
class TLabel : public QLabel
{
    Q_OBJECT

public:
    explicit TLabel(const QString &caption, QWidget *parent = nullptr);

Q_SIGNALS:
    void OnClick();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

} // namespace platform
