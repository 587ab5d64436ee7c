/*
 * Saves a file by writing a randomly named sibling, syncing and closing it, then replacing the
 * target with it; reading passes straight to ReadRegularFile.
 */
#include "common/AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <random>
#include <system_error>

#include "common/RegularFile.h"
#include "common/SystemFile.h"

namespace {

// A unique name beside the target, so the final rename stays within one file system.
std::string TemporaryPathFor(const std::string& path)
{
    std::random_device random;
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".tmp-%08x", static_cast<unsigned>(random()));
    return path + suffix;
}

bool WriteAll(int fd, std::string_view content)
{
    while (!content.empty()) {
        // A short write drops only what was written and loops on the rest; EINTR retries the same
        // chunk.
        constexpr std::size_t kChunk = 1 << 30;  // the Windows call takes an unsigned count
        const long long written =
            WriteDescriptor(fd, content.data(), static_cast<unsigned>(std::min(content.size(), kChunk)));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view content, std::string* error)
{
    const auto fail = [error](int code) {
        if (error)
            *error = std::generic_category().message(code);
        return false;
    };
    if (path.empty())
        return fail(ENOENT);
    const std::string temporary = TemporaryPathFor(path);
    const int fd = OpenFileUtf8(temporary, O_WRONLY | O_CREAT | O_EXCL | kOpenBinaryPrivate, 0644);
    if (fd < 0)
        return fail(errno);
    int code = 0;
    // The first errno is kept; a close failure is reported only when nothing failed before, and
    // the descriptor is closed either way.
    if (!WriteAll(fd, content) || SyncDescriptor(fd) != 0)
        code = errno;
    if (CloseDescriptor(fd) != 0 && code == 0)
        code = errno;
    if (code == 0)
        code = ReplaceFileUtf8(temporary, path);
    if (code == 0)
        return true;
    // The temporary file is removed after any failure once it exists, including a failed replace.
    RemoveFileUtf8(temporary);
    return fail(code);
}

bool ReadWholeFile(const std::string& path, std::string& content)
{
    // The reason for a failure is discarded; callers get only false.
    std::string error;
    return ReadRegularFile(path, content, error);
}
