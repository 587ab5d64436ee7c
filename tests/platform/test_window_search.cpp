/*
 * Tests that check how top-level windows are found by title on a simulated desktop.
 * FindWindowByTitle is driven through a table of cases: every include string must appear, no
 * exclude string may appear, hidden and empty-titled windows are passed over, minimised ones are
 * skipped when asked, the foreground window can be required, and case can be ignored or kept. The
 * window highest in Z-order that passes wins. RefreshGameList tries a fixed series of searches,
 * and an earlier search wins over a higher window. A chosen title narrows every search, and
 * FindGameWindows lists every game window found. MakeWindows builds the windows so that each
 * case's indices follow the Z-order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/GameList.h"
#include "platform/WindowSearch.h"
#include "platform/sim/SimDesktop.h"

namespace {

// One window to create, with its title, its visibility and whether it is minimised.
struct SimWindowSpec
{
    std::string title;
    bool visible = true;
    bool minimised = false;
};

// Windows given from the top of the Z-order down; handles returned in the same order.
std::vector<WindowHandle> MakeWindows(CSimDesktop& desktop, const std::vector<SimWindowSpec>& specs)
{
    std::vector<WindowHandle> handles(specs.size());
    // Adds the windows from last to first, so the first spec, added last, ends up highest in
    // Z-order.
    for (std::size_t i = specs.size(); i-- > 0;) {
        handles[i] = desktop.AddWindow(specs[i].title, {10, 40, 210, 140});
        desktop.SetVisible(handles[i], specs[i].visible);
        desktop.SetMinimised(handles[i], specs[i].minimised);
    }
    return handles;
}

// One FindWindowByTitle call and what it should find, as indices into the case's windows.
struct SearchCase
{
    const char* name;
    std::vector<SimWindowSpec> windows;
    std::vector<std::string> include;
    std::vector<std::string> exclude;
    bool foregroundOnly;
    bool skipMinimised;
    bool caseSensitive;
    int foreground;  // index of the foreground window, -1 none
    int expected;    // index of the window found, -1 none
};

TEST(FindWindowByTitle, TableOfCases)
{
    // The notes on these cases follow from the expected indices. The empty include of "empty title
    // never" would match any title, yet the empty-titled top window is passed over. "exclude
    // passes over" shows that excludes are compared without case, since LOBBY shuts out "lobby".
    // In "foreground only" the lower window wins because it is the foreground.
    const std::vector<SearchCase> cases = {
        {"higher in Z-order wins", {{"a in QWERTY table"}, {"b in QWERTY table"}}, {"in QWERTY", "table"}, {},
         false, true, false, -1, 0},
        {"hidden passed over", {{"a in QWERTY", false}, {"b in QWERTY"}}, {"in QWERTY"}, {}, false, true, false, -1, 1},
        {"hidden never qualifies", {{"a in QWERTY", false}}, {"in QWERTY"}, {}, false, false, false, -1, -1},
        {"minimised skipped", {{"a in QWERTY", true, true}, {"b in QWERTY"}}, {"in QWERTY"}, {}, false, true, false,
         -1, 1},
        {"minimised found unless skipped", {{"a in QWERTY", true, true}}, {"in QWERTY"}, {}, false, false, false, -1, 0},
        {"empty title never", {{""}, {"x"}}, {""}, {}, false, true, false, -1, 1},
        {"case ignored", {{"Room IN qwerty TABLE"}}, {"in QWERTY", "table"}, {}, false, true, false, -1, 0},
        {"case kept when asked", {{"Room IN qwerty"}, {"in QWERTY"}}, {"in QWERTY"}, {}, false, true, true, -1, 1},
        {"every include needed", {{"in QWERTY"}, {"table in QWERTY"}}, {"in QWERTY", "table"}, {}, false, true, false,
         -1, 1},
        {"exclude passes over", {{"in QWERTY lobby"}, {"in QWERTY"}}, {"in QWERTY"}, {"LOBBY"}, false, true, false, -1,
         1},
        {"foreground only", {{"a in QWERTY"}, {"b in QWERTY"}}, {"in QWERTY"}, {}, true, true, false, 1, 1},
        {"foreground only, none", {{"a in QWERTY"}}, {"in QWERTY"}, {}, true, true, false, -1, -1},
        {"no window at all", {}, {"in QWERTY"}, {}, false, true, false, -1, -1},
    };
    for (const SearchCase& c : cases) {
        CSimDesktop desktop(800, 600);
        const std::vector<WindowHandle> handles = MakeWindows(desktop, c.windows);
        // Index -1 means no foreground window is set, so a foreground-only search finds nothing.
        if (c.foreground >= 0)
            desktop.SetForeground(handles[static_cast<std::size_t>(c.foreground)]);
        const WindowHandle found =
            FindWindowByTitle(desktop, c.include, c.exclude, c.foregroundOnly, c.skipMinimised, c.caseSensitive);
        // An expected index of -1 means no window is found, which the search reports as kNoWindow.
        const WindowHandle expected = c.expected < 0 ? kNoWindow : handles[static_cast<std::size_t>(c.expected)];
        EXPECT_EQ(found, expected) << c.name;
    }
}

// With L = kMaxTitleLength, the first title has L - 5 x's, so "table" takes positions L - 5 to L -
// 1 and is seen. The second has L - 4 x's, so "table" ends at position L, past the part that is
// tested.
TEST(FindWindowByTitle, TitlesAreTestedOnTheirFirst16767Characters)
{
    CSimDesktop desktop(800, 600);
    const WindowHandle window = desktop.AddWindow(std::string(kMaxTitleLength - 5, 'x') + "tableQ", {0, 30, 50, 50});
    // This overload takes a single include string.
    EXPECT_EQ(FindWindowByTitle(desktop, "table", false, true, false), window);
    desktop.SetTitle(window, std::string(kMaxTitleLength - 4, 'x') + "table");
    EXPECT_EQ(FindWindowByTitle(desktop, "table", false, true, false), kNoWindow);
}

TEST(RefreshGameList, AnEarlierSearchBeatsAHigherWindow)
{
    CSimDesktop desktop(800, 600);
    // From the top: only the seventh search, only the sixth, then the second.
    const std::vector<WindowHandle> w = MakeWindows(
        desktop, {{"Lobby in QWERTY"}, {"game - www.qwerty-tables.example"}, {"Room 4 in QWERTY - table 2"}});
    // The lowest window wins because its title matches the second search, which is tried before
    // the sixth and the seventh.
    GameListEntry entry = RefreshGameList(desktop);
    EXPECT_EQ(entry.m_hGameWnd, w[2]);
    // The combo item is the title of the window found.
    EXPECT_EQ(entry.m_strComboItem, "Room 4 in QWERTY - table 2");

    desktop.Close(w[2]);
    EXPECT_EQ(RefreshGameList(desktop).m_hGameWnd, w[1]);
    desktop.Close(w[1]);
    entry = RefreshGameList(desktop);
    EXPECT_EQ(entry.m_hGameWnd, w[0]);
    EXPECT_EQ(entry.m_strComboItem, "Lobby in QWERTY");
}

// Each title matches one of the seven searches.
TEST(RefreshGameList, EverySearchFindsItsOwnTitle)
{
    const std::vector<std::string> titles = {"x framesetcntr.jsp", "a table in qwerty", "Qwerty | room", "site#game",
                                             "rmn=WindowController&x", "Game .qwerty-tables.example", "in QWERTY"};
    for (const std::string& title : titles) {
        CSimDesktop desktop(800, 600);
        MakeWindows(desktop, {{"unrelated"}});
        // The game window is added after "unrelated", so it lies higher, and the search must still
        // pick it by its title.
        const WindowHandle window = MakeWindows(desktop, {{title}})[0];
        EXPECT_EQ(RefreshGameList(desktop).m_hGameWnd, window) << title;
    }
}

TEST(RefreshGameList, AMinimisedGameIsNotFoundUntilRestored)
{
    CSimDesktop desktop(800, 600);
    const WindowHandle game = MakeWindows(desktop, {{"Room in QWERTY table", true, true}})[0];
    GameListEntry entry = RefreshGameList(desktop);
    EXPECT_EQ(entry.m_hGameWnd, kNoWindow);
    // With no game found, the handle is kNoWindow and the combo item reads "NO GAMES FOUND".
    EXPECT_EQ(entry.m_strComboItem, "NO GAMES FOUND");
    desktop.SetMinimised(game, false);
    EXPECT_EQ(RefreshGameList(desktop).m_hGameWnd, game);
}

TEST(RefreshGameList, AChosenTitleNarrowsEverySearchAndEveryGameIsListed)
{
    CSimDesktop desktop(800, 600);
    // From the top: the second search's, the seventh's only, the second's, no game, minimised.
    const std::vector<WindowHandle> w = MakeWindows(desktop, {{"Room 9 in QWERTY - table 1"},
                                                              {"Lobby in QWERTY"},
                                                              {"Room 4 in QWERTY - table 2"},
                                                              {"Table 2 notes"},
                                                              {"Room 5 in QWERTY - table 2", true, true}});
    struct Case
    {
        const char* chosen;
        int expected;  // index into w, -1 none
        std::vector<int> all;
    };
    // A chosen title is matched without case: "TABLE 2" matches "table 2". The full list keeps the
    // order of the searches, so the second search's windows 0 and 2 come before the seventh's
    // window 1. "Table 2 notes" matches no search, and "table 5" matches only the minimised
    // window, so it finds nothing.
    const Case cases[] = {
        {"", 0, {0, 2, 1}},
        {"TABLE 2", 2, {2}},
        {"room 9", 0, {0}},
        {"lobby", 1, {1}},
        {"table", 0, {0, 2}},
        {"table 5", -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        const GameListEntry entry = RefreshGameList(desktop, c.chosen);
        EXPECT_EQ(entry.m_hGameWnd, c.expected < 0 ? kNoWindow : w[static_cast<std::size_t>(c.expected)]);
        // The combo item is always the title of the window returned.
        EXPECT_EQ(entry.m_strComboItem, c.expected < 0 ? "NO GAMES FOUND" : desktop.Title(entry.m_hGameWnd));
        std::vector<WindowHandle> all;
        for (int i : c.all)
            all.push_back(w[static_cast<std::size_t>(i)]);
        EXPECT_EQ(FindGameWindows(desktop, c.chosen), all);
    }
}

}  // namespace
