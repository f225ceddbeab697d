// platform/widgets/: the controls the windows are made of: bars, labels, menus, actions, forms.
// It may use Qt, platform/dialogs/ and platform/system/, with what they use; nothing above it.
#pragma once

#include "platform/dialogs/guard.h"

#include <type_traits>

namespace platform {

// A window with creation and destruction handlers that run while its instance variable
// is set, as the program's forms expect.
class FormEvents
{
public:
    virtual ~FormEvents() = default;
    virtual void DoCreate() {}
    virtual void DoDestroy() {}
};

// Builds the window's design, sets the instance variable, then runs its creation handler.
// An exception leaving the handler is shown and the creation goes on.
template <class T> T *CreateForm(T *&instance)
{
    instance = new T();
    if constexpr (std::is_base_of_v<FormEvents, T>)
        guarded([&] { instance->DoCreate(); });
    return instance;
}

// Runs the destruction handler (errors shown, destruction goes on), then frees the window.
template <class T> void DestroyForm(T *&instance)
{
    if (!instance)
        return;
    if constexpr (std::is_base_of_v<FormEvents, T>)
        guarded([&] { instance->DoDestroy(); });
    delete instance;
    instance = nullptr;
}

} // namespace platform
