/*
 * Reads and writes the settings key below HKEY_CURRENT_USER, with every value kept as REG_SZ text
 * that is converted to and from UTF-8. ReadKey enumerates the key and keeps only the values that
 * ReadText can turn into text. WriteValues records each value's previous state with SaveValue
 * before writing it. If a write fails, it runs RestoreValue over the recorded states in reverse
 * order. OpenKey closes the key on every return path.
 */
#include "platform/win32/RegistrySettingsStore.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/win32/Win32Desktop.h"

#include <windows.h>

namespace {

// An open key, closed on every way out.
struct OpenKey
{
    HKEY key = nullptr;
    ~OpenKey()
    {
        if (key)
            ::RegCloseKey(key);
    }
};

// The text of a REG_SZ value; no value when it is missing, of another type or too large.
std::optional<std::string> ReadText(HKEY key, const std::wstring& name)
{
    // First call: only the type and the size in bytes are asked for.
    DWORD type = 0, bytes = 0;
    if (::RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS || type != REG_SZ
        || bytes > CRegistrySettingsStore::kMaxValueBytes)
        return std::nullopt;
    // One wide character beyond the reported size, so text stored without a zero still fits. For
    // example, 10 bytes gives 6 characters, which is 12 bytes of room.
    std::wstring text(bytes / sizeof(wchar_t) + 1, L'\0');
    DWORD got = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    // Fails, and reads as missing, if the value has changed type or grown beyond the buffer since
    // the first call.
    if (::RegQueryValueExW(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &got)
            != ERROR_SUCCESS
        || type != REG_SZ)
        return std::nullopt;
    // Stored with or without its terminating zero: the text ends at the first one.
    text.resize(std::min<std::size_t>(got / sizeof(wchar_t), text.size()));
    // For example, "abc" stored with its zero is 8 bytes: 5 characters are cut to 4, then at the
    // zero to 3.
    if (const std::size_t zero = text.find(L'\0'); zero != std::wstring::npos)
        text.resize(zero);
    return Utf8FromWide(text);
}

bool WriteText(HKEY key, const std::wstring& name, const std::string& text)
{
    const std::wstring wide = WideFromUtf8(text);
    // Includes the terminating zero: "abc" is 4 characters, or 8 bytes, and empty text is 2 bytes.
    const DWORD bytes = static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t));
    return ::RegSetValueExW(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(wide.c_str()), bytes)
        == ERROR_SUCCESS;
}

// A value as it was, whatever its type, to be put back.
struct SavedValue
{
    std::wstring name;
    bool existed = false;
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
};

SavedValue SaveValue(HKEY key, const std::wstring& name)
{
    SavedValue saved;
    saved.name = name;
    DWORD bytes = 0;
    // A missing value fails here and stays existed = false, so restoring it deletes the value.
    if (::RegQueryValueExW(key, name.c_str(), nullptr, &saved.type, nullptr, &bytes) != ERROR_SUCCESS)
        return saved;
    saved.data.resize(bytes);
    saved.existed = ::RegQueryValueExW(key, name.c_str(), nullptr, &saved.type, saved.data.data(), &bytes)
        == ERROR_SUCCESS;
    // Shrunk to the byte count the second call actually returned.
    saved.data.resize(bytes);
    return saved;
}

void RestoreValue(HKEY key, const SavedValue& saved)
{
    // Whatever the registry calls return is ignored: there is no further fallback.
    if (saved.existed)
        ::RegSetValueExW(key, saved.name.c_str(), 0, saved.type, saved.data.data(), static_cast<DWORD>(saved.data.size()));
    else
        ::RegDeleteValueW(key, saved.name.c_str());
}

}  // namespace

CRegistrySettingsStore::CRegistrySettingsStore(std::string keyPath) : m_strKeyPath(std::move(keyPath)) {}

bool CRegistrySettingsStore::ReadKey(SettingValues& values) const
{
    OpenKey opened;
    // If the key is missing or cannot be opened, the result is false and values is left as it was.
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, WideFromUtf8(m_strKeyPath).c_str(), 0, KEY_QUERY_VALUE, &opened.key)
        != ERROR_SUCCESS)
        return false;
    DWORD count = 0, longestName = 0;
    if (::RegQueryInfoKeyW(opened.key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, &longestName,
                           nullptr, nullptr, nullptr)
        != ERROR_SUCCESS)
        return false;
    SettingValues read;
    // The longest value name is reported without its zero, hence the + 1.
    std::vector<wchar_t> name(longestName + 1);
    for (DWORD index = 0; index < count; ++index) {
        // In: the buffer length, counting the zero. Out: the name's length without it.
        DWORD length = static_cast<DWORD>(name.size());
        if (::RegEnumValueW(opened.key, index, name.data(), &length, nullptr, nullptr, nullptr, nullptr)
            != ERROR_SUCCESS)
            continue;
        const std::wstring wideName(name.data(), length);
        if (std::optional<std::string> text = ReadText(opened.key, wideName))
            read.push_back({Utf8FromWide(wideName), std::move(*text)});
    }
    // values is replaced only here, once the read has succeeded.
    values = std::move(read);
    return true;
}

bool CRegistrySettingsStore::WriteValues(const SettingValues& values)
{
    OpenKey opened;
    // Creates the key if it is absent. A key created this way stays even if every write then
    // fails.
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, WideFromUtf8(m_strKeyPath).c_str(), 0, nullptr, 0,
                          KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &opened.key, nullptr)
        != ERROR_SUCCESS)
        return false;
    std::vector<SavedValue> written;
    for (const SettingValue& value : values) {
        const std::wstring name = WideFromUtf8(value.name);
        SavedValue before = SaveValue(opened.key, name);
        if (WriteText(opened.key, name, value.text)) {
            written.push_back(std::move(before));
            continue;
        }
        // Restores in reverse order, so a name written twice ends with its state from before the
        // first write.
        for (auto undo = written.rbegin(); undo != written.rend(); ++undo)
            RestoreValue(opened.key, *undo);
        return false;
    }
    // An empty list writes nothing and returns true.
    return true;
}
