#pragma once

#include <string>
#include <string_view>

// text as a JSON string literal, quotes included; control bytes escaped.
std::string JsonQuoted(std::string_view text);
