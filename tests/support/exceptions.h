#pragma once

#include <QString>

// The message of the E that f raises, or "no exception" when it raises none.
template <typename E, typename F> QString messageOf(F f)
{
    try {
        f();
    } catch (const E &e) {
        return e.message();
    }
    return QStringLiteral("no exception");
}
