#include "platform/system/formbounds.h"

#include "platform/system/wmframe.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace platform {

namespace {

// How long after a fit the window is fitted again when the window manager changes its frame:
// some draw the frame of the new state only after the state itself has changed.
constexpr int kSettleMs = 1500;
// How long a shown window without any frame keeps the bounds it was given unfitted.
constexpr int kFramelessMs = 2000;
// The part of the title bar that must lie on a screen for the window to be moved by hand.
constexpr int kTitleHeight = 20;
constexpr int kTitleGrip = 50;

bool isRestored(const QWidget *form)
{
    return !(form->windowState() &
             (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
}

// The frame now, and whether it is the frame of the normal state: as the window manager says,
// since Qt's measure may still be that of the state before; else as Qt measures it.
WindowManagerFrame currentFrame(const QWidget *form)
{
    if (const std::optional<WindowManagerFrame> frame = windowManagerFrame(form))
        return {frame->margins, frame->normal && isRestored(form)};
    return {measuredFrameMargins(form), isRestored(form)};
}

// The window's placement as the program sees it: its outer bounds. Bounds set before the window
// is framed wait as pending bounds: once the window shows in its normal state with its frame,
// its client area is fitted to them. Without that the window would grow by its frame from run
// to run. The frame of the last normal state is kept, because a maximized or minimized window
// reports its normal placement without the frame it will have again.
class Placement : public QObject
{
    Q_OBJECT

public:
    explicit Placement(QWidget *form) : QObject(form), m_form(form)
    {
        form->installEventFilter(this);
        watchWindowManagerFrame(form, this, [this] { update(); });
        m_settled.setSingleShot(true);
        connect(&m_settled, &QTimer::timeout, this, [this] { settle(); });
    }

    std::optional<QRect> pending() const { return m_pending; }
    void setPending(const QRect &outer)
    {
        m_pending = outer;
        m_fittedWith.reset();
    }
    std::optional<QMargins> normalFrame() const { return m_normalFrame; }

    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowStateChange:
            QTimer::singleShot(0, this, [this] { update(); });
            break;
        default:
            break;
        }
        return false;
    }

private:
    void update()
    {
        if (!m_form || !m_form->isVisible())
            return;
        const WindowManagerFrame frame = currentFrame(m_form);
        if (!frame.normal)
            return;
        if (!frame.margins.isNull())
            m_normalFrame = frame.margins;
        if (m_pending && frame.margins.isNull()) {
            if (!m_settled.isActive())
                m_settled.start(kFramelessMs);
            return;
        }
        if (m_pending) {
            m_target = m_pending;
            m_pending.reset();
            m_settled.start(kSettleMs);
        }
        // From the fit on, the window reports its own bounds; a frame that changes soon after
        // is still the window manager settling the state, and the window is fitted again.
        if (m_target && m_settled.isActive() && m_fittedWith != frame.margins) {
            m_fittedWith = frame.margins;
            m_form->setGeometry(m_target->marginsRemoved(frame.margins));
        }
    }

    void settle()
    {
        m_pending.reset();
        m_target.reset();
        m_fittedWith.reset();
    }

    QPointer<QWidget> m_form;
    std::optional<QRect> m_pending;
    std::optional<QRect> m_target;
    std::optional<QMargins> m_fittedWith;
    std::optional<QMargins> m_normalFrame;
    QTimer m_settled;
};

Placement *placement(const QWidget *form)
{
    return form->findChild<Placement *>(QString(), Qt::FindDirectChildrenOnly);
}

// A window smaller than its minimum or with its title bar off every screen cannot be found or
// quit, and so would never store better bounds: it is given its minimum size and moved onto
// the free area of the screen that holds the most of it.
QRect reachable(const QWidget *form, QRect outer)
{
    outer.setSize(outer.size().expandedTo(form->minimumSize()));
    const QRect title(outer.topLeft(), QSize(outer.width(), kTitleHeight));
    QScreen *nearest = QGuiApplication::primaryScreen();
    qint64 most = -1;
    for (QScreen *screen : QGuiApplication::screens()) {
        // A panel over part of the title bar is the window manager's to avoid.
        const QRect shown = title & screen->geometry();
        if (shown.height() >= title.height() / 2 &&
            shown.width() >= std::min(title.width(), kTitleGrip))
            return outer;
        const QRect covered = outer & screen->availableGeometry();
        if (qint64(covered.width()) * covered.height() > most) {
            most = qint64(covered.width()) * covered.height();
            nearest = screen;
        }
    }
    if (!nearest)
        return outer;
    const QRect area = nearest->availableGeometry();
    outer.moveLeft(std::max(area.left(), std::min(outer.left(), area.right() + 1 - outer.width())));
    outer.moveTop(std::max(area.top(), std::min(outer.top(), area.bottom() + 1 - outer.height())));
    return outer;
}

void setBounds(QWidget *form, const QRect &wanted)
{
    Placement *known = placement(form);
    if (!known)
        known = new Placement(form);
    const QRect outer = reachable(form, wanted);
    const WindowManagerFrame frame = currentFrame(form);
    if (frame.normal && !frame.margins.isNull()) {
        form->setGeometry(outer.marginsRemoved(frame.margins));
        return;
    }
    known->setPending(outer);
    form->move(outer.topLeft());
    form->resize(outer.size());
}

} // namespace

QMargins measuredFrameMargins(const QWidget *form)
{
    const QRect frame = form->frameGeometry();
    const QRect client = form->geometry();
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

QRect formBounds(const QWidget *form)
{
    const Placement *known = placement(form);
    if (known && known->pending())
        return *known->pending();
    // A hidden window has no frame from the window manager any more, and a maximized or
    // minimized one the frame of that state: either gets the frame of its last normal state.
    const WindowManagerFrame frame = currentFrame(form);
    const QMargins normalFrame =
        known && known->normalFrame() ? *known->normalFrame() : frame.margins;
    if (isRestored(form) || form->normalGeometry().isEmpty())
        return form->geometry().marginsAdded(form->isVisible() && frame.normal ? frame.margins
                                                                               : normalFrame);
    return form->normalGeometry().marginsAdded(normalFrame);
}

void setFormLeft(QWidget *form, int left)
{
    QRect bounds = formBounds(form);
    bounds.moveLeft(left);
    setBounds(form, bounds);
}

void setFormTop(QWidget *form, int top)
{
    QRect bounds = formBounds(form);
    bounds.moveTop(top);
    setBounds(form, bounds);
}

void setFormWidth(QWidget *form, int width)
{
    QRect bounds = formBounds(form);
    bounds.setWidth(width);
    setBounds(form, bounds);
}

void setFormHeight(QWidget *form, int height)
{
    QRect bounds = formBounds(form);
    bounds.setHeight(height);
    setBounds(form, bounds);
}

} // namespace platform

#include "formbounds.moc"
