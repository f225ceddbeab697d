#include "platform/system/wmframe.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <xcb/xcb.h>

// Xlib's macros (Bool, None, Status, ...) clash with Qt's names, so it comes last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace platform {

namespace {

Display *x11Display()
{
    if (!qGuiApp)
        return nullptr;
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

Atom atom(Display *display, const char *name)
{
    return XInternAtom(display, name, False);
}

// The property's 32-bit items; empty when the window has no such property.
QList<unsigned long> property(Display *display, Window window, Atom name, Atom type)
{
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    QList<unsigned long> items;
    if (XGetWindowProperty(display, window, name, 0, 64, False, type, &actualType, &format, &count,
                           &after, &data) == Success &&
        actualType == type && format == 32) {
        // Xlib hands 32-bit items as longs.
        const auto *values = reinterpret_cast<const unsigned long *>(data);
        items = QList<unsigned long>(values, values + count);
    }
    if (data)
        XFree(data);
    return items;
}

// Window-manager changes arrive as property changes on the window.
class FrameWatch : public QObject, public QAbstractNativeEventFilter
{
public:
    FrameWatch(const QWidget *window, QObject *owner, std::function<void()> changed,
               Display *display)
        : QObject(owner), m_window(window), m_changed(std::move(changed)),
          m_extents(atom(display, "_NET_FRAME_EXTENTS")), m_state(atom(display, "_NET_WM_STATE"))
    {
        qGuiApp->installNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto *notify = static_cast<const xcb_property_notify_event_t *>(message);
        if (m_window && notify->window == m_window->internalWinId() &&
            (notify->atom == m_extents || notify->atom == m_state))
            QMetaObject::invokeMethod(
                this, [this] { m_changed(); }, Qt::QueuedConnection);
        return false;
    }

private:
    QPointer<const QWidget> m_window;
    std::function<void()> m_changed;
    Atom m_extents;
    Atom m_state;
};

} // namespace

std::optional<WindowManagerFrame> windowManagerFrame(const QWidget *window)
{
    Display *display = x11Display();
    const Window id = window->internalWinId();
    if (!display || !id)
        return std::nullopt;
    // The frame first: window managers set the state before the frame that goes with it, so
    // a frame read before the state never belongs to a later state than the one read.
    const QList<unsigned long> extents =
        property(display, id, atom(display, "_NET_FRAME_EXTENTS"), XA_CARDINAL);
    if (extents.size() != 4)
        return std::nullopt;
    WindowManagerFrame frame;
    frame.margins = QMargins(int(extents[0]), int(extents[2]), int(extents[1]), int(extents[3]));
    const QList<unsigned long> states =
        property(display, id, atom(display, "_NET_WM_STATE"), XA_ATOM);
    for (const char *name : {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ",
                             "_NET_WM_STATE_HIDDEN", "_NET_WM_STATE_FULLSCREEN"})
        if (states.contains(atom(display, name)))
            frame.normal = false;
    return frame;
}

void watchWindowManagerFrame(const QWidget *window, QObject *owner, std::function<void()> changed)
{
    if (Display *display = x11Display())
        new FrameWatch(window, owner, std::move(changed), display);
}

} // namespace platform
