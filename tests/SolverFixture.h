/*
 * Wires a dictionary, a board and a result bag together so solver tests can fill a word list, lay
 * board tiles and run a search. The bag holds raw pointers to the other two members, so a fixture
 * must outlive every search it runs. Tests call Place, then Solve, then read the results through
 * Record.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "board/QwertyBoard.h"
#include "dictionary/Dictionary.h"
#include "solver/BoardCombinationBag.h"

// A word list, a board and a collection wired together as the main window wires them.
struct SolverFixture
{
    // The path names no file; the words come from SetWords through LoadFromText.
    std::unique_ptr<CDictionary> dictionary = std::make_unique<CDictionary>("/nonexistent/dictionary.dat");
    std::unique_ptr<CQwertyBoard> board = std::make_unique<CQwertyBoard>();
    std::unique_ptr<CBoardCombinationBag> bag = std::make_unique<CBoardCombinationBag>();

    explicit SolverFixture(const std::vector<std::string>& words = {})
    {
        // The word list is loaded before the bag is pointed at the dictionary.
        SetWords(words);
        bag->m_pDictionary = dictionary.get();
        bag->m_pBoard = board.get();
    }

    void SetWords(const std::vector<std::string>& words)
    {
        std::string text;
        for (const auto& word : words)
            text += word + "\n";
        dictionary->LoadFromText(text);
        // Every load is followed by SortBuckets, as TableRules does after its own loads.
        dictionary->SortBuckets();
    }

    // Lays a word of board tiles, e.g. Place(14, 0, false, "cat", TileColour::Blue).
    void Place(int row, int col, bool vertical, const std::string& word, TileColour colour = TileColour::Blue)
    {
        // Writes letters and colours only, without a bounds check; bonus marks stay as they were.
        // Place(14, 0, false, "cat") fills row 14, columns 0 to 2.
        for (std::size_t i = 0; i < word.size(); ++i) {
            const int r = row + (vertical ? static_cast<int>(i) : 0);
            const int c = col + (vertical ? 0 : static_cast<int>(i));
            board->m_aLetter[CQwertyBoard::CellIndex(r, c)] = word[i];
            board->m_aColour[CQwertyBoard::CellIndex(r, c)] = colour;
        }
    }

    BoardSnapshot Snapshot() const { return BoardSnapshot::FromBoard(*board); }

    // Reset comes before each search, and the snapshot is taken from the board as it stands at the
    // call.
    void Solve(const char* rack, const SearchCallbacks& callbacks = {})
    {
        bag->Reset();
        bag->Search(Snapshot(), rack, callbacks);
    }

    // Valid slots are below m_nStored; the index is not checked.
    const CBoardCombination& Record(int slot) const { return bag->m_aRecords[static_cast<std::size_t>(slot)]; }
};
