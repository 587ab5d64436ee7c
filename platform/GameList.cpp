/*
 * Looks for the game window by running the title searches in priority order, each with its own
 * patterns plus any chosen title. RefreshGameList stops at the first search that finds a window.
 * FindGameWindows collects the matches of every search, each window once.
 */
#include "platform/GameList.h"

#include <algorithm>

#include "platform/GameSite.h"
#include "platform/WindowSearch.h"

namespace {

std::vector<std::string> IncludePatterns(const game_site::TitleSearch& search, const std::string& chosenTitle)
{
    // The first pattern is always included, the second only when it is not empty, and the chosen
    // title only when given. For example, {"in QWERTY", "table"} with the chosen title "Blue"
    // gives three patterns.
    std::vector<std::string> include{std::string(search.first)};
    if (!search.second.empty())
        include.emplace_back(search.second);
    if (!chosenTitle.empty())
        include.push_back(chosenTitle);
    return include;
}

}  // namespace

GameListEntry RefreshGameList(IWindowService& windows, const std::string& chosenTitle)
{
    GameListEntry entry;
    for (const game_site::TitleSearch& search : game_site::kGameWindowSearches) {
        entry.m_hGameWnd = FindWindowByTitle(windows, IncludePatterns(search, chosenTitle), {}, false, true, false);
        if (entry.m_hGameWnd != kNoWindow)
            break;
    }
    entry.m_strComboItem =
        entry.m_hGameWnd != kNoWindow ? windows.Title(entry.m_hGameWnd) : std::string(game_site::kNoGamesFound);
    return entry;
}

std::vector<WindowHandle> FindGameWindows(IWindowService& windows, const std::string& chosenTitle)
{
    std::vector<WindowHandle> found;
    // The window list is taken once, so every search tests the same windows in the same Z-order.
    const std::vector<WindowHandle> all = windows.TopLevelWindows();
    for (const game_site::TitleSearch& search : game_site::kGameWindowSearches) {
        WindowTitleQuery query{IncludePatterns(search, chosenTitle), {}, false, true, false, kNoWindow};
        for (WindowHandle window : all)
            if (TestWindowTitle(windows, window, query) && std::find(found.begin(), found.end(), window) == found.end())
                found.push_back(window);
    }
    return found;
}
