#pragma once

#include <memory>
#include <string>

#include "board/QwertyBoard.h"
#include "dictionary/Dictionary.h"
#include "solver/BoardCombinationBag.h"

// A word list loaded, and a move search wired to it and to a board of its own: where the
// command-line tools and the benchmarks start from.
struct SearchSetup
{
    std::unique_ptr<CDictionary> words;
    std::unique_ptr<CQwertyBoard> board;
    std::unique_ptr<CBoardCombinationBag> results;
};

// Loads the list at path (empty: the shipped list, found as the programs find it) through the
// cache folder (empty: no cache), then wires a new board and result collection to it with the
// list's index. False, with the reason, when the list cannot be read. Lines of the list that
// were skipped are counted in words->SkippedLines().
bool SetUpSearch(const std::string& path, const std::string& cacheFolder, SearchSetup& setup, std::string& error);

// A result collection over the words and a board held elsewhere (the records point into it);
// the fast engine's index is built on first use.
std::unique_ptr<CBoardCombinationBag> SearchOver(CDictionary& words, CQwertyBoard& board);
