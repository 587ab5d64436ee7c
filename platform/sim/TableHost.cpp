#include "platform/sim/TableHost.h"

#include "common/AtomicFile.h"
#include "table/PixelFont.h"
#include "table/QwertyTable.h"
#include "table/TableLayout.h"

namespace tl = table_layout;

namespace {

constexpr Rgb kPromptGround{200, 204, 212};
constexpr Rgb kPromptInk{20, 20, 30};
constexpr Rgb kWhite{255, 255, 255};
constexpr int kButtonLeft = 70, kButtonTop = 52, kButtonWidth = 80, kButtonHeight = 24;

}  // namespace

CTableHost::CTableHost(CQwertyTable& table, int opponentDelayMs)
    : m_table(table), m_nOpponentDelayMs(opponentDelayMs < 0 ? 0 : opponentDelayMs)
{
}

void CTableHost::LeftPress(ImagePoint client)
{
    m_table.LeftPress(client);
}

void CTableHost::MoveTo(ImagePoint client)
{
    m_table.MoveTo(client);
}

void CTableHost::LeftRelease(ImagePoint client)
{
    m_table.LeftRelease(client);
}

void CTableHost::RightPress(ImagePoint client)
{
    m_table.RightClick(client);
}

bool CTableHost::Tick(std::int64_t nowMs)
{
    bool changed = false;
    while (m_table.State().phase == TablePhase::Playing && m_table.State().turn != 0) {
        if (m_nOpponentSince < 0)
            m_nOpponentSince = nowMs;
        if (nowMs - m_nOpponentSince < m_nOpponentDelayMs)
            break;
        m_table.PlayOpponentTurn();
        m_nOpponentSince = m_nOpponentDelayMs == 0 ? -1 : nowMs;
        changed = true;
    }
    if (m_table.State().phase != TablePhase::Playing || m_table.State().turn == 0)
        m_nOpponentSince = -1;
    return changed;
}

CTableHost::PromptWindow CTableHost::ShownPrompt() const
{
    switch (m_table.State().phase) {
    case TablePhase::PlayAgainPrompt:
        return PromptWindow::PlayAgain;
    case TablePhase::StartPrompt:
        return PromptWindow::WaitingForPlayers;
    case TablePhase::Playing:
        break;
    }
    return PromptWindow::None;
}

void CTableHost::DrawPrompt(PromptWindow prompt, CxImage& client)
{
    client.Create(kPromptWidth, kPromptHeight, 24);
    FillRect(client, 0, 0, kPromptWidth, kPromptHeight, kPromptGround);
    const char* question = prompt == PromptWindow::PlayAgain ? "PLAY AGAIN?" : "WAITING FOR PLAYERS";
    pixel_font::DrawTextCentred(client, kPromptWidth / 2, 24, question, kPromptInk);
    FillRect(client, kButtonLeft, kButtonTop, kButtonWidth, kButtonHeight, kWhite);
    pixel_font::DrawTextCentred(client, kButtonLeft + kButtonWidth / 2, kButtonTop + kButtonHeight / 2,
                                prompt == PromptWindow::PlayAgain ? "YES" : "START", kPromptInk);
}

void CTableHost::PromptClick(PromptWindow prompt, ImagePoint client)
{
    if (prompt == PromptWindow::None || prompt != ShownPrompt())
        return;
    CxImage picture;
    DrawPrompt(prompt, picture);
    if (!(PixelAt(picture, client.x, client.y) == kWhite))
        return;
    const tl::PromptGeometry& inGame = prompt == PromptWindow::PlayAgain ? tl::kPromptPlayAgain : tl::kPromptStart;
    m_table.LeftClick(tl::Client(inGame.click));
}

bool CTableHost::SaveState()
{
    if (m_strStatePath.empty())
        return true;
    std::string state = m_table.StateJson(m_dScale) + "\n";
    if (state == m_strSavedState)
        return true;
    if (!WriteFileAtomically(m_strStatePath, state))
        return false;
    m_strSavedState = std::move(state);
    return true;
}
