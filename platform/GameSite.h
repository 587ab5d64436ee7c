#pragma once

#include <array>
#include <string_view>

// What the game's windows are called. The site's host name is ours to choose; the sixth search
// wants it with its leading dot.
namespace game_site {

constexpr std::string_view kDomain = ".qwerty-tables.example";

// The title searches for the game window, in order of priority; an empty second pattern means
// the search has one.
struct TitleSearch
{
    std::string_view first;
    std::string_view second;
};
constexpr std::array<TitleSearch, 7> kGameWindowSearches{{
    {"framesetcntr.jsp", ""},
    {"in QWERTY", "table"},
    {"Qwerty |", ""},
    {"#game", ""},
    {"rmn=WindowController", ""},
    {"game", kDomain},
    {"in QWERTY", ""},
}};

constexpr std::string_view kNoGamesFound = "NO GAMES FOUND";
constexpr std::string_view kWaitingForPlayersTitle = "Waiting for Player(s)";
constexpr std::string_view kPlayAgainTitle = "Play Again?";

}  // namespace game_site
