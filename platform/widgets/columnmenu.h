#pragma once

#include <QMenu>

namespace platform {

// A popup menu whose items can start a new column after a vertical bar, as a menu item's
// bar break does. Mnemonics are adjusted when shown: an item whose marked letter an earlier
// item already has takes the first free letter of its caption, or none.
class TColumnMenu : public QMenu
{
    Q_OBJECT

public:
    explicit TColumnMenu(QWidget *parent = nullptr);

    // The item that heads the second column; the ones before it form the first.
    void setBarBreak(QAction *action);

    QRect itemRect(QAction *action) const;
    QAction *itemAt(const QPoint &position) const;
    QString shownCaption(QAction *action) const; // the caption with its adjusted mnemonic

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QList<QAction *> items() const; // the visible ones, in order
    int breakIndex() const;
    int secondColumnShift() const;
    QChar shownMnemonic(QAction *action) const;
    void choose(QAction *action);
    void moveActive(int step);
    void switchColumn();

    QAction *m_barBreak = nullptr;
};

} // namespace platform
