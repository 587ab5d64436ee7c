#pragma once

#include <string>

#include "platform/Desktop.h"

// The outcome of one game search: the window (kNoWindow for none) and the one item the game
// combo shows, its title or "NO GAMES FOUND".
struct GameListEntry
{
    WindowHandle m_hGameWnd = kNoWindow;
    std::string m_strComboItem;
};

// The seven title searches in order; the first that finds a window wins, whatever the Z-order
// of the windows that later searches would find.
GameListEntry RefreshGameList(IWindowService& windows);
