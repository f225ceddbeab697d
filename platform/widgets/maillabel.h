#pragma once

#include <QLabel>

namespace platform {

// A label holding a mail address: underlined under a hand cursor while the mouse is over it;
// a double click hands "Mailto:" and the address to the desktop's mail program.
class TBFC_EmailLabel : public QLabel
{
    Q_OBJECT

public:
    explicit TBFC_EmailLabel(QWidget *parent = nullptr);

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void setUnderline(bool underline);
};

} // namespace platform
