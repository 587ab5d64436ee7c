/*
 * Opens a regular file read-only and exposes its bytes together with an Identity of device, inode,
 * size and modification time. On POSIX, Open opens through OpenRegularFile, checks the descriptor
 * with fstat, maps the file privately, then closes the descriptor, and the destructor unmaps. On
 * Windows the file is read whole into m_copy, and m_pData points at that copy. The object is
 * handed out through shared_ptr, so the bytes last as long as any holder.
 */
#include "common/MappedFile.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include "common/RegularFile.h"

#ifdef _WIN32
#include <chrono>
#include <filesystem>

#include "common/SystemFile.h"
#include "common/Utf8Path.h"
#else
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#ifdef _WIN32

// Read whole instead of mapped: Windows keeps a mapped file from being replaced, and a word
// list is saved over the very file it was loaded from.
std::shared_ptr<const MappedFile> MappedFile::Open(const std::string& path, std::string* error)
{
    std::string reason;
    std::string content;
    if (!ReadRegularFile(path, content, reason)) {
        if (error)
            *error = reason;
        return nullptr;
    }
    // The constructor is private, so the object is made with new rather than make_shared.
    std::shared_ptr<MappedFile> file(new MappedFile);
    SystemFileStatus status{};
    // Here inode stays 0, and device or modifiedNs stay 0 when their query fails.
    if (StatFileUtf8(path, status) == 0)
        file->m_identity.device = static_cast<std::uint64_t>(status.st_dev);
    std::error_code timeError;
    const auto modified = std::filesystem::last_write_time(PathFromUtf8(path), timeError);
    if (!timeError)
        file->m_identity.modifiedNs =
            std::chrono::duration_cast<std::chrono::nanoseconds>(modified.time_since_epoch()).count();
    file->m_identity.size = content.size();
    file->m_nSize = content.size();
    file->m_copy = std::move(content);
    // The pointer is taken after the move, so it points into m_copy's own buffer.
    file->m_pData = file->m_copy.data();
    return file;
}

MappedFile::~MappedFile() = default;

#else

std::shared_ptr<const MappedFile> MappedFile::Open(const std::string& path, std::string* error)
{
    // Never blocks on a FIFO or opens a device: a word list named by the user may be either.
    std::string reason;
    const int fd = OpenRegularFile(path, reason);
    if (fd < 0) {
        if (error)
            *error = reason;
        return nullptr;
    }
    struct stat status{};
    std::shared_ptr<MappedFile> file;
    // fstat on the open descriptor describes the file that was opened, whatever the path names by
    // now.
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        file.reset(new MappedFile);
        file->m_nSize = static_cast<std::size_t>(status.st_size);
        file->m_identity = {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
                            static_cast<std::uint64_t>(status.st_size),
                            static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec};
        // An empty file is not mapped; m_pData stays null and Bytes() is an empty span.
        if (file->m_nSize > 0) {
            void* data = ::mmap(nullptr, file->m_nSize, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
            if (data == MAP_FAILED) {
                reason = std::generic_category().message(errno);
                file.reset();
            } else
                file->m_pData = data;
        }
    }
    ::close(fd);
    if (!file && error)
        *error = reason;
    return file;
}

MappedFile::~MappedFile()
{
    // m_pData is null for an empty file, which has nothing to unmap.
    if (m_pData)
        ::munmap(const_cast<void*>(m_pData), m_nSize);
}

#endif
