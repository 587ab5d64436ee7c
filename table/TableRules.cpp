/*
 * Checks and picks table moves by running the program's own word search on the table's committed
 * board. RunThrough and Text read runs of letters from a flat grid, and FormedWords uses them to
 * lay tiles on a copy of the committed letters and list the line's word and its cross words.
 * CheckPlacement first tests those words against the dictionary and the refused set. It then
 * searches with a dictionary holding only those words, and accepts the placement when a found
 * record lays the same tiles. ChooseRandomMove searches the player's whole rack with the full
 * dictionary and takes a shuffled record whose words are not refused. Both searches go through
 * SearchRun, which fills a fresh board model with FillBoardModel before it searches.
 */
#include "table/TableRules.h"

#include <algorithm>
#include <memory>

#include "board/QwertyBoard.h"
#include "dictionary/Dictionary.h"
#include "dictionary/WordForms.h"
#include "solver/BoardCombinationBag.h"

namespace {

// Cells are numbered kSize * row + col throughout, so a step of 1 walks along a row and a step of
// kSize walks down a column.
constexpr int kSize = CQwertyBoard::kSize;

// A run of occupied cells: where it starts, how far apart its cells lie and how many there are.
struct Line
{
    int first = 0;  // cell of the run's first letter
    // 1 for a horizontal run, kSize for a vertical one, as RunThrough sets it.
    int step = 1;
    int length = 0;
};

// The run of letters through cell along the step, in grid (letters indexed by cell).
Line RunThrough(const std::array<char, kTableCells>& grid, int cell, bool vertical)
{
    // With a side of 15, cell 37 is row 2, column 7.
    const int row = cell / kSize;
    const int col = cell % kSize;
    // Bounds are checked on row and column separately, so a horizontal walk stops at the board's
    // edge instead of wrapping onto the next row as cell + 1 would.
    auto occupied = [&](int r, int c) {
        return r >= 0 && r < kSize && c >= 0 && c < kSize && grid[static_cast<std::size_t>(kSize * r + c)] != ' ';
    };
    const int dr = vertical ? 1 : 0;
    const int dc = vertical ? 0 : 1;
    int r = row;
    int c = col;
    // Walks back to the run's first letter; callers pass a cell that holds a letter, so the run
    // includes it.
    while (occupied(r - dr, c - dc)) {
        r -= dr;
        c -= dc;
    }
    Line line{kSize * r + c, vertical ? kSize : 1, 0};
    // Counts forward from the first letter until an empty cell or the edge; the length is 0 only
    // when the start cell is empty.
    while (occupied(r, c)) {
        ++line.length;
        r += dr;
        c += dc;
    }
    return line;
}

// Reads length letters from first on, stride step, so it works the same for either direction.
std::string Text(const std::array<char, kTableCells>& grid, const Line& line)
{
    std::string text;
    for (int i = 0; i < line.length; ++i)
        text += grid[static_cast<std::size_t>(line.first + i * line.step)];
    return text;
}

bool InDictionary(const CDictionary& words, const std::string& word)
{
    return words.Contains(word.c_str());
}

}  // namespace

// m_szLine holds the board's letters along the record's line, with ' ' where the move lays a new
// tile; the tile's letter is m_szWord at that position, and an upper-case letter there marks a
// blank. For line "c t" and word "cAt", one tile goes to first + step, letter 'a', blank.
std::vector<TilePlacement> TilesOfMove(const CBoardCombination& record)
{
    std::vector<TilePlacement> tiles;
    const int step = record.m_bVertical ? kSize : 1;
    const int first = kSize * record.m_nRow + record.m_nCol;
    // At most 15 positions are read, and a line ending sooner stops at its terminator.
    for (int i = 0; i < 15 && record.m_szLine[i] != '\0'; ++i) {
        if (record.m_szLine[i] != ' ')
            continue;
        const char ch = record.m_szWord[i];
        tiles.push_back({first + i * step, AsciiLower(ch), ch >= 'A' && ch <= 'Z'});
    }
    return tiles;
}

namespace {

// Compares cells and letters regardless of order; the blank flag is not compared. The vectors are
// taken by value, so sorting leaves the caller's order alone.
bool SameTiles(std::vector<TilePlacement> a, std::vector<TilePlacement> b)
{
    if (a.size() != b.size())
        return false;
    auto byCell = [](const TilePlacement& x, const TilePlacement& y) { return x.cell < y.cell; };
    std::sort(a.begin(), a.end(), byCell);
    std::sort(b.begin(), b.end(), byCell);
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].cell != b[i].cell || a[i].letter != b[i].letter)
            return false;
    return true;
}

// Blank tiles go in as '?' and the rest as their letter, so the search is given exactly the tiles
// the move lays.
std::string RackOf(const std::vector<TilePlacement>& tiles)
{
    std::string rack;
    for (const TilePlacement& tile : tiles)
        rack += tile.blank ? '?' : tile.letter;
    return rack;
}

// Each run gets its own board and result bag, created afresh.
struct SearchRun
{
    std::unique_ptr<CQwertyBoard> board = std::make_unique<CQwertyBoard>();
    std::unique_ptr<CBoardCombinationBag> bag = std::make_unique<CBoardCombinationBag>();

    // The board is filled before the bag is pointed at it, and Reset comes before Search. The bag
    // keeps a raw pointer to words, so the dictionary must outlive the search's use of it.
    void Run(const TableState& state, int player, CDictionary& words, const std::string& rack)
    {
        FillBoardModel(state, player, *board);
        bag->m_pDictionary = &words;
        bag->m_pBoard = board.get();
        bag->Reset();
        bag->Search(BoardSnapshot::FromBoard(*board), rack.c_str());
    }
};

bool AnyRefused(const std::vector<std::string>& formed, const std::set<std::string>& refused)
{
    return std::any_of(formed.begin(), formed.end(), [&](const std::string& w) { return refused.count(w) > 0; });
}

}  // namespace

// Returns false for no tiles, a tile off the board or on a committed letter, or tiles that the
// main run through the first tile does not cover.
bool FormedWords(const TableState& state, const std::vector<TilePlacement>& tiles, bool vertical,
                 std::vector<std::string>& words)
{
    words.clear();
    if (tiles.empty())
        return false;
    // Works on a copy; the state's committed letters stay untouched.
    std::array<char, kTableCells> grid = state.letter;
    for (const TilePlacement& tile : tiles) {
        if (tile.cell < 0 || tile.cell >= kTableCells || grid[static_cast<std::size_t>(tile.cell)] != ' ')
            return false;
        // A blank with no letter chosen yet becomes '?', so its cell still counts as occupied when
        // the runs are traced.
        grid[static_cast<std::size_t>(tile.cell)] = tile.letter == ' ' ? '?' : tile.letter;
    }
    // Committed letters between the tiles join the run, so the tiles form one unbroken run only
    // when every gap is filled.
    const Line main = RunThrough(grid, tiles.front().cell, vertical);
    for (const TilePlacement& tile : tiles) {
        const int offset = tile.cell - main.first;
        // A tile must sit a whole number of steps past the run's start and inside its length. For
        // a run starting at cell 30 with length 5 and step 1, cell 36 has offset 6 and is
        // rejected.
        if (offset < 0 || offset % main.step != 0 || offset / main.step >= main.length)
            return false;
        // Horizontally, each tile must also share the run's row.
        if (!vertical && tile.cell / kSize != main.first / kSize)
            return false;
    }
    words.push_back(Text(grid, main));
    // Single letters across the line are not words and are skipped.
    for (const TilePlacement& tile : tiles) {
        const Line cross = RunThrough(grid, tile.cell, !vertical);
        if (cross.length >= 2)
            words.push_back(Text(grid, cross));
    }
    return true;
}

PlacementCheck CheckPlacement(const TableState& state, int player, const std::vector<TilePlacement>& tiles,
                              const CDictionary& words, const std::set<std::string>& refused)
{
    PlacementCheck check;
    // The player must be seated, and the tile count must be between 1 and kRackSize.
    if (player < 0 || player >= static_cast<int>(state.players.size()) || tiles.empty() || tiles.size() > static_cast<std::size_t>(kRackSize))
        return check;
    // Only lower-case a to z are accepted, so a blank whose letter is not chosen yet, kept as ' ',
    // is refused.
    for (const TilePlacement& tile : tiles)
        if (tile.letter < 'a' || tile.letter > 'z')
            return check;

    std::vector<std::string> formed;
    std::vector<std::string> wanted;
    // Both directions are tried, because a single tile forms a word each way. For several tiles,
    // the direction they do not lie along fails FormedWords and is skipped.
    for (const bool vertical : {false, true}) {
        // A direction whose main word is a single letter forms nothing, for example a lone tile
        // with no neighbour in that row.
        if (!FormedWords(state, tiles, vertical, formed) || formed.front().size() < 2)
            continue;
        for (const std::string& word : formed) {
            // Any unknown or refused word rejects the whole placement, even when the other
            // direction would pass.
            if (!InDictionary(words, word) || refused.count(word))
                return check;
            wanted.push_back(word);
        }
    }
    if (wanted.empty())
        return check;

    // The search over just these words tells whether the program would play this move, and
    // what it scores.
    std::string text;
    // Each word goes through UnfoldQu into a 40-byte buffer and then into the text, one word per
    // line, for LoadFromText.
    for (const std::string& word : wanted) {
        char unfolded[40];
        UnfoldQu(word.c_str(), unfolded, sizeof unfolded);
        text += unfolded;
        text += '\n';
    }
    // Declared before search, so it is destroyed after the bag that points at it.
    CDictionary only("");
    only.LoadFromText(text);
    only.SortBuckets();
    SearchRun search;
    // The search sees the board as this player does, with a rack of exactly the placed tiles.
    search.Run(state, player, only, RackOf(tiles));
    // Every stored record that lays the same cells and letters counts, and the score is the
    // highest total among them. A single tile can be found once in each direction with different
    // totals.
    for (int i = 0; i < search.bag->m_nStored; ++i) {
        const CBoardCombination& record = search.bag->m_aRecords[static_cast<std::size_t>(i)];
        if (SameTiles(TilesOfMove(record), tiles)) {
            check.acceptable = true;
            check.score = std::max(check.score, record.Total());
        }
    }
    return check;
}

void FillBoardModel(const TableState& state, int player, CQwertyBoard& board)
{
    // An unseated player falls back to the user's colour.
    const bool seated = player >= 0 && player < static_cast<int>(state.players.size());
    board.m_nPlayerColour = seated ? state.players[static_cast<std::size_t>(player)].colour : state.UserColour();
    for (int cell = 0; cell < kTableCells; ++cell) {
        const auto i = static_cast<std::size_t>(cell);
        const bool empty = state.letter[i] == ' ';
        board.m_aLetter[i] = state.letter[i];
        // Empty cells carry the moving player's colour.
        board.m_aColour[i] = empty ? board.m_nPlayerColour : state.colour[i];
        // A bonus mark is kept only on empty cells; a covered bonus is cleared.
        board.m_aBonus[i] = empty && state.bonus[i] ? 1 : 0;
    }
}

bool ChooseRandomMove(const TableState& state, int player, CDictionary& words,
                      const std::set<std::string>& refused, std::mt19937& random, std::vector<TilePlacement>& move)
{
    if (player < 0 || player >= static_cast<int>(state.players.size()))
        return false;
    std::string rack;
    // Empty rack slots are dropped, so the search sees only real tiles.
    for (char ch : state.players[static_cast<std::size_t>(player)].rack)
        if (ch != ' ')
            rack += ch;
    SearchRun search;
    search.Run(state, player, words, rack);
    // Indices 0 to m_nStored - 1, shuffled below so the stored records can be tried in a random
    // order.
    std::vector<int> order(static_cast<std::size_t>(search.bag->m_nStored));
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    // Swaps each position from the end with a random one at or before it. With 3 records, order[2]
    // swaps with order[random() % 3], then order[1] with order[random() % 2].
    for (std::size_t i = order.size(); i > 1; --i)
        std::swap(order[i - 1], order[random() % i]);
    std::vector<std::string> formed;
    for (int slot : order) {
        const CBoardCombination& record = search.bag->m_aRecords[static_cast<std::size_t>(slot)];
        std::vector<TilePlacement> tiles = TilesOfMove(record);
        // The words are recomputed in the record's own direction, and a record that forms any
        // refused word is passed over.
        if (!FormedWords(state, tiles, record.m_bVertical != 0, formed) || AnyRefused(formed, refused))
            continue;
        move = std::move(tiles);
        return true;
    }
    // Reached when the search stored nothing or every record was passed over.
    return false;
}
