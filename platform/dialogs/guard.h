#pragma once

#include <exception>
#include <utility>

namespace platform {

// The application's default exception handler: shows the message in an error box.
void showException(const std::exception &e);
void showUnknownException();

// Runs an event handler so that no exception unwinds through Qt's event loop.
template <class F> void guarded(F &&handler) noexcept
{
    try {
        std::forward<F>(handler)();
    } catch (const std::exception &e) {
        showException(e);
    } catch (...) {
        showUnknownException();
    }
}

} // namespace platform
