#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

// Numbers and arrays back to back in 8-byte words, as the word list's index is kept in memory
// and on disk: an array is its count, then its items, padded to a whole word, so every array
// starts 8-byte aligned wherever the blob itself is (a mapped file is).
class BlobWriter
{
public:
    void Put(std::uint64_t value) { m_words.push_back(value); }
    template <typename T>
    void PutArray(std::span<const T> items)
    {
        Put(items.size());
        const std::size_t bytes = items.size_bytes();
        const std::size_t at = m_words.size();
        m_words.resize(at + (bytes + 7) / 8, 0);
        if (bytes > 0)
            std::memcpy(m_words.data() + at, items.data(), bytes);
    }
    const std::vector<std::uint64_t>& Words() const { return m_words; }
    std::vector<std::uint64_t>& Words() { return m_words; }

private:
    std::vector<std::uint64_t> m_words;
};

// Reads what BlobWriter wrote; every read is checked against the blob's end, so a damaged or
// cut blob gives false, never a read outside it.
class BlobReader
{
public:
    explicit BlobReader(std::span<const std::uint64_t> words) : m_words(words) {}

    bool Get(std::uint64_t& value)
    {
        if (m_at >= m_words.size())
            return false;
        value = m_words[m_at++];
        return true;
    }
    template <typename T>
    bool GetArray(std::span<const T>& items)
    {
        static_assert(alignof(T) <= 8);
        std::uint64_t count = 0;
        if (!Get(count) || count > (m_words.size() - m_at) * 8 / sizeof(T))
            return false;
        items = {reinterpret_cast<const T*>(m_words.data() + m_at), static_cast<std::size_t>(count)};
        m_at += (static_cast<std::size_t>(count) * sizeof(T) + 7) / 8;
        return true;
    }
    bool AtEnd() const { return m_at == m_words.size(); }

private:
    std::span<const std::uint64_t> m_words;
    std::size_t m_at = 0;
};
