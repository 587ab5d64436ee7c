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
    std::shared_ptr<MappedFile> file(new MappedFile);
    SystemFileStatus status{};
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
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        file.reset(new MappedFile);
        file->m_nSize = static_cast<std::size_t>(status.st_size);
        file->m_identity = {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
                            static_cast<std::uint64_t>(status.st_size),
                            static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec};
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
    if (m_pData)
        ::munmap(const_cast<void*>(m_pData), m_nSize);
}

#endif

std::uint64_t HashBytes(std::span<const std::byte> bytes, std::uint64_t seed)
{
    // Four independent lanes of multiply-and-rotate over 8-byte words, so the processor runs
    // them side by side; then the tail and the length.
    constexpr std::uint64_t kPrime1 = 0x9E3779B185EBCA87ull;
    constexpr std::uint64_t kPrime2 = 0xC2B2AE3D27D4EB4Full;
    const auto mix = [](std::uint64_t lane, std::uint64_t word) {
        lane += word * kPrime2;
        lane = (lane << 31) | (lane >> 33);
        return lane * kPrime1;
    };
    std::uint64_t lanes[4] = {seed + kPrime1 + kPrime2, seed + kPrime2, seed, seed - kPrime1};
    const std::byte* at = bytes.data();
    std::size_t left = bytes.size();
    for (; left >= 32; at += 32, left -= 32)
        for (int i = 0; i < 4; ++i) {
            std::uint64_t word;
            std::memcpy(&word, at + 8 * i, 8);
            lanes[i] = mix(lanes[i], word);
        }
    std::uint64_t hash = ((lanes[0] << 1) | (lanes[0] >> 63)) + ((lanes[1] << 7) | (lanes[1] >> 57))
                         + ((lanes[2] << 12) | (lanes[2] >> 52)) + ((lanes[3] << 18) | (lanes[3] >> 46));
    for (; left > 0; ++at, --left)
        hash = mix(hash, static_cast<std::uint64_t>(*at) + 1);
    hash = mix(hash, bytes.size());
    hash ^= hash >> 29;
    hash *= kPrime2;
    return hash ^ (hash >> 32);
}

std::uint64_t ChecksumWords(std::span<const std::uint64_t> words)
{
    // Per lane a running sum and the sum of the running sums (Fletcher's scheme on 64-bit
    // words): the second weighs each word by its position, so moved words show.
    constexpr std::size_t kLanes = 8;
    std::uint64_t sum[kLanes] = {};
    std::uint64_t weighted[kLanes] = {};
    std::size_t at = 0;
    for (; at + kLanes <= words.size(); at += kLanes)
        for (std::size_t lane = 0; lane < kLanes; ++lane) {
            sum[lane] += words[at + lane];
            weighted[lane] += sum[lane];
        }
    for (std::size_t lane = 0; at < words.size(); ++at, ++lane) {
        sum[lane] += words[at];
        weighted[lane] += sum[lane];
    }
    std::uint64_t lanes[2 * kLanes];
    std::memcpy(lanes, sum, sizeof sum);
    std::memcpy(lanes + kLanes, weighted, sizeof weighted);
    return HashBytes(std::as_bytes(std::span(lanes)), words.size());
}
