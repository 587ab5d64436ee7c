/*
 * Finds a top-level window by substrings of its title. FindWindowByTitle fills a WindowTitleQuery
 * and hands each window from TopLevelWindows, in the service's order, to TestWindowTitle until one
 * passes. TestWindowTitle filters by visibility, minimised and foreground state, then needs every
 * include pattern and no exclude pattern, and leaves the answer in the query's m_hResult. The
 * shorter overloads wrap one or two include patterns with no exclusions.
 */
#include "platform/WindowSearch.h"

#include <algorithm>
#include <cctype>

namespace {

char Folded(char ch)
{
    // The unsigned char cast keeps std::tolower defined for bytes above 127; folding works one
    // char at a time.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
}

bool Contains(const std::string& title, const std::string& pattern, bool caseSensitive)
{
    if (caseSensitive)
        return title.find(pattern) != std::string::npos;
    // An empty pattern matches every title here, as it does in the case-sensitive find above.
    return std::search(title.begin(), title.end(), pattern.begin(), pattern.end(),
                       [](char a, char b) { return Folded(a) == Folded(b); })
        != title.end();
}

}  // namespace

bool TestWindowTitle(IWindowService& windows, WindowHandle window, WindowTitleQuery& query)
{
    if (!windows.IsVisible(window))
        return false;
    if (query.m_bSkipMinimised && windows.IsMinimised(window))
        return false;
    if (query.m_bForegroundOnly && windows.ForegroundWindow() != window)
        return false;
    std::string title = windows.Title(window);
    // Titles are cut to kMaxTitleLength before matching, so text past that point never matches a
    // pattern.
    if (title.size() > kMaxTitleLength)
        title.resize(kMaxTitleLength);
    // Untitled windows never pass, even when the query has no patterns.
    if (title.empty())
        return false;
    for (const std::string& pattern : query.m_aInclude) {
        if (!Contains(title, pattern, query.m_bCaseSensitive)) {
            // Windows dropped by the earlier filters return without touching m_hResult; a failed
            // pattern resets it to kNoWindow.
            query.m_hResult = kNoWindow;
            return false;
        }
    }
    for (const std::string& pattern : query.m_aExclude) {
        if (Contains(title, pattern, query.m_bCaseSensitive)) {
            query.m_hResult = kNoWindow;
            return false;
        }
    }
    query.m_hResult = window;
    return true;
}

WindowHandle FindWindowByTitle(IWindowService& windows, const std::vector<std::string>& include,
                               const std::vector<std::string>& exclude, bool foregroundOnly, bool skipMinimised,
                               bool caseSensitive)
{
    // Aggregate initialisation in field order: include, exclude, the three flags, then the result.
    WindowTitleQuery query{include, exclude, foregroundOnly, skipMinimised, caseSensitive, kNoWindow};
    for (WindowHandle window : windows.TopLevelWindows())
        if (TestWindowTitle(windows, window, query))
            break;
    // kNoWindow when no window passes, including when there are no top-level windows.
    return query.m_hResult;
}

WindowHandle FindWindowByTitle(IWindowService& windows, const std::string& include, bool foregroundOnly,
                               bool skipMinimised, bool caseSensitive)
{
    return FindWindowByTitle(windows, std::vector<std::string>{include}, {}, foregroundOnly, skipMinimised,
                             caseSensitive);
}

WindowHandle FindWindowByTitle(IWindowService& windows, const std::string& include1, const std::string& include2,
                               bool foregroundOnly, bool skipMinimised, bool caseSensitive)
{
    return FindWindowByTitle(windows, std::vector<std::string>{include1, include2}, {}, foregroundOnly, skipMinimised,
                             caseSensitive);
}
