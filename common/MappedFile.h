#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

// A whole regular file, read-only, mapped into memory: pages are read only when touched, so a
// large file that is mostly not looked at costs little. The bytes live as long as the object.
class MappedFile
{
public:
    // What names one version of a file on disk.
    struct Identity
    {
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::uint64_t size = 0;
        std::int64_t modifiedNs = 0;
    };

    // Null when the path is no regular file or cannot be opened, sized or mapped; the reason
    // then in error, when given.
    [[nodiscard]] static std::shared_ptr<const MappedFile> Open(const std::string& path, std::string* error = nullptr);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    std::span<const std::byte> Bytes() const { return {static_cast<const std::byte*>(m_pData), m_nSize}; }
    const Identity& FileIdentity() const { return m_identity; }

private:
    MappedFile() = default;

    const void* m_pData = nullptr;
    std::size_t m_nSize = 0;
    Identity m_identity;
    std::string m_copy;  // the bytes, where the file is read instead of mapped
};
