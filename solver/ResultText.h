#pragma once

#include <cstddef>
#include <string>
#include <vector>

class CBoardCombination;

// Texts and filters of the results list, shared by the window and the command-line solver.

// Writes text, then " (" + its upper-case letters (those played with a blank) + ")" when it
// has any. Bounded by outSize; returns the length written.
std::size_t FormatWithBlankMarks(const char* text, char* out, std::size_t outSize);

// The "Word" column: the word with its blank marks, "q" unfolded to "qu".
std::string DisplayWord(const CBoardCombination& record);
// The "Subword" column: the cross words lower-cased, "q" unfolded to "qu".
std::string DisplaySubwords(const char* subwords);

// Items of the cell filter and the length filter, in their order in the window.
enum CellFilter { kStartInCell = 0, kEndInCell = 1, kUseCell = 2, kAllCells = 3 };
constexpr int kAllLengths = 8;      // length filter index of "All words"
constexpr int kNineAndLonger = 7;   // "9 letters words and longer"

// Cell counted from 0. An index of -1 (nothing selected) passes nothing.
bool PassesCellFilter(const CBoardCombination& record, int cellFilter, int selectedRow, int selectedCol);
bool PassesLengthFilter(const CBoardCombination& record, int lengthFilter);

// "Found N words in S.mmm seconds".
std::string FoundStatusText(int found, long long elapsedMs);

class CBoardCombinationBag;
// Slots of the held records that pass both filters, in slot order.
std::vector<int> ListedSlots(const CBoardCombinationBag& bag, int cellFilter, int lengthFilter, int selectedRow,
                             int selectedCol);
// The same, highest total first (highest equity when the collection ranks by it) and equal ones
// in slot order, as the window's list shows them after a solve.
std::vector<int> ListedSlotsByScore(const CBoardCombinationBag& bag, int cellFilter, int lengthFilter, int selectedRow,
                                    int selectedCol);
