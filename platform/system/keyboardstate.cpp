#include "platform/system/keyboardstate.h"

#include <QAbstractNativeEventFilter>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <cstring>

// Xlib's macros (Bool, None, Status, ...) clash with Qt's names, so it comes last.
#include <X11/XKBlib.h>

namespace platform {

namespace {

// The X server's keyboard indicators, read once and then kept up to date from the indicator
// events the server sends, since a read of its own would cost a round trip at every tick.
// The three locks' indicators are looked up by name; where a name is unknown, the bit of the
// core keyboard's usual order stands.
// It lives as long as the application that it follows.
class X11Indicators : public QObject, public QAbstractNativeEventFilter
{
public:
    explicit X11Indicators(Display *display) : QObject(qGuiApp), m_display(display)
    {
        m_caps = bitOf("Caps Lock", 0);
        m_num = bitOf("Num Lock", 1);
        m_scroll = bitOf("Scroll Lock", 2);
        int opcode = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
        m_following = XkbQueryExtension(display, &opcode, &m_eventBase, &error, &major, &minor) &&
                      XkbSelectEventDetails(display, XkbUseCoreKbd, XkbIndicatorStateNotify,
                                            XkbAllIndicatorsMask, XkbAllIndicatorsMask);
        if (m_following)
            qGuiApp->installNativeEventFilter(this);
        readLit();
    }

    KeyboardState state()
    {
        if (!m_following)
            readLit();
        return {bool(m_lit & m_caps), bool(m_lit & m_num), bool(m_lit & m_scroll)};
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        // An XKB indicator event as the connection delivers it: the lit indicators follow the
        // event's code, sub-type, sequence, time, device and padding.
        const auto *event = static_cast<const unsigned char *>(message);
        constexpr int kStateOffset = 12;
        if ((event[0] & 0x7f) == m_eventBase && event[1] == XkbIndicatorStateNotify)
            std::memcpy(&m_lit, event + kStateOffset, sizeof m_lit);
        return false;
    }

private:
    unsigned int bitOf(const char *name, int fallback) const
    {
        const Atom atom = XInternAtom(m_display, name, True);
        int index = -1;
        if (atom != 0 && XkbGetNamedIndicator(m_display, atom, &index, nullptr, nullptr, nullptr) &&
            index >= 0 && index < XkbNumIndicators)
            return 1u << index;
        return 1u << fallback;
    }

    void readLit()
    {
        unsigned int lit = 0;
        m_lit = XkbGetIndicatorState(m_display, XkbUseCoreKbd, &lit) == Success ? lit : 0;
    }

    Display *m_display;
    unsigned int m_caps;
    unsigned int m_num;
    unsigned int m_scroll;
    int m_eventBase = -1;
    bool m_following = false;
    quint32 m_lit = 0;
};

Display *x11Display()
{
    if (!qGuiApp)
        return nullptr;
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

X11Indicators *x11Indicators()
{
    static QPointer<X11Indicators> indicators;
    if (!indicators) {
        Display *display = x11Display();
        if (!display)
            return nullptr;
        indicators = new X11Indicators(display);
    }
    return indicators;
}

bool anyLit(const QStringList &brightnessFiles)
{
    for (const QString &path : brightnessFiles) {
        QFile brightness(path);
        if (brightness.open(QIODevice::ReadOnly) && brightness.readAll().trimmed().toInt() > 0)
            return true;
    }
    return false;
}

// The brightness files of the locks' LEDs. Listing the folder costs more than a tick may take,
// so it is listed again only once a second, which still shows a keyboard plugged in later.
class LedFiles
{
public:
    KeyboardState read(const QString &folder)
    {
        if (folder != m_folder || !m_listed.isValid() || m_listed.hasExpired(1000))
            list(folder);
        return {anyLit(m_caps), anyLit(m_num), anyLit(m_scroll)};
    }

private:
    void list(const QString &folder)
    {
        m_folder = folder;
        m_listed.start();
        const QDir leds(folder);
        m_caps = brightnessFiles(leds, QStringLiteral("*::capslock"));
        m_num = brightnessFiles(leds, QStringLiteral("*::numlock"));
        m_scroll = brightnessFiles(leds, QStringLiteral("*::scrolllock"));
    }

    static QStringList brightnessFiles(const QDir &leds, const QString &pattern)
    {
        QStringList files;
        const QStringList names = leds.entryList({pattern}, QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString &name : names)
            files << leds.filePath(name + QStringLiteral("/brightness"));
        return files;
    }

    QString m_folder;
    QElapsedTimer m_listed;
    QStringList m_caps;
    QStringList m_num;
    QStringList m_scroll;
};

} // namespace

KeyboardState ledKeyboardState(const QString &ledClassFolder)
{
    static LedFiles files;
    return files.read(ledClassFolder);
}

KeyboardState GetKeyboardState()
{
    if (X11Indicators *indicators = x11Indicators())
        return indicators->state();
    return ledKeyboardState(QStringLiteral("/sys/class/leds"));
}

} // namespace platform
