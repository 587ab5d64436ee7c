#include "common/RegularFile.h"

#include <cerrno>
#include <system_error>

#include "common/SystemFile.h"

namespace {

const char* const kNotRegular = "not a regular file";

std::string SystemError(int code)
{
    return std::generic_category().message(code);
}

// Closes the descriptor on every way out.
struct FileDescriptor
{
    int fd;
    ~FileDescriptor()
    {
        if (fd >= 0)
            CloseDescriptor(fd);
    }
};

}  // namespace

int OpenRegularFile(const std::string& path, std::string& error)
{
    // Looked at before opening: opening a device or a FIFO may block or have effects of its own.
    SystemFileStatus info;
    if (path.empty() || StatFileUtf8(path, info) != 0) {
        error = SystemError(path.empty() ? ENOENT : errno);
        return -1;
    }
    if (!IsRegularStatus(info)) {
        error = kNotRegular;
        return -1;
    }
    // Non-blocking, and checked again once open, in case the name changed hands meanwhile.
    FileDescriptor file{OpenFileUtf8(path, O_RDONLY | kOpenNonBlocking | kOpenBinaryPrivate)};
    if (file.fd < 0) {
        error = SystemError(errno);
        return -1;
    }
    if (StatDescriptor(file.fd, info) != 0 || !IsRegularStatus(info)) {
        error = kNotRegular;
        return -1;
    }
    const int fd = file.fd;
    file.fd = -1;
    return fd;
}

bool ReadRegularFile(const std::string& path, std::string& content, std::string& error)
{
    FileDescriptor file{OpenRegularFile(path, error)};
    if (file.fd < 0)
        return false;
    SystemFileStatus info;
    if (StatDescriptor(file.fd, info) != 0) {
        error = SystemError(errno);
        return false;
    }
    std::string data;
    data.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const long long got = ReadDescriptor(file.fd, buffer, sizeof buffer);
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            error = SystemError(errno);
            return false;
        }
        data.append(buffer, static_cast<std::size_t>(got));
    }
    content = std::move(data);
    return true;
}
