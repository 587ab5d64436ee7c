// Any bytes as a cache entry for a fixed word list. First byte even: the bytes are the entry
// file itself, and the load must give exactly the moves of the list read the plain way (the
// entry taken only when whole, else rebuilt). Odd: the rest is an index blob that has passed
// the entry's hash (as a crafted entry could), taken or refused but never read outside itself.

#include "board/QwertyBoard.h"
#include "dictionary/Dictionary.h"
#include "solver/BoardCombinationBag.h"
#include "solver/BoardSnapshot.h"
#include "solver/WordIndex.h"
#include "solver/WordListCache.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

constexpr char kWords[] = "cat\ncats\ncoat\nact\ntaco\nat\nas\nta\nscat\nqueen\nqi\noats\nstoa\ncast\ndog\ngod\n";

struct Files
{
    fs::path folder = fs::temp_directory_path() / ("tp-fuzz-cache-" + std::to_string(::getpid()));
    std::string list = (folder / "words.dic").string();
    std::string cache = (folder / "cache").string();
    std::string entry;

    Files()
    {
        fs::create_directories(folder);
        std::ofstream(list, std::ios::binary) << kWords;
        entry = WordListCacheFile(cache, list);
    }
    ~Files()
    {
        std::error_code error;
        fs::remove_all(folder, error);
    }
};

// The moves found on a fixed board with this list and index, as one text.
std::string Moves(CDictionary& dictionary, std::unique_ptr<CWordIndex> index)
{
    CQwertyBoard board;
    const char* laid = "coat";
    for (int i = 0; laid[i] != '\0'; ++i)
        board.m_aLetter[CQwertyBoard::CellIndex(7, 3 + i)] = laid[i];
    CBoardCombinationBag bag;
    bag.m_pDictionary = &dictionary;
    bag.m_pBoard = &board;
    bag.SetIndex(std::move(index));
    bag.Reset();
    bag.Search(BoardSnapshot::FromBoard(board), "stca?e", {});
    std::string moves = std::to_string(bag.m_nFound);
    for (int slot = 0; slot < bag.m_nStored; ++slot) {
        const CBoardCombination& record = bag.m_aRecords[static_cast<std::size_t>(slot)];
        moves += std::string(" ") + record.m_szWord + "@" + std::to_string(record.m_nRow) + ","
                 + std::to_string(record.m_nCol) + "=" + std::to_string(record.Total());
    }
    return moves;
}

std::string PlainMoves(const Files& files)
{
    CDictionary dictionary("");
    Require(dictionary.LoadFile(files.list));
    dictionary.SortBuckets();
    return Moves(dictionary, nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const Files files;
    static const std::string expected = PlainMoves(files);
    if (size == 0)
        return 0;

    CDictionary dictionary("");
    std::unique_ptr<CWordIndex> index;
    if (data[0] % 2 == 0) {
        fs::create_directories(files.cache);
        std::ofstream(files.entry, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
        WordListLoad load;
        Require(LoadWordList(files.list, files.cache, dictionary, index, &load));
        Require(index && index->IsBuiltFrom(dictionary));
        Require(Moves(dictionary, std::move(index)) == expected);
        return 0;
    }

    Require(dictionary.LoadFile(files.list));
    dictionary.SortBuckets();
    auto blob = std::make_shared<std::vector<std::uint64_t>>((size - 1) / 8);
    if (!blob->empty())
        std::memcpy(blob->data(), data + 1, blob->size() * 8);
    index = std::make_unique<CWordIndex>();
    if (index->Adopt(*blob, blob, dictionary))
        Moves(dictionary, std::move(index));
    return 0;
}
