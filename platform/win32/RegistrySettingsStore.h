#pragma once

#include <string>

#include "settings/SettingsStore.h"

// The settings key in the Windows registry, under HKEY_CURRENT_USER: the original kept it
// under HKEY_LOCAL_MACHINE, which a user without administrator rights cannot write, so that
// saving the options failed for a normal user. Values are REG_SZ texts, read and written as
// UTF-8; a value of another type reads as missing, so its setting keeps its default, as a text
// too long for its buffer does.
class CRegistrySettingsStore final : public ISettingsStore
{
public:
    // A text beyond this is no setting of ours and is not read at all.
    static constexpr unsigned long kMaxValueBytes = 1 << 20;

    // keyPath below HKEY_CURRENT_USER; tests give one of their own.
    explicit CRegistrySettingsStore(std::string keyPath = std::string(kSettingsKeyPath));

    bool ReadKey(SettingValues& values) const override;
    // Each value written in turn; when one fails, those written before it get their old
    // texts back (or go, when they were new), so the key is as it was.
    bool WriteValues(const SettingValues& values) override;

private:
    std::string m_strKeyPath;
};
