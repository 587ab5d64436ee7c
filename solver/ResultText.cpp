/*
 * Turns found move records into display text and picks which of a bag's records a list shows. A
 * word's blank-laid letters (upper case) are repeated in parentheses before Qu is unfolded. The
 * filters test a record's start cell, end cell or covered span, and its length. ListedSlots
 * gathers the passing slots in bag order, and ListedSlotsByScore reorders them by equity.
 */
#include "solver/ResultText.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "dictionary/WordForms.h"
#include "solver/BoardCombinationBag.h"

// Copies text, then appends " (", each upper-case (blank-laid) letter in order, and ")" when there
// is at least one, so "caT" gives "caT (T)"; output is cut at outSize - 1 bytes and the length
// written is returned.
std::size_t FormatWithBlankMarks(const char* text, char* out, std::size_t outSize)
{
    // With no room even for the terminator nothing is written, not even it.
    if (outSize == 0)
        return 0;
    std::size_t length = 0;
    auto put = [&](char ch) {
        // One byte always stays free, so the terminator below never falls outside out.
        if (length + 1 < outSize)
            out[length++] = ch;
    };
    for (const char* p = text; *p; ++p)
        put(*p);
    bool hasBlank = false;
    for (const char* p = text; *p; ++p) {
        if (*p >= 'A' && *p <= 'Z') {
            if (!hasBlank) {
                put(' ');
                put('(');
                hasBlank = true;
            }
            put(*p);
        }
    }
    if (hasBlank)
        put(')');
    out[length] = '\0';
    return length;
}

namespace {

std::string Unfolded(const char* text)
{
    char buffer[512];
    UnfoldQu(text, buffer, sizeof buffer);
    return buffer;
}

int LastRow(const CBoardCombination& record)
{
    // A vertical word runs down from its start row, so its last row adds length minus one while
    // the column stays; a horizontal word is the reverse.
    return record.m_bVertical ? record.m_nRow + static_cast<int>(std::strlen(record.m_szWord)) - 1 : record.m_nRow;
}

int LastCol(const CBoardCombination& record)
{
    return record.m_bVertical ? record.m_nCol : record.m_nCol + static_cast<int>(std::strlen(record.m_szWord)) - 1;
}

}  // namespace

std::string DisplayWord(const CBoardCombination& record)
{
    char marked[64];
    FormatWithBlankMarks(record.m_szWord, marked, sizeof marked);
    return Unfolded(marked);
}

std::string DisplaySubwords(const char* subwords)
{
    char lowered[256];
    std::size_t i = 0;
    // Lower-cases at most 255 bytes and drops the rest, keeping room for the terminator.
    for (; subwords[i] && i + 1 < sizeof lowered; ++i)
        lowered[i] = AsciiLower(subwords[i]);
    lowered[i] = '\0';
    return Unfolded(lowered);
}

bool PassesCellFilter(const CBoardCombination& record, int cellFilter, int selectedRow, int selectedCol)
{
    switch (cellFilter) {
    case kStartInCell:
        return record.m_nRow == selectedRow && record.m_nCol == selectedCol;
    case kEndInCell:
        return LastRow(record) == selectedRow && LastCol(record) == selectedCol;
    case kUseCell:
        return record.m_nRow <= selectedRow && selectedRow <= LastRow(record) && record.m_nCol <= selectedCol
            && selectedCol <= LastCol(record);
    case kAllCells:
        return true;
    default:
        return false;
    }
}

bool PassesLengthFilter(const CBoardCombination& record, int lengthFilter)
{
    const int length = static_cast<int>(std::strlen(record.m_szWord));
    // Filters below kNineAndLonger pick one length counted from two: filter 0 lists two-letter
    // words, filter 3 five-letter ones.
    if (lengthFilter >= 0 && lengthFilter < kNineAndLonger)
        return length == lengthFilter + 2;
    if (lengthFilter == kNineAndLonger)
        return length >= 9;
    // Any other filter value passes a record only when it is kAllLengths.
    return lengthFilter == kAllLengths;
}

std::string FoundStatusText(int found, long long elapsedMs)
{
    // A negative time would give negative quotient and remainder, so it shows as zero.
    if (elapsedMs < 0)
        elapsedMs = 0;
    char text[96];
    // Milliseconds print as seconds with three decimals: 12345 gives "12.345".
    std::snprintf(text, sizeof text, "Found %d words in %lld.%03lld seconds", found, elapsedMs / 1000, elapsedMs % 1000);
    return text;
}

std::vector<int> ListedSlots(const CBoardCombinationBag& bag, int cellFilter, int lengthFilter, int selectedRow,
                             int selectedCol)
{
    std::vector<int> slots;
    for (int slot = 0; slot < bag.m_nStored; ++slot) {
        const CBoardCombination& record = bag.m_aRecords[static_cast<std::size_t>(slot)];
        if (PassesCellFilter(record, cellFilter, selectedRow, selectedCol) && PassesLengthFilter(record, lengthFilter))
            slots.push_back(slot);
    }
    return slots;
}

std::vector<int> ListedSlotsByScore(const CBoardCombinationBag& bag, int cellFilter, int lengthFilter, int selectedRow,
                                    int selectedCol)
{
    std::vector<int> slots = ListedSlots(bag, cellFilter, lengthFilter, selectedRow, selectedCol);
    // Highest equity first; stable_sort keeps bag order among records of equal equity.
    std::stable_sort(slots.begin(), slots.end(), [&](int a, int b) {
        return bag.m_aRecords[static_cast<std::size_t>(a)].Equity() > bag.m_aRecords[static_cast<std::size_t>(b)].Equity();
    });
    return slots;
}
