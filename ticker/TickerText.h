#pragma once

#include <cstddef>
#include <ctime>
#include <string>
#include <vector>

#include "ticker/TickerFile.h"

// Between two messages, and between the end and the start of a scrolling text.
inline constexpr const char* kTickerSeparator = " ... ";

// Due at now: the keyword is one of the list (case matters), start <= now <= end, and the
// ticker's second counter is below the message's limit.
bool IsTickerItemDue(const TickerItem& item, const std::vector<std::string>& keywords, int counter, std::time_t now);

// Appends the text of every due message, in file order, each after the first preceded by
// " ... ". The clock is read once, by the caller.
void BuildTickerText(const std::vector<TickerItem>& items, const std::vector<std::string>& keywords, int counter,
                     std::time_t now, std::string& text);

// One paint of the band: a text of which only `fitting` characters fit is shown from
// `position` on, followed by " ... " and the text again when the rest is shorter than the
// band; position then moves on by one, wrapping at the end. A text that fits is returned as is.
std::string ScrollTickerText(const std::string& text, std::size_t fitting, std::size_t& position);
