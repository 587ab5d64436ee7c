#pragma once

#include "settings/SettingsModel.h"

// Where the settings key lives. The window gets one at construction: a file in the user's
// configuration folder, or a store of the test's own.
class ISettingsStore
{
public:
    virtual ~ISettingsStore() = default;

    // The key's values; false when the key is missing or cannot be read.
    [[nodiscard]] virtual bool ReadKey(SettingValues& values) const = 0;
    // Sets these values under the key, creating it and keeping every other value. All or
    // nothing: false when nothing could be written.
    [[nodiscard]] virtual bool WriteValues(const SettingValues& values) = 0;
};
