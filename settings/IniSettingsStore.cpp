/*
 * Keeps the settings key as one section of an INI file at a UTF-8 path. Both reads and writes go
 * through ReadFile. ReadFile tells a missing file (empty text, success) apart from one it cannot
 * check, size or read, and refuses anything over kMaxFileBytes. WriteValues reads the current text
 * and merges each value into the section through CIniDocument::Set. It then makes the parent
 * folder and writes the whole text back through WriteFileAtomically.
 */
#include "settings/IniSettingsStore.h"

#include <filesystem>
#include <system_error>

#include "common/AtomicFile.h"
#include "common/Utf8Path.h"
#include "settings/IniDocument.h"

CIniSettingsStore::CIniSettingsStore(std::string filePath) : m_strFilePath(std::move(filePath)) {}

bool CIniSettingsStore::ReadFile(std::string& text, bool& exists) const
{
    std::error_code error;
    exists = std::filesystem::exists(PathFromUtf8(m_strFilePath), error);
    if (error)
        return false;
    if (!exists) {
        text.clear();
        return true;
    }
    const std::uintmax_t size = std::filesystem::file_size(PathFromUtf8(m_strFilePath), error);
    if (error || size > kMaxFileBytes)
        return false;
    // The size is checked again after reading, so a file that grew past the limit after file_size
    // is still refused.
    return ReadWholeFile(m_strFilePath, text) && text.size() <= kMaxFileBytes;
}

bool CIniSettingsStore::ReadKey(SettingValues& values) const
{
    std::string text;
    bool exists = false;
    // A missing file reports the key as missing, the same as a file without the section.
    if (!ReadFile(text, exists) || !exists)
        return false;
    const CIniDocument document(text);
    if (!document.HasSection(kSettingsKeyPath))
        return false;
    values = document.Section(kSettingsKeyPath);
    return true;
}

bool CIniSettingsStore::WriteValues(const SettingValues& values)
{
    if (m_strFilePath.empty())
        return false;
    std::string text;
    bool exists = false;
    // A file we cannot read is never replaced: its other values would be lost.
    if (!ReadFile(text, exists))
        return false;
    // A missing file gives an empty document, so the first write creates both the section and the
    // file.
    CIniDocument document(text);
    for (const SettingValue& value : values)
        document.Set(kSettingsKeyPath, value.name, value.text);
    std::error_code error;
    const std::filesystem::path folder = PathFromUtf8(m_strFilePath).parent_path();
    if (!folder.empty())
        std::filesystem::create_directories(folder, error);
    return WriteFileAtomically(m_strFilePath, document.Text());
}
