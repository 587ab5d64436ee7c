#include "settings/MemorySettingsStore.h"

#include "settings/IniDocument.h"

bool CMemorySettingsStore::ReadKey(SettingValues& values) const
{
    if (!m_bKeyExists)
        return false;
    values = m_values;
    return true;
}

bool CMemorySettingsStore::WriteValues(const SettingValues& values)
{
    if (!m_bWritable)
        return false;
    // The same merge as the file store's, so both keep the first of duplicate names.
    CIniDocument document;
    for (const SettingValue& value : m_values)
        document.Set(kSettingsKeyPath, value.name, value.text);
    for (const SettingValue& value : values)
        document.Set(kSettingsKeyPath, value.name, value.text);
    m_values = document.Section(kSettingsKeyPath);
    m_bKeyExists = true;
    ++m_nWrites;
    return true;
}
