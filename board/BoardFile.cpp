#include "board/BoardFile.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>

#include "board/QwertyBoard.h"
#include "common/AtomicFile.h"

namespace {

constexpr char kBonusMark = '$';
// A line is taken in pieces of this many characters, as a fixed line buffer would read it.
constexpr std::size_t kMaxPiece = 99;

bool IsBoardLetter(int ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); }

char FoldAsciiLower(unsigned char ch)
{
    return static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
}

bool IsCSpace(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';
}

// atoi's reading (leading blanks, a sign, digits, 0 when there are none), saturating far
// beyond the board so that no input overflows.
int ParseDecimal(std::string_view field)
{
    constexpr long kLimit = 1'000'000;
    std::size_t pos = 0;
    while (pos < field.size() && IsCSpace(field[pos]))
        ++pos;
    bool negative = false;
    if (pos < field.size() && (field[pos] == '+' || field[pos] == '-'))
        negative = field[pos++] == '-';
    long value = 0;
    for (; pos < field.size() && field[pos] >= '0' && field[pos] <= '9'; ++pos)
        value = std::min(value * 10 + (field[pos] - '0'), kLimit);
    return static_cast<int>(negative ? -value : value);
}

// Fields between commas; empty ones are skipped, as strtok does.
struct Fields
{
    std::array<std::string_view, 4> items;
    int count = 0;
};

Fields SplitFields(std::string_view line)
{
    Fields fields;
    std::size_t pos = 0;
    while (fields.count < static_cast<int>(fields.items.size())) {
        pos = line.find_first_not_of(',', pos);
        if (pos == std::string_view::npos)
            break;
        const std::size_t end = std::min(line.find(',', pos), line.size());
        fields.items[fields.count++] = line.substr(pos, end - pos);
        pos = end;
    }
    return fields;
}

struct LoadState
{
    BoardFileReport report;
    bool startCellSeen = false;
};

void ApplyLine(CQwertyBoard& board, std::string_view piece, LoadState& state)
{
    ++state.report.linesRead;
    if (!piece.empty() && piece.back() == '\n')
        piece.remove_suffix(1);
    // The C string functions stop at a NUL byte; so does the line.
    piece = piece.substr(0, piece.find('\0'));

    const auto skip = [&state](int& kind) {
        ++kind;
        ++state.report.linesSkipped;
    };
    const Fields fields = SplitFields(piece);
    if (fields.count < 3)
        return skip(state.report.tooFewFields);
    const int row = ParseDecimal(fields.items[0]);
    const int col = ParseDecimal(fields.items[1]);
    if (row < 0 || row >= CQwertyBoard::kSize || col < 0 || col >= CQwertyBoard::kSize)
        return skip(state.report.offBoard);
    const int index = CQwertyBoard::CellIndex(row, col);
    int ch = static_cast<unsigned char>(fields.items[2].front());
    // Anything else would reach the solver as an empty cell that words are laid over.
    if (ch != kBonusMark && !(ch >= 'a' && ch <= 'z'))
        return skip(state.report.badLetter);
    if (ch == kBonusMark) {
        board.m_aBonus[index] = 1;
        ch = ' ';
    }
    board.m_aLetter[index] = ch;
    if (fields.count > 3) {
        if (const std::optional<TileColour> colour = TileColourOfLetter(fields.items[3].front()))
            board.m_aColour[index] = *colour;
    }
    if (index == CQwertyBoard::kStartCell)
        state.startCellSeen = true;
}

}  // namespace

std::string SkippedBoardLinesText(const BoardFileReport& report)
{
    if (report.linesSkipped <= 0)
        return {};
    std::string kinds;
    const auto add = [&kinds](int count, const char* reason) {
        if (count <= 0)
            return;
        kinds += (kinds.empty() ? "" : ", ") + std::to_string(count) + " with " + reason;
    };
    add(report.tooFewFields, "too few fields");
    add(report.offBoard, "a cell off the board");
    add(report.badLetter, "a letter other than a-z or $");
    return std::to_string(report.linesSkipped) + " line(s) skipped (" + kinds + ")";
}

std::string BoardFileText(const CQwertyBoard& board)
{
    std::string text;
    for (int row = 0; row < CQwertyBoard::kSize; ++row) {
        for (int col = 0; col < CQwertyBoard::kSize; ++col) {
            const int index = CQwertyBoard::CellIndex(row, col);
            int ch = board.m_aLetter[index];
            if (!IsBoardLetter(ch) && board.m_aBonus[index])
                ch = kBonusMark;
            else if (ch == ' ')
                continue;
            char line[32];
            std::snprintf(line, sizeof line, "%03d,%03d,", row, col);
            text += line;
            text += FoldAsciiLower(static_cast<unsigned char>(ch));
            text += ',';
            text += ColourLetter(board.m_aColour[index]);
            text += '\n';
        }
    }
    return text;
}

bool SaveBoardFile(const CQwertyBoard& board, const std::string& path)
{
    return WriteFileAtomically(path, BoardFileText(board));
}

BoardFileReport LoadBoardText(CQwertyBoard& board, std::string_view text)
{
    board.m_aBonus.fill(0);

    LoadState state;
    std::string piece;
    piece.reserve(kMaxPiece);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // CR LF is a line end, as a text-mode read delivers it.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        piece += text[i];
        if (text[i] == '\n' || piece.size() == kMaxPiece) {
            ApplyLine(board, piece, state);
            piece.clear();
        }
    }
    if (!piece.empty())
        ApplyLine(board, piece, state);

    // The player's colour is only recorded through the start cell; without its line the
    // colour in force before loading stays.
    if (state.startCellSeen)
        board.m_nPlayerColour = board.m_aColour[CQwertyBoard::kStartCell];
    for (int index = 0; index < CQwertyBoard::kCells; ++index)
        if (!IsBoardLetter(board.m_aLetter[index]))
            board.m_aColour[index] = board.m_nPlayerColour;
    board.InvalidateAll();
    return state.report;
}

// The caller runs the clear-board command first (which also hides a preview and empties the
// results); a file that cannot be read then leaves that cleared board as it is.
bool LoadBoardFile(CQwertyBoard& board, const std::string& path, BoardFileReport* report)
{
    std::string text;
    if (!ReadWholeFile(path, text))
        return false;
    const BoardFileReport result = LoadBoardText(board, text);
    if (report)
        *report = result;
    return true;
}
