#pragma once

#include <string>
#include <vector>

#include "platform/Desktop.h"

// The outcome of one game search: the window (kNoWindow for none) and the one item the game
// combo shows, its title or "NO GAMES FOUND".
struct GameListEntry
{
    WindowHandle m_hGameWnd = kNoWindow;
    std::string m_strComboItem;
};

// The seven title searches in order; the first that finds a window wins, whatever the Z-order
// of the windows that later searches would find. With a chosen title, a window counts only when
// its title also holds that text, in any letter case, as the searches' own patterns match.
GameListEntry RefreshGameList(IWindowService& windows, const std::string& chosenTitle = "");

// Every window that the searches would find, in the order they would choose them (by search,
// then from the top of the Z-order), each once; the same chosen title narrows them.
std::vector<WindowHandle> FindGameWindows(IWindowService& windows, const std::string& chosenTitle = "");
