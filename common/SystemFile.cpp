/*
 * Implements the file calls whose form differs between POSIX and Windows. On Windows each UTF-8
 * path is widened by PathFromUtf8 and passed to the C runtime's wide calls; elsewhere it goes to
 * the POSIX calls unchanged. Return values and errno come straight from those calls, except in
 * ReplaceFileUtf8, which returns the errno code itself.
 */
#include "common/SystemFile.h"

#include <cerrno>
#include <cstdio>

#include "common/Utf8Path.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

#ifdef _WIN32

namespace {

// Turns the Windows error of a failed move into an errno code, so ReplaceFileUtf8 answers in the
// same terms on both systems. Any code not listed becomes EIO.
int ErrnoOfWindowsError(DWORD code)
{
    switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_NOT_SAME_DEVICE:
        return EXDEV;
    default:
        return EIO;
    }
}

}  // namespace

int OpenFileUtf8(const std::string& path, int flags, int mode)
{
    return ::_wopen(PathFromUtf8(path).c_str(), flags, mode);
}

int StatFileUtf8(const std::string& path, SystemFileStatus& status)
{
    return ::_wstat64(PathFromUtf8(path).c_str(), &status);
}

int StatDescriptor(int fd, SystemFileStatus& status)
{
    return ::_fstat64(fd, &status);
}

long long ReadDescriptor(int fd, void* buffer, unsigned size)
{
    return ::_read(fd, buffer, size);
}

long long WriteDescriptor(int fd, const void* buffer, unsigned size)
{
    return ::_write(fd, buffer, size);
}

int SyncDescriptor(int fd)
{
    return ::_commit(fd);
}

int CloseDescriptor(int fd)
{
    return ::_close(fd);
}

int ReplaceFileUtf8(const std::string& from, const std::string& to)
{
    // std::rename and _wrename refuse a target that exists.
    if (::MoveFileExW(PathFromUtf8(from).c_str(), PathFromUtf8(to).c_str(),
                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return 0;
    // Nonzero on every failure, as callers expect: each code this mapping returns is a nonzero
    // errno constant.
    return ErrnoOfWindowsError(::GetLastError());
}

int RemoveFileUtf8(const std::string& path)
{
    return ::_wremove(PathFromUtf8(path).c_str());
}

#else

int OpenFileUtf8(const std::string& path, int flags, int mode)
{
    return ::open(path.c_str(), flags, mode);
}

int StatFileUtf8(const std::string& path, SystemFileStatus& status)
{
    return ::stat(path.c_str(), &status);
}

int StatDescriptor(int fd, SystemFileStatus& status)
{
    return ::fstat(fd, &status);
}

long long ReadDescriptor(int fd, void* buffer, unsigned size)
{
    return ::read(fd, buffer, size);
}

long long WriteDescriptor(int fd, const void* buffer, unsigned size)
{
    return ::write(fd, buffer, size);
}

int SyncDescriptor(int fd)
{
    return ::fsync(fd);
}

int CloseDescriptor(int fd)
{
    return ::close(fd);
}

int ReplaceFileUtf8(const std::string& from, const std::string& to)
{
    // POSIX rename already replaces an existing target in one step. errno is read straight after
    // the failing call, before anything can change it.
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int RemoveFileUtf8(const std::string& path)
{
    return std::remove(path.c_str());
}

#endif

// Only a regular file passes, so directories, FIFOs and devices do not. A symbolic link never
// shows here, because stat follows it to its target.
bool IsRegularStatus(const SystemFileStatus& status)
{
    return (status.st_mode & S_IFMT) == S_IFREG;
}
