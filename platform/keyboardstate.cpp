#include "platform/keyboardstate.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

// Xlib's macros (Bool, None, Status, ...) clash with Qt's names, so it comes last.
#include <X11/XKBlib.h>

namespace platform {

namespace {

// The indicator bits of the three locks on one X display, looked up by the indicators' names
// once; where a name is unknown the bits of the core keyboard's usual order stand.
class X11Indicators
{
public:
    explicit X11Indicators(Display *display) : m_display(display)
    {
        m_caps = bitOf("Caps Lock", 0);
        m_num = bitOf("Num Lock", 1);
        m_scroll = bitOf("Scroll Lock", 2);
    }

    Display *display() const { return m_display; }

    bool read(KeyboardState &state) const
    {
        unsigned int lit = 0;
        if (XkbGetIndicatorState(m_display, XkbUseCoreKbd, &lit) != Success)
            return false;
        state.capsLock = lit & m_caps;
        state.numLock = lit & m_num;
        state.scrollLock = lit & m_scroll;
        return true;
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

    Display *m_display;
    unsigned int m_caps;
    unsigned int m_num;
    unsigned int m_scroll;
};

Display *x11Display()
{
    if (!qGuiApp)
        return nullptr;
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

bool readX11(KeyboardState &state)
{
    Display *display = x11Display();
    if (!display)
        return false;
    static X11Indicators indicators(display);
    if (indicators.display() != display)
        indicators = X11Indicators(display);
    return indicators.read(state);
}

bool anyLit(const QDir &folder, const QString &pattern)
{
    const QStringList leds = folder.entryList({pattern}, QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &led : leds) {
        QFile brightness(folder.filePath(led + QStringLiteral("/brightness")));
        if (brightness.open(QIODevice::ReadOnly) && brightness.readAll().trimmed().toInt() > 0)
            return true;
    }
    return false;
}

} // namespace

KeyboardState ledKeyboardState(const QString &ledClassFolder)
{
    const QDir folder(ledClassFolder);
    if (!folder.exists())
        return {};
    return {anyLit(folder, QStringLiteral("*::capslock")),
            anyLit(folder, QStringLiteral("*::numlock")),
            anyLit(folder, QStringLiteral("*::scrolllock"))};
}

KeyboardState GetKeyboardState()
{
    KeyboardState state;
    if (readX11(state))
        return state;
    return ledKeyboardState(QStringLiteral("/sys/class/leds"));
}

} // namespace platform
