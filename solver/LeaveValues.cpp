/*
 * Turns a leave (the tiles a move keeps) into feature counts or a point value, using one weight
 * table per phase, and reads and writes those tables as text. Features and Value walk the leave
 * the same way: a count per tile kind, one extra count per copy past the first, and one
 * vowel/consonant balance cell. Value adds the weights through WithTile and WithBalance in that
 * order. ToText writes a line per nonzero weight, and FromText parses those same lines into
 * m_weights. LoadLeaveValues reads the file and hands its text to FromText.
 */
#include "solver/LeaveValues.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "common/DataFiles.h"
#include "common/RegularFile.h"

namespace {

// Indexed by Phase (kDrawing 0, kBagEmpty 1). The same strings are written by ToText and matched
// against the first word by FromText.
constexpr const char* kPhaseNames[2] = {"drawing", "bag-empty"};
constexpr int kDuplicateFeature = LeaveValues::kTileKinds;  // then one per tile kind
// The first balance cell, equal to BalanceFeature(0, 0), which is 54.
constexpr int kBalanceFeature = 2 * LeaveValues::kTileKinds;

char KindName(int kind)
{
    // Kind 26 (the blank) is written as '?', which TileKind maps back to 26, so "tile ?" lines
    // read back in.
    return kind < 26 ? static_cast<char>('a' + kind) : '?';
}

// "%.6g" in the C locale's form whatever the process's locale: '.' is the only separator used.
std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    for (char* p = text; *p; ++p)
        if (*p == ',')
            *p = '.';
    return text;
}

bool ParseNumber(const std::string& word, double& value)
{
    std::istringstream in(word);
    in.imbue(std::locale::classic());
    in >> value;
    // Fails on trailing text such as "1.5x", on an empty word, and on inf or nan.
    return in && in.peek() == std::char_traits<char>::eof() && std::isfinite(value);
}

bool ParseCount(const std::string& word, int& count)
{
    // Exactly one digit from 0 to kMaxLeave: "9" and "10" are rejected.
    if (word.size() != 1 || word[0] < '0' || word[0] > '0' + LeaveValues::kMaxLeave)
        return false;
    count = word[0] - '0';
    return true;
}

}  // namespace

// Adds into features rather than overwriting, so the caller must zero it first. For example,
// "eel?" adds 2 to e (4), 1 to l (11), 1 to the blank (26), 1 to duplicate e (31), and 1 to
// balance cell 54 + 2*9 + 1 = 73.
void LeaveValues::Features(std::string_view leave, std::array<double, kFeatures>& features)
{
    std::array<int, kTileKinds> counts{};
    int vowels = 0;
    int consonants = 0;
    for (const char tile : leave) {
        const int kind = TileKind(tile);
        // Characters that are not tiles add nothing and do not count toward the balance.
        if (kind < 0)
            continue;
        ++counts[static_cast<std::size_t>(kind)];
        if (kind < 26)
            ++(LeaveValues::IsVowel(tile) ? vowels : consonants);
    }
    for (int kind = 0; kind < kTileKinds; ++kind) {
        const int count = counts[static_cast<std::size_t>(kind)];
        features[static_cast<std::size_t>(kind)] += count;
        if (count > 1)
            features[static_cast<std::size_t>(kDuplicateFeature + kind)] += count - 1;
    }
    // The blank was counted as neither vowel nor consonant.
    if (vowels + consonants <= kMaxLeave)
        features[static_cast<std::size_t>(LeaveValues::BalanceFeature(vowels, consonants))] += 1;
}

// The features' weights summed tile by tile, as Features counts them: a rack's every leave is
// valued at each solve, so no feature vector is filled.
double LeaveValues::Value(std::string_view leave, Phase phase) const
{
    // Counts every character, valid or not, so any string longer than kMaxLeave is worth 0.
    if (leave.size() > static_cast<std::size_t>(kMaxLeave))
        return 0;
    std::array<std::uint8_t, kTileKinds> counts{};
    int vowels = 0;
    int consonants = 0;
    double value = 0;
    for (const char tile : leave) {
        const int kind = TileKind(tile);
        if (kind < 0)
            continue;
        // The post-increment passes the copies already seen. In "ss" the first s adds only its
        // tile weight, and the second adds tile plus duplicate, matching Features' count - 1.
        value = WithTile(value, tile, counts[static_cast<std::size_t>(kind)]++, phase);
        if (kind < 26)
            ++(IsVowel(tile) ? vowels : consonants);
    }
    return WithBalance(value, vowels, consonants, phase);
}

std::string LeaveValues::ToText() const
{
    std::string text;
    // The drawing phase is written first, then bag-empty, each in feature order.
    for (int phase = 0; phase < 2; ++phase) {
        const auto& weights = m_weights[static_cast<std::size_t>(phase)];
        const std::string prefix = kPhaseNames[phase];
        for (int i = 0; i < kFeatures; ++i) {
            const double weight = weights[static_cast<std::size_t>(i)];
            // Zero weights are left out: FromText starts from an all-zero table, so they come back
            // as 0.
            if (weight == 0)
                continue;
            std::string name;
            if (i < kTileKinds)
                name = std::string("tile ") + KindName(i);
            else if (i < kBalanceFeature)
                name = std::string("duplicate ") + KindName(i - kDuplicateFeature);
            else
                name = "balance " + std::to_string((i - kBalanceFeature) / (kMaxLeave + 1)) + ' '
                    + std::to_string((i - kBalanceFeature) % (kMaxLeave + 1));
            // Number keeps six significant digits, so a weight can read back slightly changed.
            text += prefix + ' ' + name + ' ' + Number(weight) + '\n';
        }
    }
    return text;
}

bool LeaveValues::FromText(std::string_view text, std::string& error)
{
    // Parsed into a local table so that a bad line leaves m_weights untouched. Features with no
    // line are 0, and when a feature appears twice the later line wins.
    std::array<std::array<double, kFeatures>, 2> weights{};
    std::istringstream lines{std::string(text)};
    std::string line;
    // number counts every line, comments and blank ones included, starting at 1.
    for (int number = 1; std::getline(lines, line); ++number) {
        // Lets CRLF files parse.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Only a '#' in the first column starts a comment. A line of spaces, or one with spaces
        // before '#', fails as not a leave value.
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream in(line);
        std::vector<std::string> words;
        for (std::string word; in >> word;)
            words.push_back(word);
        int phase = -1;
        for (int p = 0; p < 2; ++p)
            if (!words.empty() && words[0] == kPhaseNames[p])
                phase = p;
        int feature = -1;
        int vowels = 0;
        int consonants = 0;
        // Each form needs a phase, a feature word, at least one argument and the weight.
        if (phase < 0 || words.size() < 3)
            feature = -1;
        else if (words[1] == "tile" && words.size() == 4 && words[2].size() == 1)
            feature = TileKind(words[2][0]);
        else if (words[1] == "duplicate" && words.size() == 4 && words[2].size() == 1 && TileKind(words[2][0]) >= 0)
            feature = kDuplicateFeature + TileKind(words[2][0]);
        else if (words[1] == "balance" && words.size() == 5 && ParseCount(words[2], vowels)
                 && ParseCount(words[3], consonants))
            feature = LeaveValues::BalanceFeature(vowels, consonants);
        double weight = 0;
        // The weight is always the last word. When feature is negative, the short-circuit keeps
        // back() from being called on an empty word list.
        if (feature < 0 || !ParseNumber(words.back(), weight)) {
            error = "line " + std::to_string(number) + ": not a leave value: " + line;
            return false;
        }
        weights[static_cast<std::size_t>(phase)][static_cast<std::size_t>(feature)] = weight;
    }
    // Both phases are replaced together, and only after every line has parsed.
    m_weights = weights;
    return true;
}

bool LoadLeaveValues(const std::string& path, LeaveValues& values, std::string& error)
{
    // An empty path means the default file found by the program's data search.
    const std::string file = path.empty() ? FindDataFile(ProgramDataSearch(), "leaves.dat") : path;
    std::string text;
    std::string why;
    if (!ReadRegularFile(file, text, why)) {
        error = "Can't read leave values: " + file + ": " + why;
        return false;
    }
    // On a parse failure, values keeps its earlier weights.
    if (!values.FromText(text, why)) {
        error = "Can't read leave values: " + file + ": " + why;
        return false;
    }
    return true;
}
