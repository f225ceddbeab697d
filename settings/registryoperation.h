#pragma once

#include "editor/form1.h"
#include "platform/registry/registry.h"

// One registry operation's accessor in SettingsRegistry: created at its start, freed at its
// end on every path, errors included.
class RegistryOperation
{
public:
    RegistryOperation() { SettingsRegistry = new platform::TRegistry(); }
    ~RegistryOperation()
    {
        delete SettingsRegistry;
        SettingsRegistry = nullptr;
    }
    RegistryOperation(const RegistryOperation &) = delete;
    RegistryOperation &operator=(const RegistryOperation &) = delete;
};
