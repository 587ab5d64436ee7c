/*
 * Builds the user's failure line and a JSON list of unreadable places from a reading that did not
 * end in Read.
 */
#include "screen/ScanReport.h"

#include <algorithm>

#include "common/JsonWriter.h"

namespace {

// At most this many places are named; longer lists end with ", ...".
constexpr std::size_t kListedPlaces = 8;

// A place counts as a cell when its text starts with "row ".
bool IsCell(const std::string& place) { return place.rfind("row ", 0) == 0; }

}  // namespace

std::string ScanFailureText(ScanStatus status, const ScanReading& reading)
{
    const std::string found = "The board was found at " + std::to_string(reading.placement.Percent()) + "%";
    switch (status) {
    case ScanStatus::Read:
        return "";
    case ScanStatus::NoBoard:
        return "The selected game has no qwerty board";
    case ScanStatus::OutsidePicture:
        return found + " but lies partly outside the picture";
    case ScanStatus::Unreadable:
        break;
    }
    const auto& places = reading.unreadable;
    // The noun is "cell" only if every place is a cell. For ten cells the text reads "... 10 cells
    // could not be read (", then eight names, then ", ...)". all_of is true on an empty list,
    // giving "0 cells".
    const bool cells = std::all_of(places.begin(), places.end(), IsCell);
    std::string text = found + " but " + std::to_string(places.size()) + (cells ? " cell" : " place")
        + (places.size() == 1 ? "" : "s") + " could not be read (";
    for (std::size_t i = 0; i < places.size() && i < kListedPlaces; ++i)
        text += (i ? ", " : "") + places[i];
    if (places.size() > kListedPlaces)
        text += ", ...";
    return text + ")";
}

std::string UnreadableJson(const ScanReading& reading)
{
    std::string json = "[";
    for (std::size_t i = 0; i < reading.unreadable.size(); ++i)
        json += (i ? ", " : "") + JsonQuoted(reading.unreadable[i]);
    return json + "]";
}
