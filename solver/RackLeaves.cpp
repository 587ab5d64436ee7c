#include "solver/RackLeaves.h"

#include <algorithm>

RackLeaves::RackLeaves(std::string_view rack, const LeaveValues& values, LeaveValues::Phase phase)
{
    std::array<char, LeaveValues::kMaxLeave> kinds{};
    int kindCount = 0;
    int tiles = 0;
    for (const char tile : rack.substr(0, LeaveValues::kMaxLeave)) {
        if ((tile < 'a' || tile > 'z') && tile != '?')
            continue;
        if (m_have[static_cast<unsigned char>(tile)]++ == 0)
            kinds[static_cast<std::size_t>(kindCount++)] = tile;
        ++tiles;
    }
    m_nBlanks = m_have['?'];
    int size = 1;
    for (int k = 0; k < kindCount; ++k) {
        const auto kind = static_cast<unsigned char>(kinds[static_cast<std::size_t>(k)]);
        m_place[kind] = size;
        size *= m_have[kind] + 1;
    }
    // An upper-case letter is laid by a blank.
    for (int letter = 'A'; letter <= 'Z'; ++letter)
        m_place[static_cast<std::size_t>(letter)] = m_place['?'];
    // A letter's own tile while one is left, else a blank; a letter without tiles (upper case
    // ones too) always a blank.
    for (int letter = 'A'; letter <= 'z'; ++letter)
        for (int before = 0; before < kMaxCopies; ++before)
            m_placeOfCopy[static_cast<unsigned>(letter) % kLetterSlots][static_cast<std::size_t>(before)] =
                before < m_have[static_cast<std::size_t>(letter)] ? m_place[static_cast<std::size_t>(letter)] : m_place['?'];
    ValueLeaves({kinds.data(), static_cast<std::size_t>(kindCount)}, values, phase, tiles);
}

namespace {

// As std::lround for the values a leave can have (far inside int's range), halves away from
// zero, without the library call: the part cut off by truncation is exact.
int RoundedPoints(double value)
{
    const auto whole = static_cast<int>(value);
    const double rest = value - whole;
    return whole + (rest >= 0.5) - (rest <= -0.5);
}

}  // namespace

// Every leave, kind after kind, each copy kept adding its tile to the value so far: the leaves
// that keep the same of the first kinds share that part of the sum, and each leave's value is
// the very sum its text gives (the same additions in the same order).
void RackLeaves::ValueLeaves(std::span<const char> kinds, const LeaveValues& values, LeaveValues::Phase phase,
                             int tiles)
{
    struct Part
    {
        int kind;      // the next kind to choose the copies kept of
        int index;     // of the leave: the copies taken so far
        double value;  // the tiles kept so far
        int vowels;
        int consonants;
        int kept;
        int keptBlanks;
    };
    // Depth first: open are at most the choices left at each kind on the way, so no more than
    // the rack's tiles and kinds together.
    std::array<Part, 2 * LeaveValues::kMaxLeave + 1> parts;
    // Per tiles placed and blanks kept: the highest value of those leaves, if any.
    std::array<std::array<int, LeaveValues::kMaxLeave + 1>, LeaveValues::kMaxLeave + 1> highest{};
    std::array<std::array<bool, LeaveValues::kMaxLeave + 1>, LeaveValues::kMaxLeave + 1> seen{};
    int open = 0;
    parts[static_cast<std::size_t>(open++)] = {0, 0, 0.0, 0, 0, 0, 0};
    while (open > 0) {
        const Part part = parts[static_cast<std::size_t>(--open)];
        if (part.kind == static_cast<int>(kinds.size())) {
            const int value = RoundedPoints(values.WithBalance(part.value, part.vowels, part.consonants, phase));
            m_value[static_cast<std::size_t>(part.index)] = value;
            const auto placed = static_cast<std::size_t>(tiles - part.kept);
            const auto blanks = static_cast<std::size_t>(part.keptBlanks);
            highest[placed][blanks] = seen[placed][blanks] ? std::max(highest[placed][blanks], value) : value;
            seen[placed][blanks] = true;
            continue;
        }
        const char kind = kinds[static_cast<std::size_t>(part.kind)];
        const int copies = m_have[static_cast<unsigned char>(kind)];
        const int place = m_place[static_cast<unsigned char>(kind)];
        const bool letter = kind != '?';
        const bool vowel = LeaveValues::IsVowel(kind);
        double value = part.value;
        for (int keep = 0; keep <= copies; ++keep) {
            if (keep > 0)
                value = values.WithTile(value, kind, keep - 1, phase);
            parts[static_cast<std::size_t>(open++)] = {part.kind + 1,
                                                       part.index + (copies - keep) * place,
                                                       value,
                                                       part.vowels + (letter && vowel ? keep : 0),
                                                       part.consonants + (letter && !vowel ? keep : 0),
                                                       part.kept + keep,
                                                       part.keptBlanks + (letter ? 0 : keep)};
        }
    }
    // Keeping at most so many blanks: the best of the leaves that keep as many or fewer. Below
    // the fewest any leave of a size keeps, no move gives such a leave; the best of the size
    // still bounds it.
    for (std::size_t placed = 0; placed <= LeaveValues::kMaxLeave; ++placed) {
        std::array<int, LeaveValues::kMaxLeave + 1>& bound = m_highestAfter[placed];
        int fewest = -1;
        int best = 0;
        for (int blanks = 0; blanks <= m_nBlanks; ++blanks) {
            const auto b = static_cast<std::size_t>(blanks);
            if (seen[placed][b]) {
                best = fewest < 0 ? highest[placed][b] : std::max(best, highest[placed][b]);
                fewest = fewest < 0 ? blanks : fewest;
            }
            bound[b] = best;
        }
        for (int blanks = 0; blanks < fewest; ++blanks)
            bound[static_cast<std::size_t>(blanks)] = best;
    }
}

int RackLeaves::AfterPlaced(const char* placed, int count) const
{
    int index = 0;
    for (int i = 0; i < count; ++i)
        index += m_place[static_cast<unsigned char>(placed[i])];
    return Value(index);
}
