#include "common/RegularFile.h"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
            ::close(fd);
    }
};

}  // namespace

int OpenRegularFile(const std::string& path, std::string& error)
{
    // Looked at before opening: opening a device or a FIFO may block or have effects of its own.
    struct stat info;
    if (path.empty() || ::stat(path.c_str(), &info) != 0) {
        error = SystemError(path.empty() ? ENOENT : errno);
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        error = kNotRegular;
        return -1;
    }
    // Non-blocking, and checked again once open, in case the name changed hands meanwhile.
    FileDescriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    if (file.fd < 0) {
        error = SystemError(errno);
        return -1;
    }
    if (::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode)) {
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
    struct stat info;
    if (::fstat(file.fd, &info) != 0) {
        error = SystemError(errno);
        return false;
    }
    std::string data;
    data.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(file.fd, buffer, sizeof buffer);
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
