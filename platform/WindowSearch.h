#pragma once

#include <string>
#include <vector>

#include "platform/Desktop.h"

// One title search: what a window's title must and must not hold, and which windows count.
struct WindowTitleQuery
{
    std::vector<std::string> m_aInclude;
    std::vector<std::string> m_aExclude;
    bool m_bForegroundOnly = false;
    bool m_bSkipMinimised = true;
    bool m_bCaseSensitive = false;
    WindowHandle m_hResult = kNoWindow;
};

// Titles are tested on this many characters at most.
constexpr std::size_t kMaxTitleLength = 16767;

// The test of one window: true when the query has its result and the search stops.
bool TestWindowTitle(IWindowService& windows, WindowHandle window, WindowTitleQuery& query);

// The first top-level window in Z-order from the top that passes; kNoWindow when none.
WindowHandle FindWindowByTitle(IWindowService& windows, const std::vector<std::string>& include,
                               const std::vector<std::string>& exclude, bool foregroundOnly, bool skipMinimised,
                               bool caseSensitive);
WindowHandle FindWindowByTitle(IWindowService& windows, const std::string& include, bool foregroundOnly,
                               bool skipMinimised, bool caseSensitive);
WindowHandle FindWindowByTitle(IWindowService& windows, const std::string& include1, const std::string& include2,
                               bool foregroundOnly, bool skipMinimised, bool caseSensitive);
