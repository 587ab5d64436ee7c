/*
 * Writes a list of solver moves as an aligned text table, tab-separated fields or JSON. Each
 * writer walks the slots in the order given and turns each one into MoveFields through FieldsOf:
 * the bag's record plus its display word and display subwords. All three writers print the row,
 * column, direction and total. JSON and TSV print every field, and all three add leave or equity
 * only when the bag ranks by equity. WriteResults only chooses the writer.
 */
#include "programs/tavrin-solve/ResultWriter.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "common/JsonWriter.h"
#include "solver/BoardCombinationBag.h"
#include "solver/ResultText.h"

namespace {

// Every field of a move, in output order.
struct MoveFields
{
    int slot;
    // A reference into the bag's records, so a MoveFields must not outlive the bag.
    const CBoardCombination& record;
    std::string display;
    std::string displaySubwords;
};

MoveFields FieldsOf(const CBoardCombinationBag& bag, int slot)
{
    // The slot is used as an index into m_aRecords with no range check; callers must pass slots
    // that exist.
    const CBoardCombination& record = bag.m_aRecords[static_cast<std::size_t>(slot)];
    return {slot, record, DisplayWord(record), DisplaySubwords(record.m_szSubwords)};
}

// Escapes tab, newline, carriage return and backslash so that one field never spans columns or
// lines, e.g. "a<TAB>b" becomes the four characters a\tb. Because backslash is doubled, an escape
// cannot be confused with literal text.
std::string TsvField(const std::string& text)
{
    std::string out;
    for (char ch : text) {
        switch (ch) {
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\\': out += "\\\\"; break;
        default: out += ch;
        }
    }
    return out;
}

void WriteJson(std::ostream& out, const CBoardCombinationBag& bag, const std::vector<int>& slots)
{
    JsonWriter json;
    // found and stored are reported separately, since the bag may keep fewer moves than the search
    // found.
    json.BeginObject().Key("found").Number(bag.m_nFound).Key("stored").Number(bag.m_nStored);
    json.Key("moves").BeginArray(JsonWriter::Items::OnePerLine);
    for (int slot : slots) {
        const MoveFields m = FieldsOf(bag, slot);
        const CBoardCombination& r = m.record;
        json.BeginObject()
            .Key("slot").Number(m.slot)
            .Key("row").Number(r.m_nRow)
            .Key("col").Number(r.m_nCol)
            .Key("vertical").Bool(r.m_bVertical)
            .Key("word").String(r.m_szWord)
            .Key("placed").String(r.m_szPlaced)
            .Key("line").String(r.m_szLine)
            .Key("subwords").String(r.m_szSubwords)
            .Key("score").Number(r.m_nScore)
            .Key("subscore").Number(r.m_nSubScore)
            .Key("total").Number(r.Total());
        // leave and equity are added only under equity ranking, so the two kinds of output carry
        // different keys.
        if (bag.RanksByEquity())
            json.Key("leave").Number(r.m_nLeave).Key("equity").Number(r.Equity());
        json.Key("display").String(m.display)
            .Key("display_subwords").String(m.displaySubwords)
            .EndObject();
    }
    json.EndArray().EndObject();
    out << json.Text() << '\n';
}

void WriteTsv(std::ostream& out, const CBoardCombinationBag& bag, const std::vector<int>& slots)
{
    // Decides once for the header and every row, so the column count always matches.
    const bool equity = bag.RanksByEquity();
    out << "slot\trow\tcol\tvertical\tword\tplaced\tline\tsubwords\tscore\tsubscore\ttotal\t"
        << (equity ? "leave\tequity\t" : "") << "display\tdisplay_subwords\n";
    for (int slot : slots) {
        const MoveFields m = FieldsOf(bag, slot);
        const CBoardCombination& r = m.record;
        // The bool streams without boolalpha, so vertical prints as 1 or 0.
        out << m.slot << '\t' << r.m_nRow << '\t' << r.m_nCol << '\t' << r.m_bVertical << '\t' << TsvField(r.m_szWord)
            << '\t' << TsvField(r.m_szPlaced) << '\t' << TsvField(r.m_szLine) << '\t' << TsvField(r.m_szSubwords)
            << '\t' << r.m_nScore << '\t' << r.m_nSubScore << '\t' << r.Total() << '\t';
        if (equity)
            out << r.m_nLeave << '\t' << r.Equity() << '\t';
        out << TsvField(m.display) << '\t' << TsvField(m.displaySubwords) << '\n';
    }
}

// The results list's columns, then where the word lies.
void WriteText(std::ostream& out, const CBoardCombinationBag& bag, const std::vector<int>& slots)
{
    std::vector<MoveFields> moves;
    // The starting widths equal the header lengths ("Word" is 4, "Subword" is 7), so headers and
    // cells always fit their columns.
    std::size_t wordWidth = 4;
    std::size_t subwordWidth = 7;
    for (int slot : slots) {
        moves.push_back(FieldsOf(bag, slot));
        wordWidth = std::max(wordWidth, moves.back().display.size());
        subwordWidth = std::max(subwordWidth, moves.back().displaySubwords.size());
    }
    // width - size cannot underflow, because every width is the maximum over all rows and the
    // header.
    auto pad = [&](const std::string& text, std::size_t width) { return text + std::string(width - text.size(), ' '); };
    const bool equity = bag.RanksByEquity();
    out << pad("Word", wordWidth) << "  " << pad("Subword", subwordWidth) << "  Score" << (equity ? "  Equity" : "")
        << "  Row  Col  Direction\n";
    for (const MoveFields& m : moves) {
        char numbers[80];
        char equityColumn[16] = "";
        // "  %6d" writes at most 8 characters for a 6-digit equity; a longer one is cut to fit the
        // 16-byte buffer.
        if (equity)
            std::snprintf(equityColumn, sizeof equityColumn, "  %6d", m.record.Equity());
        // The total is right-aligned in 5 columns, e.g. 42 gives "   42". The equity column, empty
        // without equity ranking, sits between the total and the row.
        std::snprintf(numbers, sizeof numbers, "%5d%s  %3d  %3d  %s", m.record.Total(), equityColumn, m.record.m_nRow,
                      m.record.m_nCol, m.record.m_bVertical ? "down" : "across");
        out << pad(m.display, wordWidth) << "  " << pad(m.displaySubwords, subwordWidth) << "  " << numbers << '\n';
    }
}

}  // namespace

void WriteResults(std::ostream& out, const CBoardCombinationBag& bag, const std::vector<int>& slots,
                  OutputFormat format)
{
    // Every OutputFormat value has a case; any other value writes nothing.
    switch (format) {
    case OutputFormat::Json: WriteJson(out, bag, slots); break;
    case OutputFormat::Tsv: WriteTsv(out, bag, slots); break;
    case OutputFormat::Text: WriteText(out, bag, slots); break;
    }
}
