/*
 * Runs the board-file and clear commands. The results are dropped before the board is cleared or
 * reloaded, since their records point into the board. A save takes the previewed result off the
 * letter grid for the write and puts it back afterwards.
 */
#include "control/BoardFiles.h"

#include "board/BoardFile.h"
#include "board/QwertyBoard.h"
#include "common/RegularFile.h"
#include "control/ResultsController.h"

CBoardFiles::CBoardFiles(CQwertyBoard& board, CResultsController& results) : m_board(board), m_results(results) {}

void CBoardFiles::Clear()
{
    m_results.Drop();
    m_board.Clear();
}

BoardOpening CBoardFiles::Open(const std::string& path)
{
    BoardOpening opening;
    std::string text;
    if (!ReadRegularFile(path, text, opening.error))
        return opening;
    Clear();
    opening.opened = true;
    opening.linesSkipped = LoadBoardText(m_board, text).linesSkipped;
    return opening;
}

bool CBoardFiles::Save(const std::string& path)
{
    const CBoardCombination* previewed = m_board.m_nPreviewCount > 0 ? m_results.Selected() : nullptr;
    if (previewed)
        m_board.HidePreview(*previewed);
    const bool saved = SaveBoardFile(m_board, path);
    if (previewed)
        m_board.ShowPreview(*previewed);
    return saved;
}
