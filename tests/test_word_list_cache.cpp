/*
 * Checks the word-list cache against a plain load. Each test writes a small list to a fresh
 * temporary folder, loads it through LoadWordList into a solver fixture, and compares the moves
 * found on one fixed board with those of an uncached load. WordListLoad reports whether a load
 * came from the cache and whether it wrote an entry, and the tests read those flags after each
 * call. Other tests damage the stored entry on disk, or the index blob in memory, and require a
 * rebuild or a refusal with unchanged moves. The last tests cover the rules for the cache folder
 * and for naming entries.
 */
#include "solver/WordListCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "SolverFixture.h"
#include "dictionary/Dictionary.h"
#include "solver/WordIndex.h"

namespace {

namespace fs = std::filesystem;

// Several anagrams of the same letters give the solve on the fixed board many moves to compare;
// LoadAndSolve expects exactly two lines of this list to be skipped.
const char kWords[] = "cat\ncats\ncoat\ncoats\nact\nacts\ntaco\ntacos\nat\nas\nta\nscat\nqueen\nqi\nx1\n"
                      "oats\nstoa\ncast\ncosta\nascot\ncoast\ntacoss\ndog\ndoge\ngod\ngoad\n";

// Reads in binary so the entry's bytes come back unchanged; a file that cannot be opened yields an
// empty string.
std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Truncates first, so a shorter damaged entry fully replaces a longer intact one.
void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Every record of a solve on a fixed board, as one text: what the window would list.
std::string Moves(SolverFixture& solver)
{
    // The board and rack are fixed, so any two solves over the same words must give the same text.
    solver.Place(7, 3, false, "coat");
    solver.Place(5, 5, true, "dog");
    solver.Solve("stca?e");
    // The text is the found count and a colon, then for each stored slot one record of the form
    // word@row,col, then 'v' or 'h', then '=' and its total, each record followed by a space.
    std::string moves = std::to_string(solver.bag->m_nFound) + ":";
    for (int slot = 0; slot < solver.bag->m_nStored; ++slot) {
        const CBoardCombination& record = solver.Record(slot);
        moves += std::string(record.m_szWord) + "@" + std::to_string(record.m_nRow) + "," + std::to_string(record.m_nCol)
                 + (record.m_bVertical ? "v" : "h") + "=" + std::to_string(record.Total()) + " ";
    }
    return moves;
}

class WordListCacheTest : public ::testing::Test
{
protected:
    // The list is written before any test body runs, so every test starts with the same file and
    // no cache entry.
    WordListCacheTest()
    {
        fs::create_directories(m_root);
        WriteText(m_listPath, kWords);
    }
    // The process id plus a random number keeps concurrent runs, and successive tests, from
    // sharing a folder.
    static fs::path FreshFolder()
    {
        std::random_device random;
        return fs::temp_directory_path() / ("tp-cache-" + std::to_string(::getpid()) + "-" + std::to_string(random()));
    }
    ~WordListCacheTest() override
    {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code error;
        fs::remove_all(m_root, error);
    }

    // Loads through the cache into a fresh solver; the moves it finds with the index it got.
    std::string LoadAndSolve(WordListLoad& load, const std::string& cacheFolder)
    {
        SolverFixture solver;
        std::unique_ptr<CWordIndex> index;
        // The same WordListLoad is passed in on each call, so its flags describe only the latest
        // load.
        EXPECT_TRUE(LoadWordList(m_listPath, cacheFolder, *solver.dictionary, index, &load));
        EXPECT_TRUE(index && index->IsBuiltFrom(*solver.dictionary)) << "the index handed out fits the list";
        EXPECT_EQ(solver.dictionary->SkippedLines(), 2) << "qi and x1";
        // The index is moved into the bag, so the returned moves come from whatever index the
        // loader handed out, cached or rebuilt.
        solver.bag->SetIndex(std::move(index));
        return Moves(solver);
    }

    // The same list read and indexed the plain way.
    std::string Uncached()
    {
        SolverFixture solver;
        EXPECT_TRUE(solver.dictionary->LoadFile(m_listPath));
        // Buckets are sorted here, and no index is ever set on this bag.
        solver.dictionary->SortBuckets();
        return Moves(solver);
    }

    // Members initialise in declaration order, so m_root must stay first: the other two paths are
    // built from it.
    fs::path m_root = FreshFolder();
    std::string m_listPath = (m_root / "words.dic").string();
    std::string m_cacheFolder = (m_root / "cache").string();
};

TEST_F(WordListCacheTest, ASecondLoadComesFromTheCacheWithTheSameMoves)
{
    const std::string expected = Uncached();
    // A result this short would mean the solve found little or nothing, and then equal outputs
    // would prove nothing.
    ASSERT_GT(expected.size(), 20u);
    WordListLoad load;
    EXPECT_EQ(LoadAndSolve(load, m_cacheFolder), expected);
    // On the first load there is no entry yet, so the list is read and an entry is written at the
    // path WordListCacheFile names.
    EXPECT_FALSE(load.fromCache);
    EXPECT_TRUE(load.cacheWritten);
    EXPECT_TRUE(fs::exists(WordListCacheFile(m_cacheFolder, m_listPath)));
    EXPECT_EQ(LoadAndSolve(load, m_cacheFolder), expected);
    EXPECT_TRUE(load.fromCache);
    EXPECT_FALSE(load.cacheWritten);
}

TEST_F(WordListCacheTest, AChangedListOfTheSameSizeAndTimeGetsANewIndex)
{
    WordListLoad load;
    LoadAndSolve(load, m_cacheFolder);
    // Size and modification time are put back to their old values, so only the file's content can
    // tell the cache that the list changed.
    const fs::file_time_type stamp = fs::last_write_time(m_listPath);
    std::string changed = kWords;
    // The first "cat\n" is at the very start of the list; "cot\n" has the same length, so the size
    // check below holds.
    changed.replace(changed.find("cat\n"), 4, "cot\n");
    WriteText(m_listPath, changed);
    fs::last_write_time(m_listPath, stamp);
    // sizeof counts the literal's terminating zero, hence the minus one.
    ASSERT_EQ(fs::file_size(m_listPath), sizeof kWords - 1);

    SolverFixture solver;
    std::unique_ptr<CWordIndex> index;
    ASSERT_TRUE(LoadWordList(m_listPath, m_cacheFolder, *solver.dictionary, index, &load));
    // The stale entry must be bypassed and the dictionary must hold the changed words; the next
    // load then reuses the entry this one wrote.
    EXPECT_FALSE(load.fromCache);
    EXPECT_TRUE(solver.dictionary->Contains("cot"));
    EXPECT_FALSE(solver.dictionary->Contains("cat"));
    EXPECT_EQ(LoadAndSolve(load, m_cacheFolder), Uncached());
    EXPECT_TRUE(load.fromCache);
}

TEST_F(WordListCacheTest, ADamagedEntryIsRebuiltNeverTrusted)
{
    const std::string expected = Uncached();
    WordListLoad load;
    LoadAndSolve(load, m_cacheFolder);
    const std::string entryPath = WordListCacheFile(m_cacheFolder, m_listPath);
    const std::string whole = ReadText(entryPath);
    ASSERT_GT(whole.size(), 200u);

    struct Damage
    {
        const char* name;
        std::string entry;
    };
    // Flips bit 0x10 of one byte and leaves the length alone.
    const auto flipped = [&](std::size_t at) {
        std::string entry = whole;
        entry[at] = static_cast<char>(entry[at] ^ 0x10);
        return entry;
    };
    // Aligns down to a multiple of eight, then exchanges that 8-byte word with the next one: at
    // 131 it swaps bytes 128 to 135 with bytes 136 to 143.
    const auto swapped = [&](std::size_t at) {
        std::string entry = whole;
        at -= at % 8;
        std::swap_ranges(entry.begin() + static_cast<std::ptrdiff_t>(at), entry.begin() + static_cast<std::ptrdiff_t>(at + 8),
                         entry.begin() + static_cast<std::ptrdiff_t>(at + 8));
        return entry;
    };
    // Byte 128 lies among the stored words, where neighbouring 8-byte words differ.
    ASSERT_TRUE(swapped(128) != whole) << "the test needs two different words there";
    // The cases cover lengths that are empty, short and long, single-bit changes at three offsets,
    // a reordering, and filler of the right size; every one must lead to a rebuild.
    const Damage damages[] = {
        {"empty", ""},
        {"cut inside the header", whole.substr(0, 20)},
        {"cut in half", whole.substr(0, whole.size() / 2)},
        {"one word short", whole.substr(0, whole.size() - 8)},
        {"one word too many", whole + std::string(8, '\0')},
        {"a changed bit in the key", flipped(50)},
        {"a changed bit among the words", flipped(whole.size() / 3)},
        {"a changed bit in the index", flipped(whole.size() - 30)},
        {"two words swapped", swapped(128)},
        {"not an entry at all", std::string(whole.size(), 'x')},
    };
    for (const Damage& damage : damages) {
        // Each round overwrites the entry rebuilt by the previous round, so every round starts
        // from exactly one bad entry.
        WriteText(entryPath, damage.entry);
        EXPECT_EQ(LoadAndSolve(load, m_cacheFolder), expected) << damage.name;
        EXPECT_FALSE(load.fromCache) << damage.name;
        EXPECT_TRUE(load.cacheWritten) << damage.name;
        // Byte-for-byte equality shows that the rebuilt entry is written the same way each time.
        EXPECT_TRUE(ReadText(entryPath) == whole) << damage.name << ": rewritten whole";
    }
}

TEST_F(WordListCacheTest, TopBitsFlippedInPairsAreFound)
{
    // A sum modulo 2^64 does not see two top bits flipped: they carry out of the word. Each pair
    // here is one lane of eight 8-byte words apart, twice over, so position-weighted sums miss
    // it too; in the index, the pair turns positions into ones far past its arrays.
    const std::string expected = Uncached();
    WordListLoad load;
    LoadAndSolve(load, m_cacheFolder);
    const std::string entryPath = WordListCacheFile(m_cacheFolder, m_listPath);
    const std::string whole = ReadText(entryPath);
    // The three word indexes lie near the end, in the middle and near the start. With a 4000-byte
    // entry the first is word 460, so bytes 3687 and 3815 change.
    for (const std::size_t word : {whole.size() / 8 - 40, whole.size() / 8 / 2, std::size_t{12}}) {
        std::string entry = whole;
        for (const std::size_t at : {word, word + 16}) {
            // Byte 7 of an 8-byte word is its most significant byte when the words are stored
            // little-endian.
            const std::size_t topByte = at * 8 + 7;
            entry[topByte] = static_cast<char>(entry[topByte] ^ 0x80);
        }
        WriteText(entryPath, entry);
        EXPECT_EQ(LoadAndSolve(load, m_cacheFolder), expected) << "word " << word;
        EXPECT_FALSE(load.fromCache) << "word " << word;
        EXPECT_TRUE(ReadText(entryPath) == whole) << "word " << word << ": rewritten whole";
    }
}

TEST_F(WordListCacheTest, AnIndexIsTakenOnlyWithEveryPositionInsideIt)
{
    // However the blob came to be (its hash made to fit), a value that points outside what it
    // indexes is refused; what is taken searches without reading past any array.
    SolverFixture source;
    // The dictionary is loaded and sorted the plain way, then indexed directly, with no cache
    // involved.
    ASSERT_TRUE(source.dictionary->LoadFile(m_listPath));
    source.dictionary->SortBuckets();
    CWordIndex built;
    built.Build(*source.dictionary);
    const std::vector<std::uint64_t> intact(built.Blob().begin(), built.Blob().end());
    // The copy goes to Adopt both as data and through the shared pointer that owns it. The lambda
    // returns true only when Adopt accepts it, and only then does the bag get the new index.
    const auto take = [&](const std::vector<std::uint64_t>& blob, SolverFixture& solver) {
        auto kept = std::make_shared<const std::vector<std::uint64_t>>(blob);
        auto index = std::make_unique<CWordIndex>();
        if (!index->Adopt(*kept, kept, *solver.dictionary))
            return false;
        solver.bag->SetIndex(std::move(index));
        return true;
    };
    SolverFixture plain;
    ASSERT_TRUE(plain.dictionary->LoadFile(m_listPath));
    plain.dictionary->SortBuckets();
    // The intact blob must be accepted, or none of the refusals below would mean anything.
    ASSERT_TRUE(take(intact, plain));
    const std::string expected = Moves(plain);

    int refused = 0;
    SolverFixture solver;
    ASSERT_TRUE(solver.dictionary->LoadFile(m_listPath));
    solver.dictionary->SortBuckets();
    // Every word of the blob is XORed with each of two masks in turn, one variant at a time, and
    // each variant is checked against the same dictionary.
    for (std::size_t at = 0; at < intact.size(); ++at)
        for (const std::uint64_t hostile : {0x8000000080000000ull, 0x0000FFFF0000FFFFull}) {
            std::vector<std::uint64_t> blob = intact;
            blob[at] ^= hostile;
            if (take(blob, solver))
                Moves(solver);  // must not read outside the blob (the sanitizer build watches)
            else
                ++refused;
        }
    // At least one variant must be refused; the accepted ones only have to finish their solve.
    EXPECT_GT(refused, 0);
    // The variants were copies, so the fixture holding the intact blob still gives the moves it
    // gave before.
    EXPECT_EQ(Moves(plain), expected) << "the intact blob still answers as built";
}

TEST_F(WordListCacheTest, AFolderThatCannotBeWrittenStillSolves)
{
    // Below a regular file no folder can be made, whoever runs the test.
    const std::string expected = Uncached();
    WordListLoad load;
    // With an empty folder too, the load must succeed without reading or writing an entry.
    for (const std::string& folder : {m_listPath + "/cache", std::string()}) {
        EXPECT_EQ(LoadAndSolve(load, folder), expected) << folder;
        EXPECT_FALSE(load.fromCache);
        EXPECT_FALSE(load.cacheWritten);
    }
}

TEST_F(WordListCacheTest, AListThatCannotBeReadLeavesAnEmptyDictionary)
{
    SolverFixture solver;
    // The dictionary is preloaded so the test can see that a failed load clears it rather than
    // leaving the old words.
    solver.dictionary->LoadFromText("emu\n");
    std::unique_ptr<CWordIndex> index;
    // A missing file and a directory: neither can be read as a list.
    for (const std::string& path : {(m_root / "missing.dic").string(), m_root.string()}) {
        EXPECT_FALSE(LoadWordList(path, m_cacheFolder, *solver.dictionary, index)) << path;
        EXPECT_EQ(solver.dictionary->m_nWordCount, 0) << path;
    }
    // A failed load creates no cache folder either.
    EXPECT_FALSE(fs::exists(m_cacheFolder));
}

TEST(WordListCacheFolder, FollowsTheXdgRules)
{
    struct Case
    {
        const char* xdgCacheHome;
        const char* home;
        const char* folder;
    };
    // XDG_CACHE_HOME counts only when it is absolute. When it is unset, empty or relative,
    // HOME/.cache is used instead, and when HOME is unset or relative the folder is empty.
    const Case cases[] = {
        {"/var/cache/me", "/home/me", "/var/cache/me/tavrin-pello"},
        {nullptr, "/home/me", "/home/me/.cache/tavrin-pello"},
        {"", "/home/me", "/home/me/.cache/tavrin-pello"},
        {"relative/cache", "/home/me", "/home/me/.cache/tavrin-pello"},
        {nullptr, nullptr, ""},
        {nullptr, "relative", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WordListCacheFolder(c.xdgCacheHome, c.home), c.folder)
            << (c.xdgCacheHome ? c.xdgCacheHome : "(unset)") << " " << (c.home ? c.home : "(unset)");
    // Entries are named by the list's full path, so equal file names in different folders get
    // different entries, while a "./" component does not change the name.
    EXPECT_NE(WordListCacheFile("/c", "/a/words.dic"), WordListCacheFile("/c", "/b/words.dic"));
    EXPECT_EQ(WordListCacheFile("/c", "/a/words.dic"), WordListCacheFile("/c", "/a/./words.dic"));
}

}  // namespace
