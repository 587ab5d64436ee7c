#pragma once

#include <cstdint>
#include <string>

#include "screen/CxImage.h"
#include "screen/ImagePixels.h"
#include "table/TableLayout.h"

class CQwertyTable;

// The table as a window shows it, whichever desktop it sits on: mouse input at client pixels,
// an opponent that answers after a delay, the prompt window that the state calls for, and the
// state file kept up to date.
class CTableHost
{
public:
    enum class PromptWindow
    {
        None,
        WaitingForPlayers,
        PlayAgain,
    };
    static constexpr int kPromptWidth = 220;
    static constexpr int kPromptHeight = 90;
    // Where a prompt window's client area sits over the table's, from the table client's
    // top-left corner: at the right, clear of the board, the in-game prompts' buttons, the
    // submit control, the turn indicator and the label, so that each can be clicked and read.
    static constexpr int kPromptLeft = table_layout::kClientWidth - kPromptWidth - 12;
    static constexpr int kPromptTop = 110;

    // table must outlive the host.
    CTableHost(CQwertyTable& table, int opponentDelayMs);

    CQwertyTable& Table() { return m_table; }

    void LeftPress(ImagePoint client);
    void MoveTo(ImagePoint client);
    void LeftRelease(ImagePoint client);
    void RightPress(ImagePoint client);
    // Plays the opponents' turns whose delay has passed. True when the table changed.
    bool Tick(std::int64_t nowMs);

    PromptWindow ShownPrompt() const;
    // The prompt window's picture: a pure white button on a grey ground.
    static void DrawPrompt(PromptWindow prompt, CxImage& client);
    // A left click at a client point of the prompt window; a white pixel answers the prompt.
    void PromptClick(PromptWindow prompt, ImagePoint client);

    // Every change is written to path, whole, through a rename. Empty: no file.
    void SetStateFile(const std::string& path) { m_strStatePath = path; }
    // The zoom the table is shown at, for the state file.
    void SetScale(double scale) { m_dScale = scale; }
    // False when the file could not be written.
    [[nodiscard]] bool SaveState();

private:
    CQwertyTable& m_table;
    int m_nOpponentDelayMs;
    std::int64_t m_nOpponentSince = -1;
    std::string m_strStatePath;
    double m_dScale = 1;
    std::string m_strSavedState;
};
