// Any byte string loads without harm, leaves a board within its ranges, and the text saved
// from it reads back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "board/BoardFile.h"
#include "board/QwertyBoard.h"

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

void CheckRanges(const CQwertyBoard& board)
{
    Check(TileColourOfNumber(ColourNumber(board.m_nPlayerColour)).has_value());
    for (int index = 0; index < CQwertyBoard::kCells; ++index) {
        Check(TileColourOfNumber(ColourNumber(board.m_aColour[index])).has_value());
        Check(board.m_aBonus[index] == 0 || board.m_aBonus[index] == 1);
        Check(board.m_aLetter[index] >= 0 && board.m_aLetter[index] <= 255);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    CQwertyBoard board;
    board.Clear();
    const BoardFileReport report = LoadBoardText(board, input);
    CheckRanges(board);
    Check(report.linesSkipped >= 0 && report.linesSkipped <= report.linesRead);

    const std::string text1 = BoardFileText(board);

    // The player's colour is recorded only through the start cell: when that cell has no
    // line, a load keeps the colour in force before it. So the second board starts with the
    // first board's player colour, as the same user reloading the file would have.
    CQwertyBoard again;
    again.m_nPlayerColour = board.m_nPlayerColour;
    again.Clear();
    const BoardFileReport reread = LoadBoardText(again, text1);
    Check(reread.linesSkipped == 0);
    CheckRanges(again);
    Check(again.m_nPlayerColour == board.m_nPlayerColour);
    Check(BoardFileText(again) == text1);
    return 0;
}
