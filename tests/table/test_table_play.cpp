/*
 * Drives a CQwertyTable through its mouse entry points (press, move, release, click, right click)
 * and reads the outcome two ways: from State(), and by drawing the client image and testing single
 * pixels at layout probe points. UsersTurn finds a seed whose table reaches the user's turn with
 * the wanted rack. Drag and Lay turn a list of tile placements into press–move–release gestures.
 * LegalMove asks ChooseRandomMove for a move, so the tests can compare what the buttons and
 * indicators show with what CheckPlacement and the table's own state say. Each probe redraws the
 * whole image, so it reflects the state at the moment of the call.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "board/QwertyBoard.h"
#include "table/QwertyTable.h"
#include "table/TableArt.h"
#include "table/TableGeometry.h"
#include "table/TableLayout.h"
#include "TableFixture.h"

namespace tl = table_layout;

namespace {

// fromOrigin is relative to the board origin tl::kOrigin, which is added to turn it into client
// coordinates before the pixel is read from a freshly drawn image.
Rgb Probe(const CQwertyTable& table, ImagePoint fromOrigin)
{
    CxImage client;
    table.Draw(client);
    return PixelAt(client, tl::kOrigin.x + fromOrigin.x, tl::kOrigin.y + fromOrigin.y);
}

// The submit button counts as enabled when the green channel at its probe is below 100. The tests
// expect it off with nothing laid, with tiles off the start cell, and once a formed word is
// refused.
bool SubmitReady(const CQwertyTable& table)
{
    return Probe(table, tl::kSubmitProbe).green < 100;
}

// A prompt counts as shown when its probe pixel has both red and blue above 200.
bool IsPromptShown(const CQwertyTable& table, ImagePoint probe)
{
    const Rgb pixel = Probe(table, probe);
    return pixel.red > 200 && pixel.blue > 200;
}

// A table at the user's turn whose rack satisfies the wish; empty board when firstMove.
std::unique_ptr<CQwertyTable> UsersTurn(bool firstMove, bool wantBlank = false)
{
    // The loop runs through seeds 1, 2, … with no upper bound until one fits. With firstMove, any
    // seed where the opponent moves first is rejected, so the board is still empty. Otherwise,
    // opponent turns are played until the user's turn comes.
    for (unsigned seed = 1;; ++seed) {
        auto table = std::make_unique<CQwertyTable>(TableWords(), seed);
        if (firstMove && !table->State().IsUsersTurn())
            continue;
        while (!table->State().IsUsersTurn())
            table->PlayOpponentTurn();
        // The rack is read after the opponent turns, and the seed is kept only when it holds a '?'
        // exactly when wantBlank is set.
        const auto& rack = table->State().players[0].rack;
        if (wantBlank != (std::find(rack.begin(), rack.end(), '?') != rack.end()))
            continue;
        return table;
    }
}

// The cell index is split as row cell/15 and column cell%15. For example, cell 112 goes to row 7,
// column 7, and cell 224 to row 14, column 14.
void Drag(CQwertyTable& table, int slot, int cell)
{
    table.LeftPress(tl::Client(tl::RackGrabPoint(slot)));
    const ImagePoint target = tl::Client(tl::CellTarget(cell / 15, cell % 15));
    table.MoveTo(target);
    table.LeftRelease(target);
}

// Each tile's slot is looked up again in the live rack, because earlier drags leave their slots
// empty. A blank is found by '?' and then given its letter by clicking the chooser key. shift
// moves every target cell, so -15 means one row up. The ASSERT_NE returns only from Lay, and the
// calling test goes on.
void Lay(CQwertyTable& table, const std::vector<TilePlacement>& move, int shift = 0)
{
    for (const TilePlacement& tile : move) {
        const auto& rack = table.State().players[0].rack;
        const auto slot = std::find(rack.begin(), rack.end(), tile.blank ? '?' : tile.letter);
        ASSERT_NE(slot, rack.end());
        Drag(table, static_cast<int>(slot - rack.begin()), tile.cell + shift);
        if (tile.blank)
            table.LeftClick(tl::Client(table_geometry::ChooserPoint(tile.letter)));
    }
}

std::vector<TilePlacement> LegalMove(const CQwertyTable& table, unsigned seed = 3)
{
    // A fixed seed gives the same move for the same table. When no move is found, the EXPECT
    // records a failure and the returned move may be empty, which callers check.
    std::mt19937 random(seed);
    std::vector<TilePlacement> move;
    EXPECT_TRUE(ChooseRandomMove(table.State(), 0, TableWords(), {}, random, move));
    return move;
}

TEST(TablePlay, SubmitProbeFollowsTheRulesAndAcceptedMovesScoreAsTheSearch)
{
    // Starts from an empty board, so this move is the first of the game.
    auto table = UsersTurn(true);
    const std::vector<TilePlacement> move = LegalMove(*table);
    ASSERT_FALSE(move.empty());
    EXPECT_FALSE(SubmitReady(*table));  // nothing laid

    // Shifting the whole move one row up keeps its shape, but it no longer lies where the chooser
    // put it, so submit must stay off.
    Lay(*table, move, -15);  // one row up: off the start cell
    EXPECT_FALSE(SubmitReady(*table));
    // Recall returns every pending tile, and a rack with no ' ' shows that each slot has been
    // refilled. This point is passed without tl::Client, unlike the others.
    table->LeftClick(tl::kRecallPoint);
    EXPECT_TRUE(table->State().pending.empty());
    EXPECT_EQ(std::count(table->State().players[0].rack.begin(), table->State().players[0].rack.end(), ' '), 0);

    // Laid at its own cells, the move is submittable. CheckPlacement on the pending state must
    // agree that it is acceptable, with a positive score.
    Lay(*table, move);
    EXPECT_TRUE(SubmitReady(*table));
    const PlacementCheck check = CheckPlacement(table->State(), 0, move, TableWords(), {});
    EXPECT_TRUE(check.acceptable);
    EXPECT_GT(check.score, 0);
    // While it is the user's turn, the turn indicator's green channel lies in 1..99. After the
    // submit it must leave that range.
    const Rgb turn = Probe(*table, tl::kTurnProbe);
    EXPECT_TRUE(turn.green >= 1 && turn.green <= 99);

    // The user had scored nothing before, so the score after submitting must equal check.score
    // exactly. Each laid cell must hold its letter in the user's colour.
    table->LeftClick(tl::Client(tl::kSubmitProbe));
    EXPECT_EQ(table->State().accepted, 1);
    EXPECT_EQ(table->State().players[0].score, check.score);
    for (const TilePlacement& tile : move) {
        EXPECT_EQ(table->State().letter[static_cast<std::size_t>(tile.cell)], tile.letter);
        EXPECT_EQ(table->State().colour[static_cast<std::size_t>(tile.cell)], table->State().UserColour());
    }
    const Rgb after = Probe(*table, tl::kTurnProbe);
    EXPECT_FALSE(after.green >= 1 && after.green <= 99);
    EXPECT_FALSE(SubmitReady(*table));

    // The opponent plays back in its own colour and hands the turn over.
    const int before = static_cast<int>(std::count_if(table->State().letter.begin(), table->State().letter.end(),
                                                      [](char ch) { return ch != ' '; }));
    // The opponent either lays at least one tile in players[1]'s colour or passes, which makes
    // passesInRow 1. Either way the turn comes back to the user. before is only printed on
    // failure.
    ASSERT_TRUE(table->PlayOpponentTurn());
    int opponentTiles = 0;
    for (int cell = 0; cell < kTableCells; ++cell)
        opponentTiles += table->State().letter[static_cast<std::size_t>(cell)] != ' '
            && table->State().colour[static_cast<std::size_t>(cell)] == table->State().players[1].colour;
    EXPECT_TRUE(opponentTiles > 0 || table->State().passesInRow == 1) << before;
    EXPECT_TRUE(table->State().IsUsersTurn());
}

TEST(TablePlay, RefusedWordsAreNotAcceptedAndSubmittingThemPopsUpANotice)
{
    // Refuses the first word formed along each direction, but only if it has two or more letters.
    // This must turn submit off even though the tiles are unchanged.
    auto table = UsersTurn(false);
    const std::vector<TilePlacement> move = LegalMove(*table);
    Lay(*table, move);
    ASSERT_TRUE(SubmitReady(*table));
    std::vector<std::string> words;
    for (const bool vertical : {false, true})
        if (FormedWords(table->State(), move, vertical, words) && words.front().size() >= 2)
            table->RefuseWord(words.front());
    EXPECT_FALSE(SubmitReady(*table));

    // Submitting anyway counts one refusal, opens the notice and keeps the tiles pending.
    table->LeftClick(tl::Client(tl::kSubmitProbe));
    EXPECT_EQ(table->State().refused, 1);
    EXPECT_TRUE(table->State().popup);
    table->LeftClick(tl::kRecallPoint);  // the notice holds every other click
    EXPECT_FALSE(table->State().pending.empty());
    // Only the close point dismisses the notice. After that, recall empties the pending list and
    // nothing has been accepted.
    table->LeftClick(tl::kPopupClosePoint);
    EXPECT_FALSE(table->State().popup);
    table->LeftClick(tl::kRecallPoint);
    EXPECT_TRUE(table->State().pending.empty());
    EXPECT_EQ(table->State().accepted, 0);
}

TEST(TablePlay, DropHighlightShowsOnlyWhileATileHoversOverAnEmptyCell)
{
    auto table = UsersTurn(false);
    // A cell counts as highlighted when the pixel kDropProbeOffset to the right of its target has
    // red below 200 and green above 200.
    auto highlighted = [&](int row, int col) {
        const ImagePoint target = tl::CellTarget(row, col);
        const Rgb pixel = Probe(*table, {target.x + tl::kDropProbeOffset, target.y});
        return pixel.red < 200 && pixel.green > 200;
    };
    // occupied ends at the first cell, in board order, that holds a tile.
    int occupied = 0;
    while (table->State().letter[static_cast<std::size_t>(occupied)] == ' ')
        ++occupied;
    // empty is row 7, column 7 when that cell is free, otherwise cell 0. The assert stops the test
    // if that cell is taken too.
    const int empty = table->State().letter[112] == ' ' ? 112 : 0;
    ASSERT_EQ(table->State().letter[static_cast<std::size_t>(empty)], ' ');

    // Hovering with nothing held must not highlight.
    table->MoveTo(tl::Client(tl::CellTarget(empty / 15, empty % 15)));
    EXPECT_FALSE(highlighted(empty / 15, empty % 15));
    table->LeftPress(tl::Client(tl::RackGrabPoint(0)));
    // With slot 0 held, every listed cell that is still empty must light up. Cells 14, 224 and 210
    // are row 0 col 14, row 14 col 14 and row 14 col 0. Occupied ones are skipped.
    for (const int cell : {empty, 14, 224, 210}) {
        if (table->State().letter[static_cast<std::size_t>(cell)] != ' ')
            continue;
        table->MoveTo(tl::Client(tl::CellTarget(cell / 15, cell % 15)));
        EXPECT_TRUE(highlighted(cell / 15, cell % 15)) << cell;
    }
    table->MoveTo(tl::Client(tl::CellTarget(occupied / 15, occupied % 15)));
    EXPECT_FALSE(highlighted(occupied / 15, occupied % 15));
    const char held = table->State().heldTile;
    // Releasing over a tile returns the held tile to slot 0 and lays nothing.
    table->LeftRelease(tl::Client(tl::CellTarget(occupied / 15, occupied % 15)));
    EXPECT_EQ(table->State().players[0].rack[0], held);  // dropped on a tile: back to its slot
    EXPECT_TRUE(table->State().pending.empty());
}

TEST(TablePlay, BlankTakesItsLetterFromTheChooserAndRightClickTakesItBack)
{
    // Needs a rack with a blank. The blank goes to the first empty cell, which opens the chooser
    // for pending entry 0.
    auto table = UsersTurn(false, true);
    const auto& rack = table->State().players[0].rack;
    const int slot = static_cast<int>(std::find(rack.begin(), rack.end(), '?') - rack.begin());
    int cell = 0;
    while (table->State().letter[static_cast<std::size_t>(cell)] != ' ')
        ++cell;
    Drag(*table, slot, cell);
    ASSERT_EQ(table->State().chooserFor, 0);
    EXPECT_EQ(Probe(*table, {252 - 10, 200 + 8}), table_art::kTileBody[0]);  // a chooser key's face
    table->LeftClick(tl::Client(tl::kSubmitProbe));  // ignored while choosing
    EXPECT_EQ(table->State().refused, 0);
    // Clicking that key closes the chooser (chooserFor back to -1) and gives the pending blank the
    // letter 't'. refused staying 0 above shows that the submit click did nothing while the
    // chooser was open.
    table->LeftClick(tl::Client({252, 200}));
    ASSERT_EQ(table->State().chooserFor, -1);
    EXPECT_EQ(table->State().pending[0].letter, 't');
    // Right-clicking the pending cell lifts the tile and puts '?' back in its own slot, not the
    // chosen letter.
    table->RightClick(tl::Client(tl::CellTarget(cell / 15, cell % 15)));
    EXPECT_TRUE(table->State().pending.empty());
    EXPECT_EQ(table->State().players[0].rack[static_cast<std::size_t>(slot)], '?');
}

TEST(TablePlay, PromptsBetweenGames)
{
    auto table = UsersTurn(false);
    EXPECT_FALSE(IsPromptShown(*table, tl::kPromptPlayAgain.probe));
    EXPECT_FALSE(IsPromptShown(*table, tl::kPromptStart.probe));
    // EndGame shows the play-again prompt and takes the turn indicator out of its 1..99 range.
    // Accepting leads to the start prompt. Accepting that sets the phase to Playing with all
    // kTableCells cells blank.
    table->EndGame();
    EXPECT_TRUE(IsPromptShown(*table, tl::kPromptPlayAgain.probe));
    const Rgb turn = Probe(*table, tl::kTurnProbe);
    EXPECT_FALSE(turn.green >= 1 && turn.green <= 99);
    table->LeftClick(tl::Client(tl::kPromptPlayAgain.click));
    EXPECT_FALSE(IsPromptShown(*table, tl::kPromptPlayAgain.probe));
    EXPECT_TRUE(IsPromptShown(*table, tl::kPromptStart.probe));
    table->LeftClick(tl::Client(tl::kPromptStart.click));
    EXPECT_EQ(table->State().phase, TablePhase::Playing);
    EXPECT_FALSE(IsPromptShown(*table, tl::kPromptStart.probe));
    EXPECT_EQ(std::count(table->State().letter.begin(), table->State().letter.end(), ' '), kTableCells);
}

TEST(TablePlay, StateDumpNamesEveryField)
{
    auto table = UsersTurn(true);
    // rfind at position 0 can only match at the start, so this checks that the dump begins with
    // the board key. The other keys carry the values of a fresh first move: the user to play,
    // nothing accepted, refused, held or pending.
    const std::string json = table->StateJson();
    EXPECT_EQ(json.rfind("{\"board\": \"", 0), 0u) << json;
    for (const char* key : {"\"colour\": ", "\"rack\": \"", "\"turn\": \"player\"", "\"accepted\": 0", "\"refused\": 0",
                            "\"held\": false", "\"pending\": 0"})
        EXPECT_NE(json.find(key), std::string::npos) << key;
}

}  // namespace

// At three players each seat has its own colour rule: before the board is joined, colour 1
// may not build on colour 0 alone, while colour 2 may. The third player (colour 1) facing only
// colour-0 letters has no move, whoever sits at the table.
TEST(TablePlay, EachPlayerIsSearchedAndCheckedInItsOwnColour)
{
    // Three seats coloured Pink, Blue and Red, each with the same rack, and "cat" laid from the
    // start cell in Blue only.
    TableState state;
    state.letter.fill(' ');
    for (const TileColour colour : {TileColour::Pink, TileColour::Blue, TileColour::Red}) {
        TablePlayer player;
        player.colour = colour;
        player.rack = {'s', 't', 'o', 'n', 'e', 'a', 'i', 'r'};
        state.players.push_back(player);
    }
    const int start = CQwertyBoard::kStartCell;
    for (int i = 0; i < 3; ++i) {
        state.letter[static_cast<std::size_t>(start + i)] = "cat"[i];
        state.colour[static_cast<std::size_t>(start + i)] = TileColour::Blue;
    }
    // A single 's' three cells after the start extends "cat".
    const std::vector<TilePlacement> cats = {{start + 3, 's', false}};

    // The same placement is accepted for seat 0 and refused for seat 2. The random chooser agrees:
    // it finds a move for seat 0 and none for seat 2. Both calls share one generator and one move
    // vector.
    EXPECT_TRUE(CheckPlacement(state, 0, cats, TableWords(), {}).acceptable);
    EXPECT_FALSE(CheckPlacement(state, 2, cats, TableWords(), {}).acceptable);
    std::mt19937 random(1);
    std::vector<TilePlacement> move;
    EXPECT_TRUE(ChooseRandomMove(state, 0, TableWords(), {}, random, move));
    EXPECT_FALSE(ChooseRandomMove(state, 2, TableWords(), {}, random, move));
}

// Played without the mouse, a move is checked and scored as a submitted one, for whoever's
// turn it is; one whose tiles the mover's rack lacks changes nothing.
TEST(TablePlay, AMovePlayedDirectlyIsCheckedAndTakenFromTheMoversRack)
{
    auto table = UsersTurn(false);
    const std::vector<TilePlacement> move = LegalMove(*table);
    ASSERT_FALSE(move.empty());
    // missing changes the first tile to the first letter from a to z that the rack lacks. Clearing
    // blank stops a '?' from covering it.
    std::vector<TilePlacement> missing = move;
    const auto& rack = table->State().players[0].rack;
    for (char letter = 'a'; letter <= 'z'; ++letter)
        if (std::find(rack.begin(), rack.end(), letter) == rack.end()) {
            missing.front().letter = letter;
            missing.front().blank = false;
            break;
        }
    // A full copy of the state, so letters and rack can be compared after the refused PlayTurn.
    const TableState before = table->State();
    EXPECT_FALSE(table->PlayTurn(missing));
    EXPECT_EQ(table->State().letter, before.letter);
    EXPECT_EQ(table->State().players[0].rack, before.players[0].rack);

    // Scored before playing, while the cells are still empty.
    const PlacementCheck check = CheckPlacement(table->State(), 0, move, TableWords(), {});
    ASSERT_TRUE(table->PlayTurn(move));
    EXPECT_EQ(table->State().players[0].score, before.players[0].score + check.score);
    // The turn moves to seat 1. A pass there starts the count of passes in a row at 1.
    EXPECT_EQ(table->State().turn, 1);
    ASSERT_TRUE(table->PassTurn());
    EXPECT_EQ(table->State().passesInRow, 1);
}
