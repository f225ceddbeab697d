#pragma once

#include <QObject>
#include <functional>

struct xcb_connection_t;
class QSocketNotifier;

namespace platform {

// Asks the owner of the X clipboard which formats it offers, on a connection of its own, and
// reports whether text is among them when the answer comes: an owner that is slow or never
// answers holds up nothing. Lives on the user-interface thread.
class X11ClipboardQuery : public QObject
{
public:
    // Nothing where the program does not run on an X server or its display cannot be reached.
    static X11ClipboardQuery *create(QObject *parent, std::function<void(bool)> answered);
    ~X11ClipboardQuery() override;

    // Asks anew; an answer that comes late for an earlier question is dropped.
    void ask();

private:
    X11ClipboardQuery(QObject *parent, xcb_connection_t *connection,
                      std::function<void(bool)> answered);
    void readEvents();
    bool offersText(quint32 property);

    xcb_connection_t *m_connection;
    std::function<void(bool)> m_answered;
    QSocketNotifier *m_notifier = nullptr;
    quint32 m_window = 0;
    quint32 m_clipboard = 0;
    quint32 m_targets = 0;
    quint32 m_textFormats[5] = {};
    quint32 m_properties[4] = {};
    int m_question = 0;
};

} // namespace platform
