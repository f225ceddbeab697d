#include "platform/widgets/toolbar.h"

#include "platform/widgets/imagelist.h"

#include <QContextMenuEvent>
#include <QLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

namespace platform {

namespace {
constexpr int ButtonWidth = 23;
constexpr int ButtonHeight = 22;
constexpr int SeparatorWidth = 8;
constexpr int ToolBarHeight = 22;
} // namespace

TToolButton::TToolButton(TToolButtonStyle style, QWidget *parent)
    : QToolButton(parent), m_style(style)
{
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setIconSize(QSize(16, 16));
    // Checked is how the pressed state is drawn; nextCheckState keeps clicks from changing it.
    setCheckable(style == tbsButton);
    if (style == tbsSeparator)
        setEnabled(false);
    setFixedSize(sizeHint());
}

void TToolButton::setDown(bool down)
{
    if (down != isChecked())
        setChecked(down);
}

void TToolButton::setImages(int index, const TImageList *images, const TImageList *hotImages)
{
    m_imageIndex = index;
    setIcon(withHotImage(images ? images->Image(index) : QIcon(),
                         hotImages ? hotImages->Image(index) : QIcon()));
}

void TToolButton::setDropdownMenu(QMenu *menu)
{
    m_dropdownMenu = menu;
}

QSize TToolButton::sizeHint() const
{
    return m_style == tbsSeparator ? QSize(SeparatorWidth, ButtonHeight)
                                   : QSize(ButtonWidth, ButtonHeight);
}

void TToolButton::nextCheckState() {}

void TToolButton::mousePressEvent(QMouseEvent *event)
{
    if (m_dropdownMenu && event->button() == Qt::LeftButton) {
        setDown(true);
        m_dropdownMenu->exec(mapToGlobal(rect().bottomLeft() + QPoint(0, 1)));
        setDown(false);
        return;
    }
    QToolButton::mousePressEvent(event);
}

void TToolButton::contextMenuEvent(QContextMenuEvent *event)
{
    if (!m_dropdownMenu) {
        event->ignore();
        return;
    }
    m_dropdownMenu->exec(event->globalPos());
}

void TToolButton::paintEvent(QPaintEvent *event)
{
    if (m_style == tbsButton) {
        QToolButton::paintEvent(event);
        return;
    }
    // An etched vertical line in the middle of the gap, as flat toolbars draw separators.
    QPainter painter(this);
    const int x = width() / 2 - 1;
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(x, 1, x, height() - 2);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(x + 1, 1, x + 1, height() - 2);
}

TToolBar::TToolBar(const QString &name, QWidget *parent) : QToolBar(name, parent)
{
    setObjectName(name);
    setMovable(false);
    setFloatable(false);
    setFixedHeight(ToolBarHeight);
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QToolBar { background: transparent; border: none; "
                                 "spacing: 0px; padding: 0px; margin: 0px; }"));
    layout()->setContentsMargins(0, 0, 0, 0);
    layout()->setSpacing(0);
}

TToolButton *TToolBar::addButton(TToolButtonStyle style)
{
    auto *button = new TToolButton(style, this);
    addWidget(button);
    return button;
}

void TToolBar::addControl(QWidget *control)
{
    addWidget(control);
}

void TToolBar::setLeft(int left)
{
    if (left == m_left)
        return;
    m_left = left;
    Q_EMIT placeChanged();
}

void TToolBar::setTop(int top)
{
    if (top == m_top)
        return;
    m_top = top;
    Q_EMIT placeChanged();
}

void TToolBar::setPlace(int left, int top)
{
    m_left = left;
    m_top = top;
}

} // namespace platform
