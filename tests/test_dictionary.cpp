/*
 * Exercises CDictionary, a word list filed into buckets by length. The tests cover which text
 * lines become words, how a spelled-out "qu" folds to the single q the board holds, how skipped
 * lines and the list's q-spelling are reported, and how SortBuckets orders each bucket stably and
 * without regard to case. They also check lookups, merging of pending additions and removals, Load
 * falling back to the default file, Save going through a temporary file, and nested locks, all
 * against the bucket invariants in ExpectConsistent. Every test loads first and calls SortBuckets
 * before checking order or lookups. The last two tests read the shipped word lists from
 * TP_BIN_DIR.
 */
#include "dictionary/Dictionary.h"

#include "dictionary/WordForms.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace std::string_view_literals;
using Words = std::vector<std::string>;

// A fresh folder under the system's temporary folder, removed with its content afterwards.
class TempDir
{
public:
    TempDir()
    {
        // The process id and a random number together keep parallel test processes, and several
        // instances in one process, from picking the same folder.
        std::random_device random;
        m_path = fs::temp_directory_path()
                 / ("tp-dictionary-" + std::to_string(::getpid()) + "-" + std::to_string(random()));
        fs::create_directories(m_path);
    }
    ~TempDir()
    {
        // The error_code overload keeps the destructor from throwing when removal fails.
        std::error_code error;
        fs::remove_all(m_path, error);
    }
    // Copying is deleted because two copies would both remove the same folder.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string File(const std::string& name) const { return (m_path / name).string(); }
    // Names are sorted because directory iteration order is unspecified.
    Words Entries() const
    {
        Words names;
        for (const fs::directory_entry& entry : fs::directory_iterator(m_path))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    fs::path m_path;
};

void WriteText(const std::string& path, std::string_view text)
{
    // Binary mode writes the text byte for byte, so CR bytes in the test data reach the loader
    // unchanged on every platform.
    std::ofstream out(path, std::ios::binary);
    out << text;
}

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file as raw bytes. A file that cannot be opened gives an empty string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Words BucketWords(const CDictionary& dictionary, int length)
{
    // Copies the bucket's C strings into std::string so buckets can be compared directly with
    // Words. Only items is read, not count or fill.
    const WordBucket& bucket = dictionary.Bucket(length);
    return Words(bucket.items.begin(), bucket.items.end());
}

// What every loaded-and-sorted or merged list keeps: full buckets of exact-length words in
// order, and a total that adds up.
void ExpectConsistent(const CDictionary& dictionary)
{
    // items.size, count and fill agree only when every slot has been filled. The order check
    // accepts equal neighbours, because words that differ only in case may sit side by side.
    int total = 0;
    for (int length = CDictionary::kMinLength; length <= CDictionary::kMaxLength; ++length) {
        const WordBucket& bucket = dictionary.Bucket(length);
        EXPECT_EQ(bucket.items.size(), static_cast<std::size_t>(bucket.count)) << length;
        EXPECT_EQ(bucket.fill, bucket.count) << length;
        const bool exactLengths = std::all_of(bucket.items.begin(), bucket.items.end(), [&](const char* word) {
            return std::strlen(word) == static_cast<std::size_t>(length);
        });
        EXPECT_TRUE(exactLengths) << length;
        const bool sorted = std::is_sorted(bucket.items.begin(), bucket.items.end(), [](const char* a, const char* b) {
            return CompareNoCase(a, b) < 0;
        });
        EXPECT_TRUE(sorted) << length;
        total += bucket.count;
    }
    // The sum over the length range must equal the stored count, so no counted word lies outside
    // the buckets checked here.
    EXPECT_EQ(dictionary.m_nWordCount, total);
}

class DictionaryTest : public ::testing::Test
{
protected:
    void LoadSorted(std::string_view text)
    {
        // Lookups and order checks in these tests are made only after SortBuckets.
        m_dictionary.LoadFromText(text);
        m_dictionary.SortBuckets();
    }

    TempDir m_dir;
    // Members are initialised in declaration order. The folder exists before m_defaultPath is
    // built from it, and the path exists before the dictionary takes it as its default.
    const std::string m_defaultPath = m_dir.File("dictionary.dat");
    CDictionary m_dictionary{m_defaultPath};
};

TEST_F(DictionaryTest, StartsEmpty)
{
    // A new dictionary holds only its default path: no current file name, no words, and every
    // lookup fails.
    EXPECT_TRUE(m_dictionary.m_strFileName.empty());
    EXPECT_EQ(m_dictionary.DefaultFilePath(), m_defaultPath);
    EXPECT_EQ(m_dictionary.m_nWordCount, 0);
    for (const WordBucket& bucket : m_dictionary.m_buckets) {
        EXPECT_EQ(bucket.count, 0);
        EXPECT_TRUE(bucket.items.empty());
    }
    EXPECT_FALSE(m_dictionary.Contains("ab"));
}

TEST_F(DictionaryTest, SkipsLinesThatAreNoWordsAndFilesWordsByFoldedLength)
{
    // Each skipped line breaks a different rule: too short, an apostrophe, a hyphen, a digit, a
    // trailing space, sixteen letters, "qu" folding to one letter, an embedded NUL (kept in the
    // text by the sv literal), non-ASCII bytes, or empty. Words are filed by folded length, so
    // queen goes to bucket 4 as qeen, and the 15-character Abcdefghijklqux goes to bucket 14 with
    // its case kept.
    LoadSorted("a\ncat's\nice-cream\nabc1\ncat \nabcdefghijklmnop\nqu\nab\0cd\n\xe9t\xe9\n\n"
               "queen\nAbcdefghijklqux\ncat\n"sv);
    ExpectConsistent(m_dictionary);
    EXPECT_EQ(m_dictionary.m_nWordCount, 3);
    EXPECT_EQ(BucketWords(m_dictionary, 3), Words{"cat"});
    EXPECT_EQ(BucketWords(m_dictionary, 4), Words{"qeen"});
    EXPECT_EQ(BucketWords(m_dictionary, 14), Words{"Abcdefghijklqx"});
    EXPECT_TRUE(BucketWords(m_dictionary, 2).empty()) << "nothing of \"qu\" or of the line with a NUL";
    EXPECT_TRUE(BucketWords(m_dictionary, 5).empty());
    EXPECT_TRUE(BucketWords(m_dictionary, 15).empty());
}

TEST_F(DictionaryTest, TellsSpelledOutFromFoldedListsAndCountsEverySkippedLine)
{
    struct Case
    {
        std::string_view text;
        Words held;  // the folded words, all lengths, in load order after sorting by length
        int skipped;
        QuSpelling spelling;
    };
    // In the first case, qi, qat, faqir, qwerty and IRAQ each hold a bare q; with queen and quiz
    // present they are the five skipped lines. In the fifth case, "ca t", "qu" and the
    // sixteen-letter line are counted as skipped, but the empty line and the lone CR are not. The
    // skipped "qu" line still makes that list SpelledOut.
    const Case cases[] = {
        {"qi\nqat\nfaqir\nqwerty\nIRAQ\nqueen\nquiz\n", {"qeen", "qiz"}, 5, QuSpelling::SpelledOut},
        // One spelled-out word makes the whole list spelled out: its folded words read as bare q's.
        {"qeen\nqiz\nqueen\n", {"qeen"}, 2, QuSpelling::SpelledOut},
        {"qeen\nQUIZ\n", {"QUIZ"}, 1, QuSpelling::SpelledOut},
        // No "qu" anywhere: a list saved folded, each q its "Qu" tile; "q" alone is too short.
        {"qeen\nqiz\nIRAQ\nqi\ncat\nq\n", {"IRAQ", "cat", "qeen", "qi", "qiz"}, 1, QuSpelling::Folded},
        {"cat\n\n\r\nca t\nqu\nabcdefghijklmnop\ndog", {"cat", "dog"}, 3, QuSpelling::SpelledOut},
        {"cat\nx-ray\n", {"cat"}, 1, QuSpelling::NoQ},
        {"", {}, 0, QuSpelling::NoQ},
        // A byte-order mark does not cost the first word; inside the text it is no word.
        {"\xEF\xBB\xBF" "zebra\ncat\n", {"cat", "zebra"}, 0, QuSpelling::NoQ},
        {"\xEF\xBB\xBFqi\r\ncat\r\n\xEF\xBB\xBF" "dog\r\n", {"cat", "qi"}, 1, QuSpelling::Folded},
    };
    for (const Case& c : cases) {
        LoadSorted(c.text);
        Words held;
        for (int length = CDictionary::kMinLength; length <= CDictionary::kMaxLength; ++length)
            for (const std::string& word : BucketWords(m_dictionary, length))
                held.push_back(word);
        // std::sort compares bytes, so upper-case words such as IRAQ come first. This makes the
        // comparison independent of bucket order.
        std::sort(held.begin(), held.end());
        EXPECT_EQ(held, c.held) << c.text;
        EXPECT_EQ(m_dictionary.SkippedLines(), c.skipped) << c.text;
        EXPECT_EQ(m_dictionary.Spelling(), c.spelling) << c.text;
    }
    // SkippedLinesText picks singular or plural and adds the q-spelling reason only for SpelledOut
    // and Folded lists. It returns an empty string when nothing was skipped.
    EXPECT_EQ(SkippedLinesText("w.dic", 1, QuSpelling::NoQ), "w.dic: 1 line skipped (not a word the game can play)");
    EXPECT_EQ(SkippedLinesText("w.dic", 2, QuSpelling::SpelledOut),
              "w.dic: 2 lines skipped (not a word the game can play; the list spells out qu, so a q without its u "
              "is skipped)");
    EXPECT_EQ(SkippedLinesText("w.dic", 1, QuSpelling::Folded),
              "w.dic: 1 line skipped (not a word the game can play; the list holds no qu, so every q is read as qu)");
    EXPECT_EQ(SkippedLinesText("w.dic", 0, QuSpelling::Folded), "");
}

TEST_F(DictionaryTest, AFoldedListSavesSpelledOutAndReadsBackTheSame)
{
    m_dictionary.m_strFileName = m_dir.File("old.dic");
    LoadSorted("qeen\nqiz\ncat\n");
    // Save writes qeen and qiz spelled out, as queen and quiz. Reading the file back finds qu and
    // treats the list as SpelledOut, yet the same three words are held.
    ASSERT_TRUE(m_dictionary.Save());
    ASSERT_TRUE(m_dictionary.LoadFile(m_dictionary.m_strFileName));
    m_dictionary.SortBuckets();
    EXPECT_EQ(m_dictionary.Spelling(), QuSpelling::SpelledOut);
    EXPECT_EQ(m_dictionary.m_nWordCount, 3);
    EXPECT_TRUE(m_dictionary.Contains("qeen"));
    EXPECT_TRUE(m_dictionary.Contains("qiz"));
}

TEST_F(DictionaryTest, RejectsAnOverLongLineWhole)
{
    // Read in fixed pieces, these lines would end in the "words" hello and cat.
    LoadSorted(std::string(99, '-') + "hello\n" + std::string(99, 'x') + "cat\n" + std::string(500, 'y')
               + "\ndog");
    // The 104-character, 102-character and 500-character lines each count as one dropped line,
    // whatever letters they end with.
    EXPECT_EQ(m_dictionary.m_nWordCount, 1);
    EXPECT_TRUE(m_dictionary.Contains("dog"));
    EXPECT_FALSE(m_dictionary.Contains("hello"));
    EXPECT_FALSE(m_dictionary.Contains("cat"));
}

TEST_F(DictionaryTest, LineEndsAndAMissingLastBreakDoNotMatter)
{
    // Every mix of LF and CRLF gives the same three words, with or without a final break, and with
    // a lone final CR.
    const std::string_view texts[] = {
        "cat\ndog\nqueen\n",
        "cat\r\ndog\r\nqueen\r\n",
        "cat\ndog\nqueen",
        "cat\r\ndog\r\nqueen",
        "cat\r\ndog\nqueen\r",
    };
    for (const std::string_view text : texts) {
        LoadSorted(text);
        EXPECT_EQ(m_dictionary.m_nWordCount, 3) << text;
        EXPECT_EQ(BucketWords(m_dictionary, 3), (Words{"cat", "dog"})) << text;
        EXPECT_EQ(BucketWords(m_dictionary, 4), Words{"qeen"}) << text;
    }

    // Only one CR belongs to the line break.
    LoadSorted("cat\r\r\ndog\n");
    // With two CRs, one stays in the line, so "cat" plus a CR is no word and only dog is held.
    EXPECT_EQ(BucketWords(m_dictionary, 3), Words{"dog"});

    for (const std::string_view empty : {""sv, "\n\n\r\n"sv}) {
        // Empty input and input made only of blank lines both leave zero words and consistent,
        // empty buckets.
        LoadSorted(empty);
        EXPECT_EQ(m_dictionary.m_nWordCount, 0);
        ExpectConsistent(m_dictionary);
    }
}

TEST_F(DictionaryTest, ContainsIsCaseInsensitiveExactAndBounded)
{
    LoadSorted("apple\nZebra\nqueen\nab\nabcdefghijklmno\n");
    const char* held[] = {"apple", "APPLE", "zebra", "ZeBrA", "qeen", "ab", "AB", "abcdefghijklmno"};
    for (const char* word : held)
        EXPECT_TRUE(m_dictionary.Contains(word)) << word;
    // queen: Contains neither folds nor lowers; the 16-letter word extends a held one.
    const char* absent[] = {"", "a", "appl", "apples", "queen", "abcdefghijklmnop", "abcdefghijklmnoabcdef"};
    for (const char* word : absent)
        EXPECT_FALSE(m_dictionary.Contains(word)) << word;
    // A null pointer gives false, like the empty string and the too-short "a".
    EXPECT_FALSE(m_dictionary.Contains(nullptr));
}

TEST_F(DictionaryTest, UnsortedInputIsFoundAfterSorting)
{
    // Nine of the eleven words have four letters. Sorting ignores case, so DATE falls between corn
    // and kiwi. The absent probes fall before, between and after held words.
    const Words words = {"pear", "fig", "APPLE", "kiwi", "lime", "plum", "DATE", "beet", "corn", "zest", "acai"};
    std::string text;
    for (const std::string& word : words)
        text += word + "\n";
    LoadSorted(text);
    ExpectConsistent(m_dictionary);
    EXPECT_EQ(BucketWords(m_dictionary, 4),
              (Words{"acai", "beet", "corn", "DATE", "kiwi", "lime", "pear", "plum", "zest"}));
    for (const std::string& word : words)
        EXPECT_TRUE(m_dictionary.Contains(word.c_str())) << word;
    for (const char* word : {"aaaa", "mint", "zzzz", "fog", "figs"})
        EXPECT_FALSE(m_dictionary.Contains(word)) << word;
}

TEST_F(DictionaryTest, WordsEqualButForCaseKeepTheirFileOrder)
{
    // All 32 spellings of "apple", in a scrambled order and between other words: enough for
    // an unstable sort to reorder them.
    Words spellings;
    // Since 7 is odd, mask * 7 mod 32 covers 0..31 once each, so each of the 32 case patterns of
    // the five letters appears once, shuffled. For example, mask 1 gives 7, binary 00111, which
    // spells APPle.
    for (unsigned mask = 0; mask < 32; ++mask) {
        std::string word = "apple";
        for (unsigned i = 0; i < word.size(); ++i) {
            if (((mask * 7u) % 32u) & (1u << i))
                word[i] = AsciiUpper(word[i]);
        }
        spellings.push_back(word);
    }
    std::string text;
    for (const std::string& word : spellings)
        text += "zesty\n" + word + "\nabbey\n";
    LoadSorted(text);
    const Words sorted = BucketWords(m_dictionary, 5);
    // Each round adds zesty, a spelling and abbey, so bucket 5 holds 32 abbey, then the 32
    // spellings, then 32 zesty. The middle third must keep file order, as a stable sort does.
    ASSERT_EQ(sorted.size(), 96u);
    EXPECT_EQ(Words(sorted.begin() + 32, sorted.begin() + 64), spellings);
}

TEST_F(DictionaryTest, DuplicatesCountTwiceAndOneRemovalLeavesOneCopy)
{
    LoadSorted("cat\ndog\ncat\n");
    EXPECT_EQ(m_dictionary.m_nWordCount, 3);
    EXPECT_EQ(BucketWords(m_dictionary, 3), (Words{"cat", "cat", "dog"}));

    // Duplicates are kept and each one counts. One pending removal takes out a single copy, and
    // Save then writes what is left.
    m_dictionary.m_pendingRemovals = {"cat"};
    ASSERT_TRUE(m_dictionary.ApplyPendingChanges());
    EXPECT_EQ(BucketWords(m_dictionary, 3), (Words{"cat", "dog"}));
    EXPECT_EQ(m_dictionary.m_nWordCount, 2);

    m_dictionary.m_strFileName = m_dir.File("words.dic");
    ASSERT_TRUE(m_dictionary.Save());
    EXPECT_EQ(ReadText(m_dir.File("words.dic")), "cat\ndog\n");
}

TEST_F(DictionaryTest, ApplyPendingChangesMergesAndDropsWhatCannotApply)
{
    LoadSorted("dog\ncat\nzebra\nqueen\nabcdefghijklmno\n");
    m_dictionary.m_pendingAdditions = {"emu", "Ant", "x", "abcdefghijklmnop", "yak", "ca t", "qiz"};
    // DOG differs in case from the stored dog; the second zebra has nothing left to remove.
    m_dictionary.m_pendingRemovals = {"DOG", "zebra", "zebra", "q", "abcdefghijklmnopq"};
    // Among the additions, x is too short, the sixteen-letter word is too long and "ca t" is no
    // word. That leaves emu, Ant, yak and qiz, merged as given, with qiz not folded. Removals must
    // match exactly, so only the first zebra removes a word: 5 - 1 + 4 = 8.
    ASSERT_TRUE(m_dictionary.ApplyPendingChanges());

    ExpectConsistent(m_dictionary);
    EXPECT_EQ(BucketWords(m_dictionary, 3), (Words{"Ant", "cat", "dog", "emu", "qiz", "yak"}));
    EXPECT_EQ(BucketWords(m_dictionary, 4), Words{"qeen"});
    EXPECT_TRUE(BucketWords(m_dictionary, 5).empty());
    EXPECT_EQ(BucketWords(m_dictionary, 15), Words{"abcdefghijklmno"});
    EXPECT_EQ(m_dictionary.m_nWordCount, 8);
    // Both pending lists are emptied, including the entries that could not apply.
    EXPECT_TRUE(m_dictionary.m_pendingAdditions.empty());
    EXPECT_TRUE(m_dictionary.m_pendingRemovals.empty());
    // Merged buckets keep the case-insensitive order, so Contains finds Ant when asked for ANT.
    EXPECT_TRUE(m_dictionary.Contains("ANT"));

    // A list that was never loaded takes additions as well.
    CDictionary fresh(m_defaultPath);
    fresh.m_pendingAdditions = {"hello", "hi"};
    ASSERT_TRUE(fresh.ApplyPendingChanges());
    ExpectConsistent(fresh);
    EXPECT_EQ(fresh.m_nWordCount, 2);
    EXPECT_TRUE(fresh.Contains("hello"));
}

TEST_F(DictionaryTest, PendingListsAreSearchedExactlyAndCountedByLength)
{
    m_dictionary.m_pendingAdditions = {"cat", "dog", "cat", "Emu"};
    m_dictionary.m_pendingRemovals = {"yak", "ox"};
    // Searches are exact and case-sensitive and return the first matching index. cat is found at 0
    // though it repeats at 2, emu does not match Emu, and a null pointer gives -1.
    EXPECT_EQ(m_dictionary.FindPendingAddition("cat"), 0);
    EXPECT_EQ(m_dictionary.FindPendingAddition("dog"), 1);
    EXPECT_EQ(m_dictionary.FindPendingAddition("Emu"), 3);
    EXPECT_EQ(m_dictionary.FindPendingAddition("emu"), -1);
    EXPECT_EQ(m_dictionary.FindPendingAddition("ca"), -1);
    EXPECT_EQ(m_dictionary.FindPendingRemoval("ox"), 1);
    EXPECT_EQ(m_dictionary.FindPendingRemoval("cat"), -1);
    EXPECT_EQ(m_dictionary.FindPendingRemoval(nullptr), -1);

    struct Case
    {
        int length;
        bool found;
        int additions;
        int removals;
    };
    // For length 3 there are four additions (cat, dog, cat, Emu) and one removal (yak). Length 2
    // has only the removal ox. Length 5 has nothing, so the call returns false and sets both
    // counts to 0 rather than leaving -1.
    for (const Case c : {Case{3, true, 4, 1}, Case{2, true, 0, 1}, Case{5, false, 0, 0}}) {
        int additions = -1;
        int removals = -1;
        EXPECT_EQ(m_dictionary.CountPendingOfLength(c.length, additions, removals), c.found) << c.length;
        EXPECT_EQ(additions, c.additions) << c.length;
        EXPECT_EQ(removals, c.removals) << c.length;
    }
}

TEST_F(DictionaryTest, LoadReadsTheNamedFileOrFallsBackToTheDefault)
{
    WriteText(m_defaultPath, "zebra\nqueen\n");
    WriteText(m_dir.File("own.dic"), "cat\n");
    fs::create_directory(m_dir.File("folder.dic"));
#ifndef _WIN32
    ASSERT_EQ(::mkfifo(m_dir.File("fifo.dic").c_str(), 0600), 0);
#endif
    struct Case
    {
        std::string fileName;
        int words;
        std::string fileNameAfter;
    };
    // An empty name, a missing file, a folder and, outside Windows, a named pipe each make Load
    // read the default file and record its path.
    const Case cases[] = {
        {m_dir.File("own.dic"), 1, m_dir.File("own.dic")},
        {"", 2, m_defaultPath},
        {m_dir.File("missing.dic"), 2, m_defaultPath},
        {m_dir.File("folder.dic"), 2, m_defaultPath},
#ifndef _WIN32
        {m_dir.File("fifo.dic"), 2, m_defaultPath},  // refused at once, not waited on
#endif
    };
    for (const Case& c : cases) {
        m_dictionary.m_strFileName = c.fileName;
        EXPECT_TRUE(m_dictionary.Load()) << c.fileName;
        m_dictionary.SortBuckets();
        EXPECT_EQ(m_dictionary.m_nWordCount, c.words) << c.fileName;
        EXPECT_EQ(m_dictionary.m_strFileName, c.fileNameAfter) << c.fileName;
    }
    // The last load read the default file, whose queen is held folded as qeen.
    EXPECT_TRUE(m_dictionary.Contains("qeen"));
}

TEST_F(DictionaryTest, LoadWithNoReadableFileLeavesAnEmptyList)
{
    LoadSorted("cat\ndog\n");
    m_dictionary.m_strFileName = m_dir.File("missing.dic");
    // With neither the named file nor the default file readable, Load fails. It points the file
    // name at the default path and drops the earlier words.
    EXPECT_FALSE(m_dictionary.Load());
    EXPECT_EQ(m_dictionary.m_strFileName, m_defaultPath);
    EXPECT_EQ(m_dictionary.m_nWordCount, 0);
    EXPECT_FALSE(m_dictionary.Contains("cat"));
    ExpectConsistent(m_dictionary);
}

TEST_F(DictionaryTest, LoadFileReadsExactlyThatFile)
{
    WriteText(m_defaultPath, "zebra\n");
    WriteText(m_dir.File("own.dic"), "cat\ndog\n");

    LoadSorted("emu\n");
    // LoadFile does not fall back. A missing file drops the earlier emu and leaves the file name
    // empty, and the folder path itself is refused too.
    EXPECT_FALSE(m_dictionary.LoadFile(m_dir.File("missing.dic")));
    EXPECT_EQ(m_dictionary.m_nWordCount, 0) << "the previous words are gone, no fallback";
    EXPECT_TRUE(m_dictionary.m_strFileName.empty());
    EXPECT_FALSE(m_dictionary.LoadFile(m_dir.File("")));

    EXPECT_TRUE(m_dictionary.LoadFile(m_dir.File("own.dic")));
    EXPECT_EQ(m_dictionary.m_strFileName, m_dir.File("own.dic"));
    EXPECT_EQ(m_dictionary.m_nWordCount, 2);
}

TEST_F(DictionaryTest, SaveWritesOneSpelledOutCaseInsensitiveListThatLoadsBack)
{
    LoadSorted("zebra\nqueen\nAb\nabc\nQUIT\nquit\nabcdefghijklmno\nZZ\naa\nquiz\n");
    m_dictionary.m_strFileName = m_dir.File("out.dic");
    // Save merges all lengths into one list ordered without regard to case, and writes folded
    // words spelled out, so qeen comes back as queen.
    ASSERT_TRUE(m_dictionary.Save());
    EXPECT_EQ(m_dictionary.m_strFileName, m_dir.File("out.dic"));
    EXPECT_EQ(ReadText(m_dir.File("out.dic")),
              "aa\nAb\nabc\nabcdefghijklmno\nqueen\nquit\nQUIT\nquiz\nzebra\nZZ\n");
    EXPECT_EQ(m_dir.Entries(), Words{"out.dic"}) << "no temporary file left behind";

    // A new dictionary loading the saved file gets every bucket back, word for word and in order.
    CDictionary reloaded(m_defaultPath);
    ASSERT_TRUE(reloaded.LoadFile(m_dir.File("out.dic")));
    reloaded.SortBuckets();
    EXPECT_EQ(reloaded.m_nWordCount, m_dictionary.m_nWordCount);
    for (int length = CDictionary::kMinLength; length <= CDictionary::kMaxLength; ++length)
        EXPECT_EQ(BucketWords(reloaded, length), BucketWords(m_dictionary, length)) << length;
}

TEST_F(DictionaryTest, AFailedSaveWritesNothingAnywhereAndKeepsTheWords)
{
    WriteText(m_defaultPath, "zebra\n");
    LoadSorted("dog\ncat\n");
    fs::create_directory(m_dir.File("folder.dic"));
    // A file name this long leaves no room for a longer temporary name beside it (this works
    // for root too, unlike a folder without write permission).
    const std::string oldFile = m_dir.File(std::string(250, 'o'));
    WriteText(oldFile, "old\n");

    // There are three ways to fail: the target is a folder, its name is too long for a temporary
    // name beside it, or its folder does not exist. Each time, Save returns false with a message
    // and keeps the file name.
    for (const std::string& target : {m_dir.File("folder.dic"), oldFile, m_dir.File("no/such/folder.dic")}) {
        m_dictionary.m_strFileName = target;
        std::string error;
        EXPECT_FALSE(m_dictionary.Save(&error)) << target;
        EXPECT_FALSE(error.empty()) << target;
        EXPECT_EQ(m_dictionary.m_strFileName, target);
    }
    EXPECT_EQ(ReadText(oldFile), "old\n");
    EXPECT_EQ(ReadText(m_defaultPath), "zebra\n") << "the default list is never written in its place";
    EXPECT_TRUE(fs::is_directory(m_dir.File("folder.dic")));
    EXPECT_EQ(m_dir.Entries(), (Words{"dictionary.dat", "folder.dic", std::string(250, 'o')}));
    EXPECT_EQ(m_dictionary.m_nWordCount, 2);
    EXPECT_TRUE(m_dictionary.Contains("cat"));
}

TEST_F(DictionaryTest, ALockRefusesReloadsAndMerges)
{
    WriteText(m_defaultPath, "zebra\n");
    LoadSorted("cat\ndog\n");
    m_dictionary.Lock();
    m_dictionary.Lock();
    // While locked, Load and LoadFile fail, LoadFromText changes nothing, and ApplyPendingChanges
    // fails and keeps its pending list. The file name stays empty because the words came from
    // text.
    const auto expectUnchanged = [&] {
        EXPECT_FALSE(m_dictionary.Load());
        EXPECT_FALSE(m_dictionary.LoadFile(m_defaultPath));
        m_dictionary.LoadFromText("emu\n");
        m_dictionary.m_pendingAdditions = {"emu"};
        EXPECT_FALSE(m_dictionary.ApplyPendingChanges());
        EXPECT_EQ(m_dictionary.m_pendingAdditions, Words{"emu"});
        EXPECT_EQ(BucketWords(m_dictionary, 3), (Words{"cat", "dog"}));
        EXPECT_TRUE(m_dictionary.m_strFileName.empty());
    };
    expectUnchanged();
    m_dictionary.Unlock();
    EXPECT_TRUE(m_dictionary.IsLocked()) << "locks nest";
    expectUnchanged();
    m_dictionary.Unlock();
    EXPECT_FALSE(m_dictionary.IsLocked());

    // Once unlocked, the kept addition merges. Load, with the name still empty, then reads the
    // default file's single word.
    EXPECT_TRUE(m_dictionary.ApplyPendingChanges());
    EXPECT_TRUE(m_dictionary.Contains("emu"));
    EXPECT_TRUE(m_dictionary.Load());
    EXPECT_EQ(m_dictionary.m_nWordCount, 1);
}

TEST(ShippedWordList, HoldsEverydayWordsAndNoJunk)
{
    CDictionary dictionary(TP_BIN_DIR "/dictionary.dat");
    ASSERT_TRUE(dictionary.Load());
    dictionary.SortBuckets();
    EXPECT_EQ(dictionary.SkippedLines(), 0);
    // The exact count ties the test to the shipped file, so any edit to the list changes this
    // number.
    EXPECT_EQ(dictionary.m_nWordCount, 237316);
    ExpectConsistent(dictionary);
    // Folded forms, as the board holds them: "qeen" is queen.
    const char* held[] = {"cat",    "cats",    "walked", "walking", "running", "boxes", "happier", "qeen",
                          "qeens",  "qiz",     "color",  "hmm",     "shh",     "tsk",   "brr",     "cwm",
                          "nth",    "zebra",   "ox",     "myth",    "rhythm",  "by"};
    for (const char* word : held)
        EXPECT_TRUE(dictionary.Contains(word)) << word;
    // Abbreviations, Roman numerals, jargon, letter plurals, unit symbols, and words with a
    // bare q, as lines of the file (folded, "qi" would be looked up as "qui").
    std::istringstream text(ReadText(TP_BIN_DIR "/dictionary.dat"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);
    // Every line is one loaded word, and the lines are sorted by byte. That is what lets
    // std::binary_search below look up raw lines.
    EXPECT_EQ(lines.size(), static_cast<std::size_t>(dictionary.m_nWordCount));
    EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end()));
    const char* absent[] = {"psf", "isl", "adj", "agcy", "bdrm", "asst", "approx", "bd",  "bf",   "bk",
                            "cc",  "cd",  "cf",  "cm",   "dj",   "xxxix", "cs",    "kb",  "mb",   "qi",
                            "qat", "qis", "faqir", "qwerty", "sq", "eq",  "freq",  "colour", "zzz"};
    for (const char* word : absent)
        EXPECT_FALSE(std::binary_search(lines.begin(), lines.end(), std::string(word))) << word;
    // No line holds a bare q, which matches the zero skipped lines counted above.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& line) { return HasBareQ(line.c_str()); }),
              0);
}

TEST(ShippedWordList, TheBritishListSpellsTheBritishWay)
{
    CDictionary dictionary(TP_BIN_DIR "/dictionary.dat");
    // LoadFile does not fall back, so every word counted here comes from the British list.
    ASSERT_TRUE(dictionary.LoadFile(TP_BIN_DIR "/dictionary-british.dic"));
    dictionary.SortBuckets();
    EXPECT_EQ(dictionary.SkippedLines(), 0);
    EXPECT_GT(dictionary.m_nWordCount, 230000);
    for (const char* word : {"colour", "honour", "organise", "qeen", "walked"})
        EXPECT_TRUE(dictionary.Contains(word)) << word;
    for (const char* word : {"color", "honor", "qi", "cs"})
        EXPECT_FALSE(dictionary.Contains(word)) << word;
}

}  // namespace
