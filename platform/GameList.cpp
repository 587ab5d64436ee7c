#include "platform/GameList.h"

#include "platform/GameSite.h"
#include "platform/WindowSearch.h"

GameListEntry RefreshGameList(IWindowService& windows)
{
    GameListEntry entry;
    for (const game_site::TitleSearch& search : game_site::kGameWindowSearches) {
        std::vector<std::string> include{std::string(search.first)};
        if (!search.second.empty())
            include.emplace_back(search.second);
        entry.m_hGameWnd = FindWindowByTitle(windows, include, {}, false, true, false);
        if (entry.m_hGameWnd != kNoWindow)
            break;
    }
    entry.m_strComboItem =
        entry.m_hGameWnd != kNoWindow ? windows.Title(entry.m_hGameWnd) : std::string(game_site::kNoGamesFound);
    return entry;
}
