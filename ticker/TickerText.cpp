/*
 * Picks the ticker messages due at a given moment and scrolls their joined text across a band of
 * fixed width. BuildTickerText filters the items with IsTickerItemDue and joins them with
 * kTickerSeparator; ScrollTickerText is called once per paint and keeps its place in the caller's
 * position.
 */
#include "ticker/TickerText.h"

#include <algorithm>

bool IsTickerItemDue(const TickerItem& item, const std::vector<std::string>& keywords, int counter, std::time_t now)
{
    if (std::find(keywords.begin(), keywords.end(), item.keyword) == keywords.end())
        return false;
    // Both ends of the time window are inclusive.
    return std::difftime(now, item.startTime) >= 0 && std::difftime(item.endTime, now) >= 0
        && counter < item.secondsLimit;
}

void BuildTickerText(const std::vector<TickerItem>& items, const std::vector<std::string>& keywords, int counter,
                     std::time_t now, std::string& text)
{
    for (const TickerItem& item : items) {
        if (!IsTickerItemDue(item, keywords, counter, now))
            continue;
        if (!text.empty())
            text += kTickerSeparator;
        text += item.text;
    }
}

std::string ScrollTickerText(const std::string& text, std::size_t fitting, std::size_t& position)
{
    if (fitting >= text.size())
        return text;
    // The text may have become shorter since the last paint.
    if (position >= text.size())
        position = 0;
    std::string shown = text.substr(position);
    // When the tail is shorter than the band, the text starts again after the separator; e.g. text
    // abcdef, fitting 4 and position 4 show "ef ... abcdef", and position becomes 5.
    if (shown.size() < fitting) {
        shown += kTickerSeparator;
        shown += text;
    }
    if (++position >= text.size())
        position = 0;
    return shown;
}
