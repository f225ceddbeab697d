#pragma once

#include <QList>
#include <QPixmap>
#include <QWidget>

class QMenu;

namespace platform {

class TToolBar;

// A band of toolbars in rows of 26 pixels. Each toolbar keeps its own Left and Top; the band
// snaps it to a row, closes up empty rows, shows a toolbar that does not fit beside the others
// on a row below them, grows to the visible rows and lets the user drag a toolbar by its grab
// handle. A skin picture, when set, is tiled behind the toolbars.
class TControlBar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int RowSize = 26;
    static constexpr int GrabWidth = 11;

    explicit TControlBar(QWidget *parent = nullptr);

    void addToolBar(TToolBar *toolBar); // takes it as a child, in band order
    QList<TToolBar *> toolBars() const { return m_toolBars; }

    QPixmap Picture() const { return m_picture; }
    void setPicture(const QPixmap &picture);

    void setPopupMenu(QMenu *menu) { m_popupMenu = menu; }
    QMenu *PopupMenu() const { return m_popupMenu; }

    int rowCount() const { return m_rowCount; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Places every visible toolbar on its row and fits the height to the rows.
    void arrange();

Q_SIGNALS:
    void OnClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    TToolBar *toolBarAtHandle(const QPoint &pos) const;
    QRect handleRect(const TToolBar *toolBar) const;

    QList<TToolBar *> m_toolBars;
    QPixmap m_picture;
    QMenu *m_popupMenu = nullptr;
    int m_rowCount = 0;
    bool m_arranging = false;
    TToolBar *m_dragged = nullptr;
    QPoint m_dragOffset;
    bool m_pressedOnFreeArea = false;
};

} // namespace platform
