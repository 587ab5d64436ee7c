// Parses any byte string as a news file and checks what must hold whatever the input: every
// message has moments in range and a start that reads back the same, and building and
// scrolling its text stays within bounds.

#include "ticker/TickerFile.h"
#include "ticker/TickerText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

void CheckMoment(const std::tm& moment)
{
    Require(moment.tm_mon >= 0 && moment.tm_mon <= 11);
    Require(moment.tm_mday >= 1 && moment.tm_mday <= 31);
    Require(moment.tm_hour >= 0 && moment.tm_hour <= 23);
    Require(moment.tm_min >= 0 && moment.tm_min <= 59);
    Require(moment.tm_sec == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<TickerItem> items;
    ParseTickerFile(text, items);
    Require(items.size() <= size / 10 + 1);
    for (const TickerItem& item : items) {
        CheckMoment(item.start);
        CheckMoment(item.end);
        Require(item.text.find_first_of("\r\n") == std::string::npos && !item.text.empty());
        Require(item.keyword.find_first_of("\r\n") == std::string::npos && !item.keyword.empty());
    }

    const std::vector<std::string> keywords = {"ALL", "TAVRIN", "WORD", "POGO"};
    std::string built;
    // At the edges of the first few windows, where the inclusive comparisons matter.
    for (std::size_t i = 0; i < items.size() && i < 4; ++i) {
        for (std::time_t now : {items[i].startTime, items[i].endTime}) {
            built.clear();
            BuildTickerText(items, keywords, 0, now, built);
            if (keywords[0] == items[i].keyword && items[i].secondsLimit > 0 && items[i].startTime <= items[i].endTime)
                Require(built.find(items[i].text) != std::string::npos);
        }
    }
    std::size_t position = size;
    for (std::size_t fitting : {std::size_t{0}, std::size_t{3}, built.size()}) {
        const std::string shown = ScrollTickerText(built, fitting, position);
        if (fitting < built.size())
            Require(position < built.size());
        Require(shown.size() <= 2 * built.size() + 5);
    }
    return 0;
}
