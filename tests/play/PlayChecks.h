#pragma once

#include <algorithm>
#include <cctype>
#include <cstring>

#include "board/BoardCombination.h"
#include "platform/Desktop.h"
#include "table/QwertyTable.h"

// What a test asks of a result and of the table it was played on.
namespace play_checks {

// Where the tests put the table and the program's window on the simulated desktop: the window
// below the table, clear of its board.
inline constexpr ImagePoint kTableAt{300, 40};
inline constexpr DesktopRect kDialogClient{0, 620, 500, 1000};

inline int NewTiles(const CBoardCombination& record)
{
    return static_cast<int>(std::count(record.m_szLine, record.m_szLine + std::strlen(record.m_szLine), ' '));
}

inline bool HasBlank(const CBoardCombination& record)
{
    return std::any_of(record.m_szWord, record.m_szWord + std::strlen(record.m_szWord),
                       [](char ch) { return std::isupper(static_cast<unsigned char>(ch)) != 0; });
}

inline bool ThroughBoardLetter(const CBoardCombination& record)
{
    return std::strspn(record.m_szLine, " ") < std::strlen(record.m_szLine) && NewTiles(record) >= 2;
}

inline bool PlainWord(const CBoardCombination& record)
{
    return !HasBlank(record) && NewTiles(record) >= 2;
}

// The table shows the record's letters on its cells.
inline bool TableShowsWord(const CQwertyTable& table, const CBoardCombination& record)
{
    const TableState& state = table.State();
    for (int p = 0; record.m_szWord[p] != '\0'; ++p) {
        const int row = record.m_nRow + (record.m_bVertical ? p : 0);
        const int col = record.m_nCol + (record.m_bVertical ? 0 : p);
        const char want = static_cast<char>(std::tolower(static_cast<unsigned char>(record.m_szWord[p])));
        if (row >= 15 || col >= 15 || state.letter[static_cast<std::size_t>(15 * row + col)] != want)
            return false;
    }
    return true;
}

// The user's rack on the table, in slot order.
inline std::string TableRack(const CQwertyTable& table)
{
    const auto& rack = table.State().players[0].rack;
    return std::string(rack.begin(), rack.end());
}

}  // namespace play_checks
