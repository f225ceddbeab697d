#pragma once

#include <QMargins>
#include <functional>
#include <optional>

class QObject;
class QWidget;

namespace platform {

// What the window manager says of a top-level window's frame: the thickness it draws around
// the window now, and whether the window is in its normal state (not maximized, minimized or
// full screen), read from the server at the call.
struct WindowManagerFrame
{
    QMargins margins;
    bool normal = true;
};

// Empty where no window manager says (not on X11, no window manager, the window not framed).
std::optional<WindowManagerFrame> windowManagerFrame(const QWidget *window);

// Calls changed, in the context of owner, whenever the window manager changes what
// windowManagerFrame reads of window.
void watchWindowManagerFrame(const QWidget *window, QObject *owner, std::function<void()> changed);

} // namespace platform
