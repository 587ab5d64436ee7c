/*
 * Caches a sorted word list and its fast-search index in one file per list, keyed by the list's
 * file identity and content hash. LoadWordList maps the list, builds a key Header with KeyOf and
 * offers the mapped cache entry to TakeEntry; on any mismatch it reads the text, sorts the
 * buckets, builds a CWordIndex and stores a new entry made by MakeEntry. An entry is the header
 * words, then a payload of the skipped-line count, the spelling, one char array per bucket and the
 * index blob. An adopted dictionary and index keep views into the mapped entry, which is handed to
 * both as the owner that keeps it mapped.
 */
#include "solver/WordListCache.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <span>
#include <string_view>
#include <system_error>
#include <vector>

#include "common/AtomicFile.h"
#include "common/HashBytes.h"
#include "common/MappedFile.h"
#include "common/Utf8Path.h"
#include "dictionary/Dictionary.h"
#include "solver/IndexBlob.h"
#include "solver/WordIndex.h"

namespace {

// "TPWLIDX" and a format number; a new layout takes a new number, so an old entry is rebuilt.
constexpr std::uint64_t kMagic = 0x5450574C49445801ull;
constexpr std::uint64_t kFormat = 4;

// The entry's first words; the payload follows.
struct Header
{
    std::uint64_t magic;
    std::uint64_t format;
    std::uint64_t device;
    std::uint64_t inode;
    std::uint64_t size;
    std::uint64_t modifiedNs;
    std::uint64_t contentHash;
    std::uint64_t payloadWords;
    std::uint64_t payloadHash;
};
// The header counted in 8-byte words: its nine fields give 72 bytes, so 9 words; the assert keeps
// the division exact.
constexpr std::size_t kHeaderWords = sizeof(Header) / 8;
static_assert(sizeof(Header) % 8 == 0);

// payloadWords and payloadHash stay zero here; MakeEntry fills them, and TakeEntry checks them
// against the payload itself, not against this key.
Header KeyOf(const MappedFile& list)
{
    const MappedFile::Identity& identity = list.FileIdentity();
    Header header{};
    header.magic = kMagic;
    header.format = kFormat;
    header.device = identity.device;
    header.inode = identity.inode;
    header.size = identity.size;
    header.modifiedNs = static_cast<std::uint64_t>(identity.modifiedNs);
    // Hashing the whole list means an edit that keeps the size and time stamp still misses the
    // cache.
    header.contentHash = HashBytes(list.Bytes());
    return header;
}

std::span<const std::byte> AsBytes(std::span<const std::uint64_t> words)
{
    return {reinterpret_cast<const std::byte*>(words.data()), words.size_bytes()};
}

std::uint64_t PayloadHash(std::span<const std::uint64_t> payload)
{
    return HashBytes(AsBytes(payload));
}

// Takes the words and the index from a mapped entry; false when it is not the entry for `key`
// or is damaged in any way.
bool TakeEntry(const std::shared_ptr<const MappedFile>& entry, const Header& key, CDictionary& dictionary,
               std::unique_ptr<CWordIndex>& index)
{
    const std::span<const std::byte> bytes = entry->Bytes();
    // Rejected before anything is read: a file too short for the header, or one that does not
    // split into whole 8-byte words.
    if (bytes.size() < sizeof(Header) || bytes.size() % 8 != 0)
        return false;
    Header header;
    std::memcpy(&header, bytes.data(), sizeof header);
    const std::span<const std::uint64_t> words(reinterpret_cast<const std::uint64_t*>(bytes.data()), bytes.size() / 8);
    const std::span<const std::uint64_t> payload = words.subspan(kHeaderWords);
    // payloadWords catches a cut or extended file, and payloadHash catches damaged words that keep
    // the size.
    if (header.magic != key.magic || header.format != key.format || header.device != key.device
        || header.inode != key.inode || header.size != key.size || header.modifiedNs != key.modifiedNs
        || header.contentHash != key.contentHash || header.payloadWords != payload.size()
        || header.payloadHash != PayloadHash(payload))
        return false;

    // Whole as written, yet read as if it were not: every value that points into the rest is
    // checked against it on the way in.
    BlobReader reader(payload);
    // skipped must fit an int and spelling must be at most Folded, because both are cast at the
    // adopt call below.
    std::uint64_t skipped = 0;
    std::uint64_t spelling = 0;
    if (!reader.Get(skipped) || skipped > INT32_MAX || !reader.Get(spelling)
        || spelling > static_cast<std::uint64_t>(QuSpelling::Folded))
        return false;
    // One array per bucket, in the order MakeEntry writes them.
    std::array<std::span<const char>, CDictionary::kBucketCount> blocks;
    for (std::span<const char>& block : blocks)
        if (!reader.GetArray(block))
            return false;
    std::span<const std::uint64_t> indexBlob;
    // AtEnd rejects trailing words, so the payload must match the written layout exactly.
    if (!reader.GetArray(indexBlob) || !reader.AtEnd())
        return false;
    // The words go in before the index, since Adopt checks the index against this dictionary.
    if (!dictionary.AdoptSortedWords(blocks, entry, static_cast<int>(skipped), static_cast<QuSpelling>(spelling)))
        return false;
    auto adopted = std::make_unique<CWordIndex>();
    if (!adopted->Adopt(indexBlob, entry, dictionary))
        return false;
    // The caller's index is replaced only after both adoptions succeed.
    index = std::move(adopted);
    return true;
}

// The entry for the words and index just built: the header, then the payload, in one block.
std::vector<std::uint64_t> MakeEntry(Header header, const CDictionary& dictionary, const CWordIndex& index)
{
    BlobWriter entry;
    std::size_t words = kHeaderWords + 3 + CDictionary::kBucketCount + index.Blob().size();
    for (int length = CDictionary::kMinLength; length <= CDictionary::kMaxLength; ++length)
        words += (dictionary.Bucket(length).items.size() * (static_cast<std::size_t>(length) + 1) + 7) / 8;
    entry.Words().reserve(words);
    // Room for the header, which is written last because it holds the hash of the finished
    // payload.
    entry.Words().resize(kHeaderWords);
    entry.Put(static_cast<std::uint64_t>(dictionary.SkippedLines()));
    entry.Put(static_cast<std::uint64_t>(dictionary.Spelling()));
    std::vector<char> block;
    for (int length = CDictionary::kMinLength; length <= CDictionary::kMaxLength; ++length) {
        block.clear();
        for (const char* word : dictionary.Bucket(length).items)
            block.insert(block.end(), word, word + length + 1);
        entry.PutArray(std::span<const char>(block));
    }
    entry.PutArray(index.Blob());
    const std::span<const std::uint64_t> payload = std::span<const std::uint64_t>(entry.Words()).subspan(kHeaderWords);
    header.payloadWords = payload.size();
    header.payloadHash = PayloadHash(payload);
    // The completed header is copied over the words kept for it at the start.
    std::memcpy(entry.Words().data(), &header, sizeof header);
    return std::move(entry.Words());
}

}  // namespace

bool LoadWordList(const std::string& path, const std::string& cacheFolder, CDictionary& dictionary,
                  std::unique_ptr<CWordIndex>& index, WordListLoad* report)
{
    WordListLoad ignored;
    // The report is optional; a local stands in for it so the code below can always write to
    // result.
    WordListLoad& result = report ? *report : ignored;
    result = WordListLoad{};
    const std::shared_ptr<const MappedFile> list = MappedFile::Open(path, &result.error);
    // A list that cannot be mapped keeps the error set by Open; a locked dictionary gets its own
    // message.
    if (!list || dictionary.IsLocked()) {
        if (list)
            result.error = "the word list is in use";
        // Leaves the list empty and names nothing, as a failed LoadFile does.
        (void)dictionary.LoadFile(std::string());
        return false;
    }
    // Set before either path, so a load from the cache names the file too.
    dictionary.m_strFileName = path;
    const Header key = KeyOf(*list);
    const std::string entryPath = cacheFolder.empty() ? std::string() : WordListCacheFile(cacheFolder, path);
    if (!entryPath.empty()) {
        // The mapped entry outlives this scope through the dictionary and index that adopted it.
        if (const std::shared_ptr<const MappedFile> entry = MappedFile::Open(entryPath);
            entry && TakeEntry(entry, key, dictionary, index)) {
            result.fromCache = true;
            result.cacheBytes = entry->Bytes().size();
            return true;
        }
    }

    const std::span<const std::byte> bytes = list->Bytes();
    dictionary.LoadFromText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    dictionary.SortBuckets();
    index = std::make_unique<CWordIndex>();
    index->Build(dictionary);
    // Without a cache folder the freshly built index is returned and nothing is written.
    if (entryPath.empty())
        return true;
    const std::vector<std::uint64_t> entry = MakeEntry(key, dictionary, *index);
    std::error_code error;
    // A folder that cannot be created is ignored here; it shows up as a failed write below.
    std::filesystem::create_directories(PathFromUtf8(cacheFolder), error);
    const std::span<const std::byte> entryBytes = AsBytes(entry);
    result.cacheWritten = WriteFileAtomically(
        entryPath, std::string_view(reinterpret_cast<const char*>(entryBytes.data()), entryBytes.size()));
    // A failed write leaves cacheWritten false and cacheBytes zero, yet the load still counts as a
    // success.
    if (result.cacheWritten)
        result.cacheBytes = entryBytes.size();
    return true;
}

std::string WordListCacheFolder(const char* xdgCacheHome, const char* home)
{
    // Only absolute values are taken; a relative or missing one falls through, and an empty result
    // means no cache.
    if (xdgCacheHome && xdgCacheHome[0] == '/')
        return std::string(xdgCacheHome) + "/tavrin-pello";
    if (home && home[0] == '/')
        return std::string(home) + "/.cache/tavrin-pello";
    return {};
}

std::string WordListCacheFile(const std::string& cacheFolder, const std::string& path)
{
    std::error_code error;
    // The normalized absolute path is hashed, so different spellings of one path share an entry;
    // if it cannot be made absolute, the path as given is hashed.
    std::string absolute = Utf8FromPath(std::filesystem::absolute(PathFromUtf8(path), error).lexically_normal());
    if (error)
        absolute = path;
    // "words-" (6), 16 hex digits and ".idx" (4) make 26 characters plus the terminator, which
    // fits in 32.
    char name[32];
    std::snprintf(name, sizeof name, "words-%016llx.idx",
                  static_cast<unsigned long long>(HashBytes(std::as_bytes(std::span(absolute.data(), absolute.size())))));
    return cacheFolder + "/" + name;
}
