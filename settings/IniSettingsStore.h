#pragma once

#include <cstdint>
#include <string>

#include "settings/SettingsStore.h"

// The key as a section of an INI file. A write reads the file, changes the values it sets and
// replaces the file whole, so a failed write leaves the old file and a foreign or damaged
// line survives every write.
class CIniSettingsStore final : public ISettingsStore
{
public:
    // A settings file is a few hundred bytes; a larger one is not ours to parse or rewrite.
    static constexpr std::uintmax_t kMaxFileBytes = 1 << 20;

    explicit CIniSettingsStore(std::string filePath);

    [[nodiscard]] bool ReadKey(SettingValues& values) const override;
    [[nodiscard]] bool WriteValues(const SettingValues& values) override;

    const std::string& FilePath() const { return m_strFilePath; }

private:
    // False when the file exists but cannot be read; a missing file reads as empty.
    [[nodiscard]] bool ReadFile(std::string& text, bool& exists) const;

    std::string m_strFilePath;
};
