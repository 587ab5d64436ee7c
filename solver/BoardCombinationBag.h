#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "solver/BoardCombination.h"
#include "solver/BoardSnapshot.h"
#include "solver/LinePattern.h"

class CDictionary;
class CQwertyBoard;

// What the window supplies to a running search.
struct SearchCallbacks
{
    std::function<void()> progress;      // once per 1/50 of the word list
    std::function<void()> pumpMessages;  // before each word; may re-enter the program
};

// The best 2000 moves of the last solve, and the search that finds them.
class CBoardCombinationBag
{
public:
    static constexpr int kCapacity = 2000;
    static constexpr int kMaxRack = 8;

    CBoardCombinationBag();
    virtual ~CBoardCombinationBag() = default;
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

    CDictionary* m_pDictionary = nullptr;
    CQwertyBoard* m_pBoard = nullptr;
    int m_nFound = 0;
    int m_nStored = 0;
    int m_nLowest = -1;
    std::array<CBoardCombination, kCapacity> m_aRecords;

private:
    struct SearchContext;
    void Fit(SearchContext& context, const CLinePattern& pattern, const char* word);
    void BuildPatternSet(BoardSnapshot& snapshot, bool emptyBoard, int length, int rackLength,
                         std::vector<std::unique_ptr<CLinePattern>>& patterns) const;

    bool m_bSearching = false;
};
