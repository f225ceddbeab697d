#include "platform/system/x11clipboardquery.h"

#include <QGuiApplication>
#include <QSocketNotifier>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

// Xlib's macros (Bool, None, Status, ...) clash with Qt's names, so it comes last.
#include <X11/Xlib.h>

namespace platform {

namespace {

// The display that Qt itself talks to.
QByteArray displayName()
{
    const auto *x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 && x11->display() ? QByteArray(XDisplayString(x11->display())) : QByteArray();
}

// The atoms of the names, asked for together at one round trip; none where one fails.
template <std::size_t N>
void internAtoms(xcb_connection_t *connection, const char *const (&names)[N], quint32 *atoms)
{
    xcb_intern_atom_cookie_t cookies[N];
    for (std::size_t i = 0; i < N; ++i)
        cookies[i] = xcb_intern_atom(connection, 0, uint16_t(std::strlen(names[i])), names[i]);
    for (std::size_t i = 0; i < N; ++i) {
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookies[i], nullptr);
        atoms[i] = reply ? reply->atom : quint32(XCB_ATOM_NONE);
        std::free(reply);
    }
}

} // namespace

X11ClipboardQuery *X11ClipboardQuery::create(QObject *parent, std::function<void(bool)> answered)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    const QByteArray display = displayName();
    if (display.isEmpty())
        return nullptr;
    xcb_connection_t *connection = xcb_connect(display.constData(), nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return nullptr;
    }
    return new X11ClipboardQuery(parent, connection, std::move(answered));
}

X11ClipboardQuery::X11ClipboardQuery(QObject *parent, xcb_connection_t *connection,
                                     std::function<void(bool)> answered)
    : QObject(parent), m_connection(connection), m_answered(std::move(answered))
{
    const char *const names[] = {"CLIPBOARD", "TARGETS"};
    quint32 named[2];
    internAtoms(m_connection, names, named);
    m_clipboard = named[0];
    m_targets = named[1];
    // The formats that Qt takes as text when it pastes.
    const char *const textNames[] = {"UTF8_STRING", "STRING", "TEXT", "COMPOUND_TEXT",
                                     "text/plain"};
    internAtoms(m_connection, textNames, m_textFormats);
    // Each question has its answer put into a property of its own among these.
    const char *const propertyNames[] = {"_MIVRA_TARGETS_0", "_MIVRA_TARGETS_1", "_MIVRA_TARGETS_2",
                                         "_MIVRA_TARGETS_3"};
    internAtoms(m_connection, propertyNames, m_properties);

    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    m_window = xcb_generate_id(m_connection);
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_flush(m_connection);

    m_notifier =
        new QSocketNotifier(xcb_get_file_descriptor(m_connection), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &X11ClipboardQuery::readEvents);
}

X11ClipboardQuery::~X11ClipboardQuery()
{
    delete m_notifier;
    xcb_disconnect(m_connection);
}

void X11ClipboardQuery::ask()
{
    m_question = (m_question + 1) % int(std::size(m_properties));
    xcb_convert_selection(m_connection, m_window, m_clipboard, m_targets, m_properties[m_question],
                          XCB_CURRENT_TIME);
    xcb_flush(m_connection);
}

void X11ClipboardQuery::readEvents()
{
    if (xcb_connection_has_error(m_connection)) {
        m_notifier->setEnabled(false);
        m_answered(false);
        return;
    }
    while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
        if ((event->response_type & 0x7f) == XCB_SELECTION_NOTIFY) {
            const auto *notify = reinterpret_cast<xcb_selection_notify_event_t *>(event);
            // A refusal names no property; one that names another was meant for an earlier
            // question.
            if (notify->property == XCB_ATOM_NONE)
                m_answered(false);
            else if (notify->property == m_properties[m_question])
                m_answered(offersText(notify->property));
        }
        std::free(event);
    }
}

// Reads the list of formats that the owner put into the property, and deletes it.
bool X11ClipboardQuery::offersText(quint32 property)
{
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        m_connection,
        xcb_get_property(m_connection, 1, m_window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 4096),
        nullptr);
    bool text = false;
    if (reply && reply->format == 32 &&
        (reply->type == XCB_ATOM_ATOM || reply->type == m_targets)) {
        const auto *formats = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
        const int count = xcb_get_property_value_length(reply) / 4;
        text = std::any_of(formats, formats + count, [this](xcb_atom_t format) {
            return std::find(std::begin(m_textFormats), std::end(m_textFormats), format) !=
                   std::end(m_textFormats);
        });
    }
    std::free(reply);
    return text;
}

} // namespace platform
