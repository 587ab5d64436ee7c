/*
 * Finds the folder of the running executable. The full path comes from GetModuleFileNameW on
 * Windows and from the /proc/self/exe link elsewhere. Its parent is returned as UTF-8, or "." when
 * the path is unknown.
 */
#include "common/ProgramFolder.h"

#include <filesystem>
#include <system_error>

#include "common/Utf8Path.h"

#ifdef _WIN32
#include <windows.h>

#include <vector>
#endif

namespace {

std::filesystem::path ExecutablePath()
{
#ifdef _WIN32
    // Grown until the whole path fits: a long path is cut to the buffer without an error.
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0)
            return {};
        if (length < buffer.size())
            return std::filesystem::path(std::wstring(buffer.data(), length));
        // Growth stops at 32768 wide characters, and a path that still does not fit is taken as
        // unknown.
        if (buffer.size() >= 32768)
            return {};
        buffer.resize(buffer.size() * 2);
    }
#else
    std::error_code error;
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : executable;
#endif
}

}  // namespace

std::string ProgramFolder()
{
    const std::filesystem::path executable = ExecutablePath();
    if (!executable.has_parent_path())
        return ".";
    return Utf8FromPath(executable.parent_path());
}
