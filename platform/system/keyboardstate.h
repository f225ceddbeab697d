#pragma once

#include <QString>

namespace platform {

// Whether each lock key is on (toggled), not whether it is held down.
struct KeyboardState
{
    bool capsLock = false;
    bool numLock = false;
    bool scrollLock = false;
    bool operator==(const KeyboardState &) const = default;
};

// The lock states of the keyboard: the X server's keyboard indicators when the program runs
// on X11, else the keyboard LEDs of the LED class, else all off.
KeyboardState GetKeyboardState();

// The lock states from the LED class folder (normally /sys/class/leds): a lock is on when any
// keyboard's LED of that lock is lit.
KeyboardState ledKeyboardState(const QString &ledClassFolder);

} // namespace platform
