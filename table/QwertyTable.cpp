/*
 * Runs one game at a table where player 0 is the user and the other seats are played by the
 * program, all state kept in m_state. Mouse events move a rack tile through held, pending (with a
 * letter chooser for blanks) and submitted; Recheck re-scores the pending tiles after each change
 * so Submit only reads the stored result. Commit is the single path that lays a move, scores it,
 * deals new tiles and ends the game or passes the turn on. PlayUserTurnByInput and
 * TryRefusedPlacement drive the user's seat through the same pointer events a person would send.
 */
#include "table/QwertyTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "board/BoardFile.h"
#include "board/QwertyBoard.h"
#include "common/JsonWriter.h"
#include "table/TableDraw.h"
#include "table/TableGeometry.h"
#include "table/TableLayout.h"

namespace tl = table_layout;

namespace {

// Row width of the board, used to split a cell index into row and column.
constexpr int kSize = 15;
// Number of random draws for bonus squares; two draws can land on one cell, so there may be fewer
// bonus squares than this.
constexpr int kBonusSquares = 14;

// 100 tiles and 2 blanks, in a fixed order before the shuffle.
constexpr const char* kBagCounts = "a9b2c2d4e12f2g3h2i9j1k1l4m2n6o8p2q1r6s4t6u4v2w2x1y2z1?2";

// Each letter is followed by its decimal count, for example "e12" adds twelve 'e' tiles; a letter
// with no digits adds none.
std::vector<char> FullBag()
{
    std::vector<char> bag;
    for (const char* p = kBagCounts; *p;) {
        const char letter = *p++;
        int count = 0;
        while (*p >= '0' && *p <= '9')
            count = 10 * count + (*p++ - '0');
        bag.insert(bag.end(), static_cast<std::size_t>(count), letter);
    }
    return bag;
}

}  // namespace

// The player count is clamped, so 1 gives 2 and 5 gives 3.
CQwertyTable::CQwertyTable(CDictionary& words, unsigned seed, int playerCount)
    : m_words(words), m_random(seed), m_nPlayers(std::clamp(playerCount, 2, 3))
{
    NewGame();
}

void CQwertyTable::NewGame()
{
    // Only the accepted and refused counters carry over from the previous game.
    TableState fresh;
    fresh.letter.fill(' ');
    fresh.accepted = m_state.accepted;
    fresh.refused = m_state.refused;
    for (int i = 0; i < kBonusSquares; ++i)
        fresh.bonus[m_random() % kTableCells] = true;
    fresh.bag = FullBag();
    // Swaps each position with a random earlier or equal one, walking down from the end.
    for (std::size_t i = fresh.bag.size(); i > 1; --i)
        std::swap(fresh.bag[i - 1], fresh.bag[m_random() % i]);
    // Before the board is joined, blue may not build on red alone nor red on blue; two players
    // therefore always include pink, so that each can reach the other's tiles.
    const TileColour userColour = kAllTileColours[m_random() % kTileColours];
    const TileColour second = userColour == TileColour::Pink ? kAllTileColours[m_random() % 2] : TileColour::Pink;
    // The third colour is used only when there are three seats.
    const TileColour seats[3] = {userColour, second, ThirdColour(userColour, second)};
    for (int p = 0; p < m_nPlayers; ++p) {
        TablePlayer player;
        player.colour = seats[p];
        fresh.players.push_back(player);
    }
    // The state is moved in before dealing because Deal draws from m_state.bag.
    m_state = std::move(fresh);
    for (TablePlayer& player : m_state.players)
        Deal(player);
    // Any seat may start; seat 0 is the user.
    m_state.turn = static_cast<int>(m_random() % static_cast<unsigned>(m_nPlayers));
}

void CQwertyTable::SetUserColour(TileColour colour)
{
    // As in a new game: two players always include pink.
    const TileColour second = colour == TileColour::Pink ? TileColour::Blue : TileColour::Pink;
    const TileColour colours[3] = {colour, second, ThirdColour(colour, second)};
    // Only existing seats are recoloured, at most three.
    for (std::size_t p = 0; p < m_state.players.size() && p < 3; ++p)
        m_state.players[p].colour = colours[p];
    Recheck();
}

bool CQwertyTable::SetUserRack(const std::string& letters)
{
    // Refused while the user has tiles on the board or in hand; the rack is then unchanged.
    if (letters.size() > kRackSize || !m_state.pending.empty() || m_state.heldSlot >= 0)
        return false;
    // The user's current tiles go back into a copy of the bag first, so they can be asked for
    // again; if any requested letter is missing, the real bag and rack stay as they were. A blank
    // is requested as '?'.
    std::vector<char> bag = m_state.bag;
    for (char ch : m_state.players[0].rack)
        if (ch != ' ')
            bag.push_back(ch);
    std::array<char, kRackSize> rack{' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    for (std::size_t i = 0; i < letters.size(); ++i) {
        const auto tile = std::find(bag.begin(), bag.end(), letters[i]);
        if (tile == bag.end())
            return false;
        rack[i] = *tile;
        bag.erase(tile);
    }
    m_state.bag = std::move(bag);
    m_state.players[0].rack = rack;
    Recheck();
    return true;
}

void CQwertyTable::RefuseWord(const std::string& word)
{
    m_refused.insert(word);
    Recheck();
}

void CQwertyTable::Deal(TablePlayer& player)
{
    // Only empty slots are filled, from the back of the bag, until the bag runs out.
    for (char& slot : player.rack) {
        if (slot != ' ' || m_state.bag.empty())
            continue;
        slot = m_state.bag.back();
        m_state.bag.pop_back();
    }
}

std::vector<TilePlacement> CQwertyTable::PendingTiles() const
{
    std::vector<TilePlacement> tiles;
    for (const PendingTile& tile : m_state.pending)
        tiles.push_back({tile.cell, tile.letter, tile.blank});
    return tiles;
}

void CQwertyTable::Recheck()
{
    // Off the user's turn the stored check is reset to its defaults.
    const PlacementCheck check = m_state.IsUsersTurn() ? CheckPlacement(m_state, 0, PendingTiles(), m_words, m_refused)
                                                       : PlacementCheck{};
    m_state.placementAcceptable = check.acceptable;
    m_state.placementScore = check.score;
}

void CQwertyTable::LeftPress(ImagePoint at)
{
    m_state.pointer = at;
    // Ignored while the popup or the chooser is open, off the user's turn, or when a tile is
    // already held.
    if (m_state.popup || m_state.chooserFor >= 0 || !m_state.IsUsersTurn() || m_state.heldSlot >= 0)
        return;
    const int slot = table_geometry::RackSlotAt(at);
    if (slot < 0 || m_state.players[0].rack[static_cast<std::size_t>(slot)] == ' ')
        return;
    m_state.heldSlot = slot;
    m_state.heldTile = m_state.players[0].rack[static_cast<std::size_t>(slot)];
    // The slot is emptied while the tile is held, so a release elsewhere must put it back.
    m_state.players[0].rack[static_cast<std::size_t>(slot)] = ' ';
}

void CQwertyTable::MoveTo(ImagePoint at)
{
    m_state.pointer = at;
}

void CQwertyTable::LeftRelease(ImagePoint at)
{
    m_state.pointer = at;
    // With nothing held, a release counts as a click on buttons and prompts.
    if (m_state.heldSlot < 0) {
        ClickAt(at);
        return;
    }
    const int slot = m_state.heldSlot;
    m_state.heldSlot = -1;
    const int cell = table_geometry::CellAt(at);
    // Dropped off the board or onto a filled cell, the tile goes back to the slot it came from.
    if (cell < 0 || m_state.CellOccupied(cell)) {
        m_state.players[0].rack[static_cast<std::size_t>(slot)] = m_state.heldTile;
        return;
    }
    const bool blank = m_state.heldTile == '?';
    // A blank goes down with no letter and opens the chooser for its index in pending.
    m_state.pending.push_back({slot, cell, blank ? ' ' : m_state.heldTile, blank});
    if (blank)
        m_state.chooserFor = static_cast<int>(m_state.pending.size()) - 1;
    Recheck();
}

void CQwertyTable::LeftClick(ImagePoint at)
{
    LeftPress(at);
    LeftRelease(at);
}

void CQwertyTable::ClickAt(ImagePoint at)
{
    // The popup takes precedence over the chooser, and both over the game phase; clicks elsewhere
    // are ignored.
    if (m_state.popup) {
        if (table_geometry::InPopupOk(at))
            m_state.popup = false;
        return;
    }
    if (m_state.chooserFor >= 0) {
        const char letter = table_geometry::ChooserLetterAt(at);
        // A click outside the letters leaves the chooser open.
        if (letter != ' ') {
            m_state.pending[static_cast<std::size_t>(m_state.chooserFor)].letter = letter;
            m_state.chooserFor = -1;
            Recheck();
        }
        return;
    }
    switch (m_state.phase) {
    case TablePhase::PlayAgainPrompt:
        if (table_geometry::InPromptButton(tl::kPromptPlayAgain, at))
            m_state.phase = TablePhase::StartPrompt;
        return;
    case TablePhase::StartPrompt:
        if (table_geometry::InPromptButton(tl::kPromptStart, at))
            NewGame();
        return;
    case TablePhase::Playing:
        if (table_geometry::InSubmit(at))
            Submit();
        else if (table_geometry::InRecall(at))
            Recall();
        return;
    }
}

void CQwertyTable::RightClick(ImagePoint at)
{
    m_state.pointer = at;
    if (m_state.popup || m_state.heldSlot >= 0)
        return;
    const int index = m_state.PendingAt(table_geometry::CellAt(at));
    // While the chooser is open, only the tile it is choosing for can be taken back.
    if (index < 0 || (m_state.chooserFor >= 0 && m_state.chooserFor != index))
        return;
    ReturnPending(index);
}

void CQwertyTable::ReturnPending(int index)
{
    const PendingTile tile = m_state.pending[static_cast<std::size_t>(index)];
    // A blank returns to its own slot as '?', dropping any letter chosen for it.
    m_state.players[0].rack[static_cast<std::size_t>(tile.slot)] = tile.blank ? '?' : tile.letter;
    m_state.pending.erase(m_state.pending.begin() + index);
    // Erasing shifts later pending indices down by one, so a chooser index above it follows, for
    // example 3 becomes 2 when index 1 is erased.
    if (m_state.chooserFor == index)
        m_state.chooserFor = -1;
    else if (m_state.chooserFor > index)
        --m_state.chooserFor;
    Recheck();
}

void CQwertyTable::Recall()
{
    // Taking from the end keeps the remaining indices valid.
    while (!m_state.pending.empty())
        ReturnPending(static_cast<int>(m_state.pending.size()) - 1);
}

void CQwertyTable::Submit()
{
    if (!m_state.IsUsersTurn() || m_state.pending.empty())
        return;
    // A rejected move is counted and shown in the popup; the tiles stay on the board.
    if (!m_state.placementAcceptable) {
        ++m_state.refused;
        m_state.popup = true;
        return;
    }
    ++m_state.accepted;
    const std::vector<TilePlacement> tiles = PendingTiles();
    m_state.pending.clear();
    // The tiles already left the rack when picked up, so Commit must not take them from it again.
    Commit(0, tiles, m_state.placementScore, false);
}

void CQwertyTable::Commit(int player, const std::vector<TilePlacement>& tiles, int score, bool takeFromRack)
{
    TablePlayer& mover = m_state.players[static_cast<std::size_t>(player)];
    for (const TilePlacement& tile : tiles) {
        m_state.letter[static_cast<std::size_t>(tile.cell)] = tile.letter;
        m_state.colour[static_cast<std::size_t>(tile.cell)] = mover.colour;
        if (!takeFromRack)
            continue;
        const char wanted = tile.blank ? '?' : tile.letter;
        auto slot = std::find(mover.rack.begin(), mover.rack.end(), wanted);
        if (slot != mover.rack.end())
            *slot = ' ';
    }
    mover.score += score;
    m_state.passesInRow = 0;
    Deal(mover);
    // The game ends only when the mover's rack is empty after dealing and the bag is empty.
    const bool rackEmpty = std::all_of(mover.rack.begin(), mover.rack.end(), [](char ch) { return ch == ' '; });
    if (rackEmpty && m_state.bag.empty())
        EndGame();
    else
        NextTurn();
}

void CQwertyTable::Pass()
{
    // The game ends after every seat passes twice in a row, for example four passes at two
    // players.
    if (++m_state.passesInRow >= 2 * m_nPlayers)
        EndGame();
    else
        NextTurn();
}

void CQwertyTable::NextTurn()
{
    m_state.turn = (m_state.turn + 1) % m_nPlayers;
    Recheck();
}

void CQwertyTable::EndGame()
{
    // Pending tiles go back to the user's rack before the prompt appears.
    Recall();
    m_state.chooserFor = -1;
    m_state.popup = false;
    m_state.phase = TablePhase::PlayAgainPrompt;
    Recheck();
}

bool CQwertyTable::PlayOpponentTurn()
{
    // Returns false on the user's turn or outside play; a seat with no move passes and still
    // returns true.
    if (m_state.phase != TablePhase::Playing || m_state.turn == 0)
        return false;
    std::vector<TilePlacement> move;
    if (!ChooseRandomMove(m_state, m_state.turn, m_words, m_refused, m_random, move)) {
        Pass();
        return true;
    }
    // Scored as the table scores the user's moves, in the opponent's own colour.
    const PlacementCheck check = CheckPlacement(m_state, m_state.turn, move, m_words, m_refused);
    Commit(m_state.turn, move, check.score, true);
    return true;
}

bool CQwertyTable::PlayTurn(const std::vector<TilePlacement>& tiles)
{
    if (m_state.phase != TablePhase::Playing || !m_state.pending.empty() || m_state.heldSlot >= 0)
        return false;
    // Checked against a copy of the mover's rack so each tile is used once; the real rack changes
    // only in Commit.
    std::array<char, kRackSize> rack = m_state.players[static_cast<std::size_t>(m_state.turn)].rack;
    for (const TilePlacement& tile : tiles) {
        const auto slot = std::find(rack.begin(), rack.end(), tile.blank ? '?' : tile.letter);
        if (slot == rack.end())
            return false;
        *slot = ' ';
    }
    const PlacementCheck check = CheckPlacement(m_state, m_state.turn, tiles, m_words, m_refused);
    if (!check.acceptable)
        return false;
    Commit(m_state.turn, tiles, check.score, true);
    return true;
}

bool CQwertyTable::PassTurn()
{
    if (m_state.phase != TablePhase::Playing || !m_state.pending.empty() || m_state.heldSlot >= 0)
        return false;
    Pass();
    return true;
}

void CQwertyTable::DragToCell(int slot, int cell)
{
    LeftPress(tl::Client(tl::RackGrabPoint(slot)));
    // Example: cell 37 is row 2, column 7.
    const ImagePoint target = tl::Client(tl::CellTarget(cell / kSize, cell % kSize));
    MoveTo(target);
    LeftRelease(target);
}

bool CQwertyTable::TryRefusedPlacement()
{
    // A lone tile far from every letter: never a move once the board holds tiles.
    if (m_state.letter[CQwertyBoard::kStartCell] == ' ')
        return false;
    const auto& rack = m_state.players[0].rack;
    // The first tile that is neither a gap nor a blank, so no chooser opens.
    const auto slot = std::find_if(rack.begin(), rack.end(), [](char ch) { return ch != ' ' && ch != '?'; });
    if (slot == rack.end())
        return false;
    for (int cell = 0; cell < kTableCells; ++cell) {
        if (table_geometry::HasNeighbourOrSelf(m_state, cell))
            continue;
        DragToCell(static_cast<int>(slot - rack.begin()), cell);
        LeftClick(tl::Client(tl::kSubmitProbe));
        // Submitting is expected to fail, so the popup is closed and the tile recalled.
        LeftClick(tl::kPopupClosePoint);
        LeftClick(tl::kRecallPoint);
        return true;
    }
    return false;
}

bool CQwertyTable::PlayUserTurnByInput(bool tryRefusedFirst)
{
    if (!m_state.IsUsersTurn())
        return false;
    if (tryRefusedFirst)
        TryRefusedPlacement();
    std::vector<TilePlacement> move;
    if (!ChooseRandomMove(m_state, 0, m_words, m_refused, m_random, move)) {
        Pass();
        return false;
    }
    for (const TilePlacement& tile : move) {
        const auto& rack = m_state.players[0].rack;
        const auto slot = std::find(rack.begin(), rack.end(), tile.blank ? '?' : tile.letter);
        // Placing stops at the first tile not found in the rack; the submit that follows still
        // runs.
        if (slot == rack.end())
            break;
        DragToCell(static_cast<int>(slot - rack.begin()), tile.cell);
        if (tile.blank)
            LeftClick(tl::Client(table_geometry::ChooserPoint(tile.letter)));
    }
    LeftClick(tl::Client(tl::kSubmitProbe));
    if (m_state.popup) {
        // The table disagreed with the move it chose itself; take everything back and pass.
        LeftClick(tl::kPopupClosePoint);
        LeftClick(tl::kRecallPoint);
        Pass();
        return false;
    }
    return true;
}

void CQwertyTable::Draw(CxImage& client) const
{
    DrawTable(m_state, client);
}

void CQwertyTable::FillBoard(CQwertyBoard& board) const
{
    FillBoardModel(m_state, 0, board);
    for (const PendingTile& tile : m_state.pending) {
        // A blank whose letter is not yet chosen is left off the board.
        if (tile.letter == ' ')
            continue;
        const auto i = static_cast<std::size_t>(tile.cell);
        board.m_aLetter[i] = tile.letter;
        board.m_aColour[i] = m_state.UserColour();
        // A pending tile covers its bonus square.
        board.m_aBonus[i] = 0;
    }
}

std::string CQwertyTable::RackText() const
{
    std::string rack;
    for (char ch : m_state.players[0].rack)
        if (ch != ' ')
            rack += ch;
    return rack;
}

std::string CQwertyTable::StateJson(double scale) const
{
    char zoom[64];
    // The origin is scaled and floored, for example 10 at scale 1.5 gives 15.
    std::snprintf(zoom, sizeof zoom, ", \"scale\": %.4g, \"origin\": [%d, %d]", scale,
                  static_cast<int>(std::floor(tl::kOrigin.x * scale)), static_cast<int>(std::floor(tl::kOrigin.y * scale)));
    CQwertyBoard board;
    FillBoard(board);
    const bool usersTurn = m_state.IsUsersTurn();
    return "{\"board\": " + JsonQuoted(BoardFileText(board)) + ", \"colour\": " + std::to_string(ColourNumber(m_state.UserColour()))
        + ", \"rack\": " + JsonQuoted(RackText()) + ", \"turn\": \"" + (usersTurn ? "player" : "opponent")
        + "\", \"accepted\": " + std::to_string(m_state.accepted) + ", \"refused\": " + std::to_string(m_state.refused)
        + ", \"held\": " + (m_state.heldSlot >= 0 ? "true" : "false") + ", \"pending\": "
        + std::to_string(m_state.pending.size()) + zoom + "}";
}
