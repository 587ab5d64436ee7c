#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "common/LargeMemory.h"
#include "board/BoardCombination.h"
#include "solver/BoardSnapshot.h"
#include "solver/LeaveValues.h"
#include "solver/LinePattern.h"

class CDictionary;
class CQwertyBoard;
class CWordIndex;
class LowestSlotTree;
class PatternGrid;

// Reference: the word list walked word by word, as specified. Fast: the same results from an
// index of the word list, built on the first solve after the list changes.
enum class SearchEngine { Reference, Fast };

// What the window supplies to a running search.
struct SearchCallbacks
{
    std::function<void()> progress;      // once per 1/50 of the word list
    // Reference engine: before each word. Fast engine: once per 1/100 of the list walked, and
    // before each word of a list under 100 words. May re-enter the program.
    std::function<void()> pumpMessages;
};

// The best 2000 moves of the last solve, and the search that finds them. Moves are ranked by
// their totals, or by equity: the total plus the value of what the move leaves on the rack.
class CBoardCombinationBag
{
public:
    static constexpr int kCapacity = 2000;
    static constexpr int kMaxRack = 8;

    CBoardCombinationBag();
    virtual ~CBoardCombinationBag();
    // The records fill hundreds of pages, all written at construction: mapped in one go.
    static void* operator new(std::size_t bytes)
    {
        if (void* block = AllocateLarge(bytes))
            return block;
        throw std::bad_alloc();
    }
    static void operator delete(void* block, std::size_t bytes) noexcept { FreeLarge(block, bytes); }
    CBoardCombinationBag(const CBoardCombinationBag&) = delete;
    CBoardCombinationBag& operator=(const CBoardCombinationBag&) = delete;

    // False (nothing changed) while a search runs.
    bool Reset();
    void Add(const CBoardCombination& record);

    std::unique_ptr<CLinePattern> BuildLinePattern(const BoardSnapshot& snapshot, int row, int col, int length,
                                                   int vertical) const;
    static std::unique_ptr<CSubWord> BuildCrossWord(const BoardSnapshot& snapshot, int row, int col, int vertical);

    // Fills the collection; the caller has reset it. A call made while a search runs (from a
    // pumped event) is refused and returns false.
    bool Search(const BoardSnapshot& snapshot, const char* rack, const SearchCallbacks& callbacks = {});
    bool IsSearching() const { return m_bSearching; }

    void SetSearchEngine(SearchEngine engine) { m_eEngine = engine; }
    // Builds the fast engine's index of m_pDictionary now (e.g. right after the list loads)
    // instead of on the next solve. False while a search runs or without a word list.
    bool PrepareIndex();
    // Hands in an index made elsewhere (e.g. taken from the cache with the word list); used
    // while it matches m_pDictionary, else rebuilt as usual. False while a search runs.
    bool SetIndex(std::unique_ptr<CWordIndex> index);
    // Ranks by equity from now on with these values (they must outlive the collection's
    // searches), in the given phase of the game; null ranks by total, as at first. False while
    // a search runs.
    bool SetLeaveRanking(const LeaveValues* values, LeaveValues::Phase phase = LeaveValues::kDrawing);
    bool RanksByEquity() const { return m_pLeaves != nullptr; }

    CDictionary* m_pDictionary = nullptr;
    CQwertyBoard* m_pBoard = nullptr;
    int m_nFound = 0;
    int m_nStored = 0;
    int m_nLowest = -1;
    std::array<CBoardCombination, kCapacity> m_aRecords;

private:
    struct SearchContext;
    struct CrossWords;
    // With a tree, a full collection finds its next lowest slot through it instead of a scan.
    void Add(const CBoardCombination& record, LowestSlotTree* lowest);
    // The slot Add would write a record of this equity to (the next free one, else the lowest
    // when the equity beats it), or -1 when it would only count it.
    int SlotFor(int equity) const { return m_nStored < kCapacity ? m_nStored : Keeps(equity) ? m_nLowest : -1; }
    // What Add does after writing a record to that slot, but the count: the stored records and
    // the lowest slot brought up to date.
    void Settle(int slot, LowestSlotTree* lowest);
    void Fit(SearchContext& context, const CLinePattern& pattern, const char* word);
    void Fit(SearchContext& context, const CLinePattern& pattern, const CrossWords& crossWords, const char* word);
    struct Placement;
    // Fit's checks and scores: false when the word is no move on the line. The tiles and cells
    // are filled in unless onlyKept and the collection would only count the move.
    bool Place(const SearchContext& context, const CLinePattern& pattern, const CrossWords& crossWords,
               const char* word, bool onlyKept, Placement& move) const;
    void WriteRecord(const SearchContext& context, const CLinePattern& pattern, const CrossWords& crossWords,
                     const Placement& move, CBoardCombination& record) const;
    // The record Fit would add for a move it accepts, written in place.
    void WriteMove(const SearchContext& context, const CLinePattern& pattern, const CrossWords& crossWords,
                   const char* word, CBoardCombination& record) const;
    static void WriteSubwords(const CrossWords& crossWords, CBoardCombination& record);
    bool CrossWordHolds(const SearchContext& context, const CLinePattern& pattern, const CSubWord& crossWord,
                        char placed) const;
    // Whether Add would store a record of this equity rather than only count it.
    bool Keeps(int equity) const { return m_nStored < kCapacity || m_aRecords[m_nLowest].Equity() < equity; }
    void BuildPatternSet(BoardSnapshot& snapshot, bool emptyBoard, int length, int rackLength,
                         std::vector<std::unique_ptr<CLinePattern>>& patterns) const;
    void SearchReference(SearchContext& context, BoardSnapshot& snapshot, const SearchCallbacks& callbacks);
    void SearchFast(SearchContext& context, BoardSnapshot& snapshot, const SearchCallbacks& callbacks);
    bool BuildIndexIfStale();

    bool m_bSearching = false;
    SearchEngine m_eEngine = SearchEngine::Fast;
    const LeaveValues* m_pLeaves = nullptr;
    LeaveValues::Phase m_eLeavePhase = LeaveValues::kDrawing;
    std::unique_ptr<CWordIndex> m_pIndex;
    // The fast search's work lists, kept from one solve to the next so that a heavy solve does
    // not pay for fresh memory every time.
    struct FastBuffers;
    std::unique_ptr<FastBuffers> m_pFastBuffers;
    struct KeptMove;
    static void KeepLines(const PatternGrid& grid, std::vector<int>& keptNow, std::vector<KeptMove>& kept,
                          FastBuffers& buffers);
};
