/*
 * Finds every move a rack can make on the board. Search copies the rack and board into a
 * SearchContext (tile counts, the letter pool for the pre-test, blanks, the longest length to try)
 * and holds the search flag and the word list's lock through a SearchScope. It then hands off to
 * the fast engine when the index matches the word list exactly, or else to the reference walk. The
 * reference walk goes from the longest length down, builds that length's line patterns, pre-tests
 * each word of the bucket and calls Fit for each pattern. Fit calls Place to check and score a
 * move, then WriteRecord for moves the collection keeps, while WalkCounter paces the progress and
 * message callbacks.
 */
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

#include "board/QwertyBoard.h"
#include "dictionary/Dictionary.h"
#include "dictionary/WordForms.h"
#include "solver/BoardCombinationBag.h"
#include "solver/GameRules.h"
#include "solver/PatternGrid.h"
#include "solver/ResultText.h"
#include "solver/SearchContext.h"
#include "solver/WordIndex.h"

// The word-driven search: every word of each length is pre-tested against the letters on the
// board and the rack, then fitted to every line pattern of that length.

using search_detail::SearchScope;
using search_detail::WalkCounter;

namespace {

// The board's side; a cell's index is kSize * row + col, as Place and CrossWordHolds work it out.
constexpr int kSize = CQwertyBoard::kSize;

// The quick test: can the pool of board and rack letters spell the word with the blanks
// making up the rest?
bool PassesPreTest(const char* pool, int poolLength, const char* word, int length, int blanks)
{
    // The letters that must come from the pool; the blanks stand for the rest. For example, a
    // 5-letter word with 2 blanks needs 3 pool matches.
    const int need = length - blanks;
    char copy[kSize * kSize + CBoardCombinationBag::kMaxRack];
    // Works on a copy so the context's pool is left whole for the next word; each matched letter
    // is overwritten with a space so it is used only once.
    std::memcpy(copy, pool, static_cast<std::size_t>(poolLength));
    int matches = 0;
    // Stops as soon as enough letters matched. A word letter the pool lacks is simply skipped,
    // since a blank can cover it: pool "cat", word "cats", 1 blank gives need 3, matched by c, a
    // and t.
    for (int i = 0; i < length && matches < need; ++i) {
        if (void* found = std::memchr(copy, word[i], static_cast<std::size_t>(poolLength))) {
            *static_cast<char*>(found) = ' ';
            ++matches;
        }
    }
    // Every letter of a real move is a board letter, a rack tile or a blank, so a word that fails
    // here cannot fit anywhere. A pass only permits Fit, because it ignores where the board
    // letters lie.
    return matches >= need;
}

}  // namespace

// Appends to patterns without clearing them; SearchReference clears the vector after each length.
void CBoardCombinationBag::BuildPatternSet(BoardSnapshot& snapshot, bool emptyBoard, int length, int rackLength,
                                           std::vector<std::unique_ptr<CLinePattern>>& patterns) const
{
    if (emptyBoard) {
        // Both lines through the start cell: along row 14, and up column 0.
        for (int vertical = 0; vertical < 2; ++vertical) {
            auto pattern = std::make_unique<CLinePattern>();
            FillStartPattern(length, vertical, *pattern);
            patterns.push_back(std::move(pattern));
        }
        return;
    }
    // Runs on the snapshot before any line pattern is built from it, which is why the snapshot is
    // taken by non-const reference.
    ComputeJoined(snapshot);
    for (int row = 0; row < kSize; ++row)
        for (int col = 0; col < kSize; ++col)
            for (int vertical = 0; vertical < 2; ++vertical) {
                // The line runs down from the row when vertical and along from the column
                // otherwise, and must end on the board: a start of kSize - 2 only takes lengths up
                // to 2.
                if ((vertical ? row : col) + length > kSize)
                    continue;
                auto pattern = BuildLinePattern(snapshot, row, col, length, vertical);
                // BuildLinePattern may give no pattern for a start cell. A line with more empty
                // cells than rack tiles can never be filled, so it is dropped here rather than
                // tried for every word.
                if (pattern && pattern->m_nEmptyCount <= rackLength)
                    patterns.push_back(std::move(pattern));
            }
}

// Progress every word count / 50 words: a list under 50 words gives 0, which Step takes as no
// progress callbacks at all. A pump period below 1 is raised to 1.
search_detail::WalkCounter::WalkCounter(const CDictionary& dictionary, const SearchCallbacks& callbacks, int pumpEvery)
    : m_callbacks(callbacks), m_nProgressEvery(dictionary.m_nWordCount / 50), m_nPumpEvery(pumpEvery < 1 ? 1 : pumpEvery)
{
}

void search_detail::WalkCounter::Step(int words)
{
    // One step of several words can cross several periods: the loop fires once for each one and
    // keeps the remainder. With a period of 4, a counter of 3 and Step(6), the counter reaches 9,
    // two pumps fire and 1 is left.
    for (m_nPumpCounter += words; m_nPumpCounter >= m_nPumpEvery; m_nPumpCounter -= m_nPumpEvery)
        if (m_callbacks.pumpMessages)
            m_callbacks.pumpMessages();
    if (m_nProgressEvery <= 0)
        return;
    for (m_nProgressCounter += words; m_nProgressCounter >= m_nProgressEvery; m_nProgressCounter -= m_nProgressEvery)
        if (m_callbacks.progress)
            m_callbacks.progress();
}

// The smaller of the words left before the next pump and before the next progress call, or only
// the pump's when progress is off.
int search_detail::WalkCounter::UntilDue() const
{
    const int pump = m_nPumpEvery - m_nPumpCounter;
    return m_nProgressEvery <= 0 ? pump : std::min(pump, m_nProgressEvery - m_nProgressCounter);
}

// Refused while a search runs or when the dictionary, board or rack is missing. It returns true
// also when nothing could be searched.
bool CBoardCombinationBag::Search(const BoardSnapshot& boardSnapshot, const char* rack, const SearchCallbacks& callbacks)
{
    if (m_bSearching || !m_pDictionary || !m_pBoard || !rack)
        return false;
    SearchScope scope(m_bSearching, *m_pDictionary);

    SearchContext context;
    context.dictionary = m_pDictionary;
    context.work.Clear();
    // A copy, because pattern building writes to the snapshot it is given.
    BoardSnapshot snapshot = boardSnapshot;
    // At most kMaxRack letters are read; the zeroed rack buffer has one byte more, so the copy
    // stays terminated.
    context.rackLength = static_cast<int>(strnlen(rack, kMaxRack));
    std::memcpy(context.rack, rack, static_cast<std::size_t>(context.rackLength));
    context.emptyBoard = snapshot.letters[CQwertyBoard::kStartCell] == ' ';

    // Every board cell goes into the pool, empty ones as spaces. On an empty board the pool holds
    // rack letters only.
    if (!context.emptyBoard)
        for (int ch : snapshot.letters)
            context.pool[context.poolLength++] = static_cast<char>(ch);
    // tiles counts every rack byte, blanks included; blanks are counted apart and kept out of the
    // pool.
    for (int i = 0; i < context.rackLength; ++i) {
        ++context.tiles[static_cast<unsigned char>(context.rack[i])];
        if (context.rack[i] == '?')
            ++context.blanks;
        else
            context.pool[context.poolLength++] = context.rack[i];
    }

    context.longest = kSize;
    // On an empty board every letter comes from the rack, so no word can be longer than the rack;
    // a rack of fewer than 2 tiles ends the search with nothing found.
    if (context.emptyBoard) {
        if (context.rackLength < 2)
            return true;
        context.longest = context.rackLength;
    }

    // Built from this rack only when a leave table is set; the optional keeps it alive for the
    // whole search, which context.leaves points into.
    std::optional<RackLeaves> leaves;
    if (m_pLeaves) {
        leaves.emplace(std::string_view(context.rack, static_cast<std::size_t>(context.rackLength)), *m_pLeaves,
                       m_eLeavePhase);
        context.leaves = &*leaves;
    }

    // The index answers for the word list only when it matches it exactly; otherwise the
    // reference walk gives the same results, only slower.
    if (m_eEngine == SearchEngine::Fast && BuildIndexIfStale() && m_pIndex->IsExact())
        SearchFast(context, snapshot, callbacks);
    else
        SearchReference(context, snapshot, callbacks);
    return true;
}

// Refused during a search; the values and phase are read when the next search starts.
bool CBoardCombinationBag::SetLeaveRanking(const LeaveValues* values, LeaveValues::Phase phase)
{
    if (m_bSearching)
        return false;
    m_pLeaves = values;
    m_eLeavePhase = phase;
    return true;
}

// Builds or refreshes the index ahead of a search; false during a search or without a dictionary.
bool CBoardCombinationBag::PrepareIndex()
{
    if (m_bSearching || !m_pDictionary)
        return false;
    return BuildIndexIfStale();
}

// Replaces the index, for instance with one loaded elsewhere; a null index is remade by
// BuildIndexIfStale on the next fast search.
bool CBoardCombinationBag::SetIndex(std::unique_ptr<CWordIndex> index)
{
    if (m_bSearching)
        return false;
    m_pIndex = std::move(index);
    return true;
}

// Makes an index if there is none and rebuilds it when IsBuiltFrom says it no longer matches this
// dictionary. True whenever there is a dictionary; whether the index is exact is for the caller to
// check.
bool CBoardCombinationBag::BuildIndexIfStale()
{
    if (!m_pDictionary)
        return false;
    if (!m_pIndex)
        m_pIndex = std::make_unique<CWordIndex>();
    if (!m_pIndex->IsBuiltFrom(*m_pDictionary))
        m_pIndex->Build(*m_pDictionary);
    return true;
}

void CBoardCombinationBag::SearchReference(SearchContext& context, BoardSnapshot& snapshot,
                                           const SearchCallbacks& callbacks)
{
    // A pump period of 1: window messages are pumped after every word walked.
    WalkCounter walk(*m_pDictionary, callbacks, 1);
    std::vector<std::unique_ptr<CLinePattern>> patterns;
    for (int length = context.longest; length >= CDictionary::kMinLength; --length) {
        BuildPatternSet(snapshot, context.emptyBoard, length, context.rackLength, patterns);
        const WordBucket& bucket = m_pDictionary->Bucket(length);
        for (int i = 0; i < bucket.count; ++i) {
            const char* word = bucket.items[static_cast<std::size_t>(i)];
            // Counted before the pre-test, so progress follows the words walked, not the words
            // that pass.
            walk.Step(1);
            if (!PassesPreTest(context.pool, context.poolLength, word, length, context.blanks))
                continue;
            for (const auto& pattern : patterns)
                Fit(context, *pattern, word);
        }
        patterns.clear();
    }
}

// The plain entry: the pattern's own cross words, held through owned pointers.
void CBoardCombinationBag::Fit(SearchContext& context, const CLinePattern& pattern, const char* word)
{
    Fit(context, pattern, CrossWords{pattern.m_crossWords.data(), nullptr, pattern.m_crossWords.size()}, word);
}

// Always inline, at every optimisation level: the reference calls it for every word and line,
// and most calls end at the first board letter.
[[gnu::always_inline]] inline bool CBoardCombinationBag::Place(const SearchContext& context, const CLinePattern& pattern,
                                        const CrossWords& crossWords, const char* word, bool onlyKept,
                                        Placement& move) const
{
    // The score starts from the pattern's bonus. Fixed positions end at a negative entry; the
    // first board letter that differs from the word, compared lower-cased, rejects the move, and
    // each matching board letter adds its value.
    int score = pattern.m_nBonus;
    int fixedCount = 0;
    for (const int* f = pattern.m_aFixedPos; *f >= 0; ++f, ++fixedCount) {
        if (AsciiLower(pattern.m_szText[*f]) != word[*f])
            return false;
        score += LetterValue(pattern.m_szText[*f]);
    }

    // A fresh copy of the rack counts for each try, so one word's tiles never reduce the next's.
    std::array<std::uint8_t, 256> tiles = context.tiles;
    char played[sizeof pattern.m_szText];
    std::memcpy(played, pattern.m_szText, sizeof played);
    char placed[CBoardCombination::kMaxPlaced];
    int cells[CBoardCombination::kMaxPlaced];
    int placedCount = 0;
    // Empty positions also end at a negative entry. A line that needs more tiles than a record can
    // hold is rejected.
    for (const int* e = pattern.m_aEmptyPos; *e >= 0; ++e) {
        if (placedCount >= CBoardCombination::kMaxPlaced)
            return false;
        const int row = pattern.m_bVertical ? pattern.m_nRow + *e : pattern.m_nRow;
        const int col = pattern.m_bVertical ? pattern.m_nCol : pattern.m_nCol + *e;
        const int cell = kSize * row + col;
        char ch = word[*e];
        // The letter's own tile while one is left, else a blank. A tile taken leaves a space
        // where it was, which a space in the word could take again.
        std::uint8_t* left = &tiles[static_cast<unsigned char>(ch)];
        // No own tile left: a blank is used and the letter goes upper-case, which is how the
        // record and the blank marks tell it was played with a blank. With no blank either, the
        // move fails.
        if (*left == 0) {
            left = &tiles['?'];
            if (*left == 0)
                return false;
            ch = AsciiUpper(ch);
        }
        --*left;
        ++tiles[' '];
        placed[placedCount] = ch;
        cells[placedCount++] = cell;
        played[*e] = ch;
        score += LetterValue(ch);
        // Only tiles placed on a bonus cell earn the bonus points; board letters already there
        // earn none.
        if (m_pBoard->m_aBonus[static_cast<std::size_t>(cell)])
            score += kBonusSquarePoints;
    }
    // Every cell of the line is a board letter or a placed one, so the word is that long, unless
    // a word of the list was shorter than its bucket says.
    const bool whole = std::none_of(placed, placed + placedCount, [](char ch) { return ch == '\0'; });
    // The length bonus goes by the word's length, taken from the played line when a placed letter
    // was a terminator.
    score += LengthBonus(whole ? fixedCount + placedCount : static_cast<int>(strnlen(played, sizeof played)));

    int subScore = 0;
    // Cross words are checked only on a non-empty board. Any that fails rejects the move; each one
    // that holds adds the placed letter's value and the cross word's own value to subScore.
    if (!context.emptyBoard)
        for (std::size_t w = 0; w < crossWords.count; ++w) {
            const CSubWord& crossWord = crossWords[w];
            const char letter = played[crossWord.m_nLinePos];
            if (!CrossWordHolds(context, pattern, crossWord, letter))
                return false;
            subScore += LetterValue(letter) + crossWord.m_nValue;
        }
    move.score = score;
    move.subScore = subScore;
    // The leave is valued for the tiles left after those placed; 0 when ranking by score.
    move.leave = context.leaves ? context.leaves->AfterPlaced(placed, placedCount) : 0;
    // With onlyKept false the move counts as kept whatever its total; otherwise Keeps decides on
    // score, subScore and leave together.
    move.kept = !onlyKept || Keeps(score + subScore + move.leave);
    // The rest only for a record: most calls end before.
    if (move.kept) {
        std::memcpy(move.played, played, sizeof move.played);
        std::memcpy(move.placed, placed, sizeof move.placed);
        std::memcpy(move.cells, cells, sizeof move.cells);
        move.placedCount = placedCount;
    }
    return true;
}

void CBoardCombinationBag::Fit(SearchContext& context, const CLinePattern& pattern, const CrossWords& crossWords,
                               const char* word)
{
    // The move is scored and checked first; most moves of a heavy solve are only counted, and
    // their record is never written.
    Placement move;
    if (!Place(context, pattern, crossWords, word, true, move))
        return;
    // A move the collection would not keep only increments m_nFound; no record is written for it.
    if (!move.kept) {
        ++m_nFound;
        return;
    }
    // context.work is a scratch record reused for every kept move; context.lowest is null unless
    // the fast search set it.
    WriteRecord(context, pattern, crossWords, move, context.work);
    Add(context.work, context.lowest);
}

// Writes the move whatever its total; the record is left untouched when Place rejects it.
void CBoardCombinationBag::WriteMove(const SearchContext& context, const CLinePattern& pattern,
                                     const CrossWords& crossWords, const char* word, CBoardCombination& record) const
{
    Placement move;
    if (Place(context, pattern, crossWords, word, false, move))
        WriteRecord(context, pattern, crossWords, move, record);
}

void CBoardCombinationBag::WriteRecord(const SearchContext& context, const CLinePattern& pattern,
                                       const CrossWords& crossWords, const Placement& move,
                                       CBoardCombination& record) const
{
    // Cleared first, so no field of an earlier move survives. The cell pointers point into the
    // board's letter array, so a record stays tied to that board.
    record.Clear();
    std::memcpy(record.m_szLine, pattern.m_szText, sizeof record.m_szLine);
    std::memcpy(record.m_szWord, move.played, sizeof record.m_szWord);
    for (int i = 0; i < move.placedCount; ++i) {
        record.m_apCell[i] = &m_pBoard->m_aLetter[static_cast<std::size_t>(move.cells[i])];
        record.m_szPlaced[i] = move.placed[i];
    }
    record.m_nPlaced = static_cast<std::uint16_t>(move.placedCount);
    record.m_szPlaced[move.placedCount] = '\0';
    record.m_nScore = move.score;
    record.m_nSubScore = move.subScore;
    record.m_nLeave = move.leave;
    record.m_pBoard = m_pBoard;
    record.m_bVertical = pattern.m_bVertical;
    record.m_nRow = pattern.m_nRow;
    record.m_nCol = pattern.m_nCol;
    // The subword text is left cleared on an empty board or when the line crosses no word.
    if (!context.emptyBoard && crossWords.count > 0)
        WriteSubwords(crossWords, record);
}

// Joins the cross words as "a + b", each with its blank marks, each write bounded by the space
// left. A cross word "Os" played with a blank O becomes "Os (O)", so "at" and "Os" give "at + Os
// (O)".
void CBoardCombinationBag::WriteSubwords(const CrossWords& crossWords, CBoardCombination& record)
{
    std::size_t subwordsLength = 0;
    for (std::size_t w = 0; w < crossWords.count; ++w) {
        const CSubWord& crossWord = crossWords[w];
        char text[sizeof crossWord.m_szText];
        std::memcpy(text, crossWord.m_szText, sizeof text);
        // The cross word's text is completed with the letter played at that point of the line, in
        // its played case.
        text[crossWord.m_nCrossPos] = record.m_szWord[crossWord.m_nLinePos];
        if (subwordsLength > 0)
            subwordsLength += FormatWithBlankMarks(" + ", record.m_szSubwords + subwordsLength,
                                                   sizeof record.m_szSubwords - subwordsLength);
        subwordsLength += FormatWithBlankMarks(text, record.m_szSubwords + subwordsLength,
                                               sizeof record.m_szSubwords - subwordsLength);
    }
}

bool CBoardCombinationBag::CrossWordHolds(const SearchContext& context, const CLinePattern& pattern,
                                          const CSubWord& crossWord, char placed) const
{
    // The fast path reads the letters that complete this cross word from a mask per cell and
    // direction; the cross word runs across the line, so a vertical line reads index 0. For the
    // letter 'c' the bit tested is 2.
    const char letter = AsciiLower(placed);
    if (context.crossLetters && letter >= 'a' && letter <= 'z') {
        const int row = pattern.m_bVertical ? pattern.m_nRow + crossWord.m_nLinePos : pattern.m_nRow;
        const int col = pattern.m_bVertical ? pattern.m_nCol : pattern.m_nCol + crossWord.m_nLinePos;
        const std::uint32_t letters = context.crossLetters[2 * (kSize * row + col) + (pattern.m_bVertical ? 0 : 1)];
        return (letters >> (letter - 'a')) & 1u;
    }
    // Otherwise, and for any non-letter, the cross word is built with the letter in it,
    // lower-cased whole and looked up in the word list.
    char lowered[sizeof crossWord.m_szText];
    std::memcpy(lowered, crossWord.m_szText, sizeof lowered);
    lowered[crossWord.m_nCrossPos] = placed;
    for (char& ch : lowered)
        ch = AsciiLower(ch);
    return context.dictionary->Contains(lowered);
}
