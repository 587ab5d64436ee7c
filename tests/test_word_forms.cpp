/*
 * Tests the "Qu" word forms and checks on words. FoldQu drops the u after each lower-case q, and
 * UnfoldQu puts it back, both writing into a sized buffer that always ends in a terminator.
 * IsAcceptableWord decides which words can be played, and CompareNoCase orders them. RunBounded
 * fills each buffer with '#' first, so a missing terminator or a write past the end shows up.
 */
#include "dictionary/WordForms.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

struct FormCase
{
    const char* source;
    const char* expected;
};

// Runs a fold or unfold into a heap buffer of exactly `size` bytes, so AddressSanitizer sees
// any write past the bound.
template <typename Form>
std::string RunBounded(Form form, const char* source, std::size_t size)
{
    std::vector<char> buffer(size, '#');
    form(source, buffer.data(), size);
    // The buffer starts full of '#', so a zero byte is found only if the form wrote one.
    EXPECT_NE(std::memchr(buffer.data(), '\0', size), nullptr) << "not terminated";
    return buffer.data();
}

TEST(FoldQu, DropsTheUAfterEveryLowerCaseQ)
{
    // Only a lower-case q followed by a lower-case u is folded, so "Queen" and "qUeen" stay as
    // they are. "quu" loses just one u.
    const FormCase cases[] = {
        {"queen", "qeen"}, {"quiz", "qiz"}, {"quu", "qu"},   {"QUEEN", "QUEEN"},
        {"Queen", "Queen"}, {"qUeen", "qUeen"}, {"aqua", "aqa"}, {"ququ", "qq"},
        {"q", "q"},         {"", ""},           {"uq", "uq"},
    };
    for (const FormCase& c : cases)
        EXPECT_EQ(RunBounded(FoldQu, c.source, 32), c.expected) << c.source;
}

TEST(FoldQu, FoldsInPlace)
{
    char word[] = "quaquaversal";
    // Source and destination may be the same buffer.
    FoldQu(word, word, sizeof word);
    EXPECT_STREQ(word, "qaqaversal");
}

TEST(UnfoldQu, WritesAUAfterEveryBareLowerCaseQ)
{
    // A q that already has its u gets no second one, so "quit" and "quu" are unchanged, while "qq"
    // becomes "ququ".
    const FormCase cases[] = {
        {"qeen", "queen"}, {"quit", "quit"}, {"q", "qu"},   {"qq", "ququ"},
        {"quu", "quu"},    {"Qeen", "Qeen"}, {"qQ", "quQ"}, {"", ""},
    };
    for (const FormCase& c : cases)
        EXPECT_EQ(RunBounded(UnfoldQu, c.source, 32), c.expected) << c.source;
}

TEST(WordForms, TruncateWithinTheBufferAndNeverSplitQu)
{
    struct BoundedCase
    {
        bool fold;
        const char* source;
        std::size_t size;
        const char* expected;
    };
    // The size counts the terminator. Unfolding never writes a q without its u: "qeen" into 3
    // gives "qu", into 2 gives "", and "aq" into 3 gives "a".
    const BoundedCase cases[] = {
        {true, "queen", 1, ""},    {true, "queen", 3, "qe"},  {true, "abc", 3, "ab"},
        {false, "qeen", 1, ""},    {false, "qeen", 2, ""},    {false, "qeen", 3, "qu"},
        {false, "aq", 3, "a"},     {false, "quit", 2, ""},    {false, "qq", 4, "qu"},
        {false, "abq", 5, "abqu"},
    };
    for (const BoundedCase& c : cases) {
        const std::string result =
            c.fold ? RunBounded(FoldQu, c.source, c.size) : RunBounded(UnfoldQu, c.source, c.size);
        EXPECT_EQ(result, c.expected) << (c.fold ? "fold " : "unfold ") << c.source << " into " << c.size;
    }

    char untouched[] = "xy";
    // A size of 0 writes nothing, not even a terminator.
    FoldQu("queen", untouched, 0);
    UnfoldQu("qeen", untouched, 0);
    EXPECT_STREQ(untouched, "xy");
}

TEST(WordForms, UnfoldThenFoldGivesTheFoldedWordBack)
{
    // Folding undoes unfolding for every word already folded, including upper case and a final q.
    for (const char* folded : {"qeen", "qiz", "aqa", "qq", "q", "zebra", "QEEN", "iraq"})
        EXPECT_EQ(RunBounded(FoldQu, RunBounded(UnfoldQu, folded, 40).c_str(), 40), folded) << folded;
}

TEST(IsAcceptableWord, AcceptsOnlyTwoToFifteenAsciiLettersWithoutABareQ)
{
    struct Case
    {
        const char* word;
        bool acceptable;
    };
    // Two to fifteen ASCII letters in any case are accepted. Characters just outside the letter
    // ranges, such as '[' and '`', are refused, as are spaces, digits, punctuation and non-ASCII
    // bytes.
    const Case cases[] = {
        {"ab", true},
        {"MiXeD", true},
        {"abcdefghijklmno", true},
        {"qu", true},
        {"", false},
        {"a", false},
        {"abcdefghijklmnop", false},
        {"cat's", false},
        {"ice-cream", false},
        {"abc1", false},
        {"cat ", false},
        {" cat", false},
        {"ca\tt", false},
        {"caf\xc3\xa9", false},
        {"\xff\xfe", false},
        {"[a", false},
        {"a`", false},
        // The only q tile is "Qu": a q without its u makes no playable word.
        {"qi", false},
        {"QAT", false},
        {"faqir", false},
        {"iraq", false},
        {"qeen", false},
        {"qUEEN", true},
        {"queen", true},
        {"quq", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsAcceptableWord(c.word), c.acceptable) << '"' << c.word << '"';
    // A null word is refused.
    EXPECT_FALSE(IsAcceptableWord(nullptr));
}

int Sign(int value)
{
    // Reduces any comparison result to -1, 0 or 1, so the checks do not depend on its size.
    return (value > 0) - (value < 0);
}

TEST(CompareNoCase, LowersThenComparesUnsignedWithPrefixFirst)
{
    struct Case
    {
        const char* left;
        const char* right;
        int sign;
    };
    const Case cases[] = {
        {"ab", "ABC", -1},   {"ABC", "abd", -1}, {"ab", "ab", 0},
        {"apple", "APPLE", 0}, {"abd", "ab", 1},  {"", "", 0},
        {"", "a", -1},
        // Lowered first: '[' lies between the upper- and the lower-case letters.
        {"[", "A", -1},
        // Unsigned: a byte above 127 sorts after every letter.
        {"az", "a\x80", -1},
    };
    for (const Case& c : cases) {
        // Each pair is checked both ways, so the order must be antisymmetric. The shorter of a
        // prefix pair, and the empty string, sort first.
        EXPECT_EQ(Sign(CompareNoCase(c.left, c.right)), c.sign) << c.left << " vs " << c.right;
        EXPECT_EQ(Sign(CompareNoCase(c.right, c.left)), -c.sign) << c.right << " vs " << c.left;
    }
}

}  // namespace
