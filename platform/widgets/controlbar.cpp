#include "platform/widgets/controlbar.h"

#include "platform/widgets/toolbar.h"

#include <QContextMenuEvent>
#include <QMap>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>

namespace platform {

namespace {
constexpr int ToolBarTopInRow = 2;

int rowOf(int top)
{
    return std::max(0, top) / TControlBar::RowSize;
}
} // namespace

TControlBar::TControlBar(QWidget *parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    setMouseTracking(true);
    setFixedHeight(0);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void TControlBar::addToolBar(TToolBar *toolBar)
{
    toolBar->setParent(this);
    m_toolBars.append(toolBar);
    toolBar->installEventFilter(this);
    connect(toolBar, &TToolBar::placeChanged, this, &TControlBar::arrange);
    arrange();
}

void TControlBar::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    update();
}

QSize TControlBar::sizeHint() const
{
    return QSize(QWidget::sizeHint().width(), m_rowCount * RowSize);
}

QSize TControlBar::minimumSizeHint() const
{
    return QSize(0, m_rowCount * RowSize);
}

void TControlBar::arrange()
{
    if (m_arranging)
        return;
    m_arranging = true;

    // Rows in order of the toolbars' Top; rows without a visible toolbar close up.
    QMap<int, QList<TToolBar *>> rows;
    for (TToolBar *toolBar : std::as_const(m_toolBars))
        if (!toolBar->isHidden())
            rows[rowOf(toolBar->Top())].append(toolBar);

    int displayRow = 0;
    for (QList<TToolBar *> &row : rows) {
        std::stable_sort(row.begin(), row.end(), [](const TToolBar *a, const TToolBar *b) {
            return a->Left() < b->Left();
        });
        int nextFree = GrabWidth;
        for (TToolBar *toolBar : std::as_const(row)) {
            const int width = toolBar->width();
            // A place past the band's right end is pulled back inside where there is room;
            // the band's width is known once it is shown.
            const int wanted =
                isVisible() ? std::min(toolBar->Left(), this->width() - width) : toolBar->Left();
            int left = std::max(wanted, nextFree);
            // A toolbar that no longer fits beside the ones before it goes down to a row of
            // its own, keeping its place for when the band is wide enough again.
            if (isVisible() && nextFree > GrabWidth && left + width > this->width()) {
                ++displayRow;
                left = GrabWidth;
            }
            toolBar->setGeometry(left, displayRow * RowSize + ToolBarTopInRow, width,
                                 toolBar->height());
            nextFree = left + width + GrabWidth + 2;
        }
        ++displayRow;
    }
    m_rowCount = displayRow;
    setFixedHeight(m_rowCount * RowSize);
    update();
    m_arranging = false;
}

bool TControlBar::eventFilter(QObject *watched, QEvent *event)
{
    if (m_toolBars.contains(static_cast<TToolBar *>(watched)) &&
        (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
        arrange();
    return QWidget::eventFilter(watched, event);
}

QRect TControlBar::handleRect(const TToolBar *toolBar) const
{
    const QRect place = toolBar->geometry();
    return QRect(place.left() - GrabWidth, place.top(), GrabWidth, place.height());
}

TToolBar *TControlBar::toolBarAtHandle(const QPoint &pos) const
{
    for (TToolBar *toolBar : m_toolBars)
        if (!toolBar->isHidden() && handleRect(toolBar).contains(pos))
            return toolBar;
    return nullptr;
}

void TControlBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_picture.isNull())
        painter.drawTiledPixmap(rect(), m_picture);

    const QColor shadow = palette().color(QPalette::Mid);
    const QColor light = palette().color(QPalette::Light);
    for (const TToolBar *toolBar : std::as_const(m_toolBars)) {
        if (toolBar->isHidden())
            continue;
        // The grab handle: two raised bars left of the toolbar.
        const QRect handle = handleRect(toolBar).adjusted(3, 2, -4, -2);
        for (int x : {handle.left(), handle.left() + 3}) {
            painter.setPen(light);
            painter.drawLine(x, handle.top(), x, handle.bottom());
            painter.setPen(shadow);
            painter.drawLine(x + 1, handle.top(), x + 1, handle.bottom());
        }
    }
    // The soft bevel around each row.
    for (int row = 0; row < m_rowCount; ++row) {
        const QRect band(0, row * RowSize, width(), RowSize);
        painter.setPen(light);
        painter.drawLine(band.topLeft(), band.topRight());
        painter.setPen(shadow);
        painter.drawLine(band.bottomLeft(), band.bottomRight());
    }
}

void TControlBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (event->size().width() != event->oldSize().width())
        arrange();
}

void TControlBar::mousePressEvent(QMouseEvent *event)
{
    m_pressedOnFreeArea = false;
    if (event->button() != Qt::LeftButton)
        return;
    m_dragged = toolBarAtHandle(event->position().toPoint());
    if (!m_dragged) {
        m_pressedOnFreeArea = true;
        return;
    }
    // Take the places as shown, so that the rows under the mouse are the rows the user sees.
    for (TToolBar *toolBar : std::as_const(m_toolBars))
        if (!toolBar->isHidden())
            toolBar->setPlace(toolBar->x(), toolBar->y());
    m_dragOffset = event->position().toPoint() - m_dragged->pos();
}

void TControlBar::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (!m_dragged) {
        // The grab handles show that they move their toolbar.
        if (toolBarAtHandle(pos))
            setCursor(Qt::SizeAllCursor);
        else
            unsetCursor();
        return;
    }
    const int row = std::clamp(pos.y() / RowSize, 0, m_rowCount);
    const int left = std::max(GrabWidth, pos.x() - m_dragOffset.x());
    m_dragged->setPlace(left, row * RowSize + ToolBarTopInRow);
    arrange();
}

void TControlBar::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_dragged) {
        m_dragged = nullptr;
        // Keep each toolbar's place as the band shows it after the move.
        for (TToolBar *toolBar : std::as_const(m_toolBars))
            if (!toolBar->isHidden())
                toolBar->setPlace(toolBar->x(), toolBar->y());
        return;
    }
    if (m_pressedOnFreeArea && event->button() == Qt::LeftButton &&
        rect().contains(event->position().toPoint()))
        Q_EMIT OnClick();
    m_pressedOnFreeArea = false;
}

void TControlBar::contextMenuEvent(QContextMenuEvent *event)
{
    if (m_popupMenu)
        m_popupMenu->exec(event->globalPos());
}

} // namespace platform
