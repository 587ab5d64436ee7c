#pragma once

#include <cstddef>
#include <memory>
#include <string>

class CDictionary;
class CWordIndex;

// How LoadWordList went, for reports and benchmarks.
struct WordListLoad
{
    bool fromCache = false;     // the words and the index were taken from the cache
    bool cacheWritten = false;  // a new cache entry was stored
    std::size_t cacheBytes = 0;  // size of the cache entry in use or written
    std::string error;           // why the list could not be read, when it could not
};

// Loads the word list at `path` into `dictionary` (sorted, as LoadFile and SortBuckets leave it)
// and gives the fast search's index of it. With a cache folder, both come from the entry kept
// there for this file when its identity (device, inode, size, time stamp) and its content hash
// match, the entry is whole (its hash) and every position stored in it lies inside it; otherwise
// the list is read and indexed and the entry rewritten. An entry that cannot be written is skipped quietly: the cache only saves time.
// An empty cache folder: no cache. False when the list cannot be read (dictionary then empty).
bool LoadWordList(const std::string& path, const std::string& cacheFolder, CDictionary& dictionary,
                  std::unique_ptr<CWordIndex>& index, WordListLoad* report = nullptr);

// Where the cache lives: $XDG_CACHE_HOME/tavrin-pello, else $HOME/.cache/tavrin-pello; empty
// (no cache) when neither is set. Relative values are ignored, as the XDG rules ask.
std::string WordListCacheFolder(const char* xdgCacheHome, const char* home);

// The file of the cache folder that holds the entry for the list at `path`.
std::string WordListCacheFile(const std::string& cacheFolder, const std::string& path);
