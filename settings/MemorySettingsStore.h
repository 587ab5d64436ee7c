#pragma once

#include "settings/SettingsStore.h"

// A key held in memory: settings that last for one run, and a store tests can look into.
class CMemorySettingsStore final : public ISettingsStore
{
public:
    [[nodiscard]] bool ReadKey(SettingValues& values) const override;
    [[nodiscard]] bool WriteValues(const SettingValues& values) override;

    bool m_bKeyExists = false;
    // Off: every write fails, as on a store that cannot be written.
    bool m_bWritable = true;
    int m_nWrites = 0;
    SettingValues m_values;
};
