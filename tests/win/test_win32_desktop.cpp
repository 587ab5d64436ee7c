/*
 * Exercises the Win32 desktop backend against real windows made by TestWindow: finding windows by
 * title, placing, raising and minimising them, converting client and screen points, capturing the
 * screen, sending pointer input and reading the Control key. The fixture opens one CWin32Desktop
 * per test, and helpers turn a TestWindow into the backend's WindowHandle and its client points
 * into screen points. Mouse checks pump messages until the window's own mouse records hold the
 * expected message, so input is judged as the window received it, not only as it was sent. Two
 * standalone tests check the absolute-coordinate mapping and the UTF-8/UTF-16 conversions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/DesktopInput.h"
#include "platform/win32/Win32Desktop.h"
#include "screen/ImagePixels.h"
#include "tests/win/TestWindow.h"

namespace {

// Turns a GDI COLORREF into the image pixel type so captured pixels can be compared with the
// colours the test window paints.
Rgb RgbOf(COLORREF colour)
{
    return {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
}

// Windows maps an absolute coordinate a to the pixel a * size / 65536, rounded down.
TEST(ToAbsoluteMouse, EveryPixelComesBackAsItself)
{
    // The sizes include an odd one, the smallest possible and 65536, where the scale is exactly 1.
    for (const int size : {1920, 1366, 801, 1, 65536}) {
        for (int pixel = 0; pixel < size; ++pixel) {
            const ImagePoint absolute = ToAbsoluteMouse({pixel, pixel}, {0, 0, size, size});
            ASSERT_GE(absolute.x, 0);
            ASSERT_LE(absolute.x, 65535);
            // The product is widened to long long because 65535 * 65536 overflows a 32-bit int;
            // e.g. for size 1920 and pixel 1 the absolute value must lie in 35..68, since 35 *
            // 1920 / 65536 = 1 and 69 * 1920 / 65536 = 2.
            ASSERT_EQ(static_cast<long long>(absolute.x) * size / 65536, pixel) << size;
        }
    }
}

class Win32Desktop : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        // Open reports why it failed through error, which is printed with the failed assertion; a
        // fatal failure in SetUp keeps the test body from running.
        m_desktop = CWin32Desktop::Open(error);
        ASSERT_TRUE(m_desktop) << error;
    }

    static WindowHandle HandleOf(const TestWindow& window)
    {
        // The HWND's address becomes an integer through uintptr_t before the static_cast to the
        // backend's WindowHandle.
        return static_cast<WindowHandle>(reinterpret_cast<std::uintptr_t>(window.Handle()));
    }
    ImagePoint ScreenPointOf(const TestWindow& window, ImagePoint client)
    {
        // Converts in place through the backend; a failed conversion marks the test failed, but
        // the point is returned all the same.
        EXPECT_TRUE(m_desktop->ClientToScreen(HandleOf(window), client));
        return client;
    }
    // Waits for the window to have got message; the last such record.
    static bool Got(TestWindow& window, UINT message, MouseRecord& record)
    {
        // Pumps until the predicate holds or Pump's limit of 2000 runs out; searching from rbegin
        // picks the newest matching record, so an earlier message of the same kind cannot satisfy
        // a later check.
        return TestWindow::Pump(2000, [&] {
            const auto& mouse = window.Mouse();
            const auto found = std::find_if(mouse.rbegin(), mouse.rend(),
                                            [message](const MouseRecord& r) { return r.message == message; });
            if (found == mouse.rend())
                return false;
            record = *found;
            return true;
        });
    }

    std::unique_ptr<CWin32Desktop> m_desktop;
};

TEST_F(Win32Desktop, FindsWindowsByTheirExactUtf8Title)
{
    const std::string title = "Qwerty \xE2\x80\x94 Tavrin Pello \xC3\xA9t\xC3\xA9";  // em dash, é
    TestWindow other(L"QWERTY \u2014 TAVRIN PELLO \u00C9T\u00C9", 120, 80, 420, 100);
    TestWindow window(L"Qwerty \u2014 Tavrin Pello \u00E9t\u00E9", 120, 80);
    const WindowHandle handle = HandleOf(window);

    // Title gives UTF-8, so the UTF-16 title set on the window must come back byte for byte as
    // title.
    EXPECT_EQ(m_desktop->Title(handle), title);
    // other is created first and its title differs only in letter case, so a case-insensitive
    // match could return it instead.
    EXPECT_EQ(m_desktop->FindByExactTitle(title), handle);  // the other differs only in case
    const std::vector<WindowHandle> windows = m_desktop->TopLevelWindows();
    EXPECT_NE(std::find(windows.begin(), windows.end(), handle), windows.end());
    EXPECT_NE(std::find(windows.begin(), windows.end(), HandleOf(other)), windows.end());
    EXPECT_TRUE(m_desktop->IsWindow(handle));
    EXPECT_TRUE(m_desktop->IsVisible(handle));

    // After Destroy the handle is stale: every query on it must report failure, and Title must
    // give an empty string.
    window.Destroy();
    EXPECT_FALSE(m_desktop->IsWindow(handle));
    EXPECT_EQ(m_desktop->Title(handle), "");
    EXPECT_EQ(m_desktop->FindByExactTitle(title), kNoWindow);
    DesktopRect rect;
    EXPECT_FALSE(m_desktop->ClientRect(handle, rect));
    EXPECT_FALSE(m_desktop->BringToTop(handle));
}

TEST_F(Win32Desktop, PlacesRaisesAndConvertsPointsOfARealWindow)
{
    TestWindow window(L"Tavrin geometry", 300, 200);
    const WindowHandle handle = HandleOf(window);
    DesktopRect client;
    ASSERT_TRUE(m_desktop->ClientRect(handle, client));
    // The size given to TestWindow is the client size, not the outer window's.
    EXPECT_EQ(client, (DesktopRect{0, 0, 300, 200}));

    // MoveWindow places the outer window's top-left corner; the pump lets the move be handled
    // before WindowRect is read.
    ASSERT_TRUE(m_desktop->MoveWindow(handle, {50, 60}));
    TestWindow::Pump(100);
    DesktopRect whole;
    ASSERT_TRUE(m_desktop->WindowRect(handle, whole));
    EXPECT_EQ(whole.left, 50);
    EXPECT_EQ(whole.top, 60);
    ImagePoint origin{0, 0};
    ASSERT_TRUE(m_desktop->ClientToScreen(handle, origin));
    EXPECT_GE(origin.x, whole.left);
    // The client origin lies inside the frame: not left of the window's edge, and strictly below
    // its top because of the caption.
    EXPECT_GT(origin.y, whole.top);  // below the caption
    ImagePoint back{origin.x + 7, origin.y + 9};
    ASSERT_TRUE(m_desktop->ScreenToClient(handle, back));
    // ScreenToClient must undo ClientToScreen exactly, so the offset (7, 9) from the screen origin
    // comes back as (7, 9).
    EXPECT_EQ(back, (ImagePoint{7, 9}));

    // Reads the extended style straight from Win32, not through the backend, so SetTopmost's
    // effect is checked independently.
    const auto topmost = [&] { return (::GetWindowLongPtrW(window.Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; };
    ASSERT_TRUE(m_desktop->SetTopmost(handle, true));
    EXPECT_TRUE(topmost());
    ASSERT_TRUE(m_desktop->SetTopmost(handle, false));
    EXPECT_FALSE(topmost());

    ::ShowWindow(window.Handle(), SW_MINIMIZE);
    TestWindow::Pump(100);
    EXPECT_TRUE(m_desktop->IsMinimised(handle));
    EXPECT_TRUE(m_desktop->IsVisible(handle));
    // cover is made after the minimise, with the same size and at the same place (50, 60) as
    // window, so it overlaps window when BringToTop is called.
    TestWindow cover(L"Tavrin cover", 300, 200, 50, 60);
    // BringToTop must both restore the minimised window and make it the foreground window.
    EXPECT_TRUE(m_desktop->BringToTop(handle));
    TestWindow::Pump(100);
    EXPECT_FALSE(m_desktop->IsMinimised(handle));
    EXPECT_EQ(m_desktop->ForegroundWindow(), handle);
    const std::vector<WindowHandle> windows = m_desktop->TopLevelWindows();
    // The check relies on TopLevelWindows listing windows from the top of the z-order down, so the
    // raised window must come before cover.
    EXPECT_LT(std::find(windows.begin(), windows.end(), handle) - windows.begin(),
              std::find(windows.begin(), windows.end(), HandleOf(cover)) - windows.begin());
}

TEST_F(Win32Desktop, CapturesWhatTheScreenShowsAndBlackBeyondIt)
{
    TestWindow window(L"Tavrin capture", 200, 120);
    const WindowHandle handle = HandleOf(window);
    // Topmost keeps other windows from covering the area about to be captured.
    ASSERT_TRUE(m_desktop->SetTopmost(handle, true));
    TestWindow::Pump(200);
    // The capture rectangle is the client area in screen coordinates with right and bottom
    // exclusive, giving exactly 200 x 120 pixels.
    const ImagePoint origin = ScreenPointOf(window, {0, 0});
    CxImage image;
    ASSERT_TRUE(m_desktop->CaptureScreen({origin.x, origin.y, origin.x + 200, origin.y + 120}, image));
    ASSERT_EQ(image.Width(), 200);
    ASSERT_EQ(image.Height(), 120);
    const struct
    {
        ImagePoint at;
        int quarter;
    } cases[] = {{{0, 0}, 0},    {{99, 59}, 0},   {{100, 0}, 1},   {{199, 59}, 1},
                 {{0, 60}, 2},   {{99, 119}, 2},  {{100, 60}, 3},  {{199, 119}, 3}};
    // Each quarter of the client is checked at two of its corners, split at x = 100 and y = 60:
    // quarter 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right.
    for (const auto& c : cases)
        EXPECT_EQ(PixelAt(image, c.at.x, c.at.y), RgbOf(kQuarterColours[c.quarter])) << c.at.x << "," << c.at.y;

    // Half of it beyond the right edge of the screen.
    const DesktopRect screen = m_desktop->DesktopSize();
    // The outer window's left edge is put 150 pixels short of the screen's right edge, so part of
    // the client area lies beyond it.
    ASSERT_TRUE(m_desktop->MoveWindow(handle, {screen.right - 150, 300}));
    TestWindow::Pump(300);
    const ImagePoint moved = ScreenPointOf(window, {0, 0});
    ASSERT_TRUE(m_desktop->CaptureScreen({moved.x, moved.y, moved.x + 200, moved.y + 120}, image));
    // inside counts the captured columns still on screen; e.g. screen right 1920 and client origin
    // 1775 give 145, so columns 0..144 show the window and columns 145..199 must be black.
    const int inside = screen.right - moved.x;
    ASSERT_GT(inside, 0);
    ASSERT_LT(inside, 200);
    EXPECT_EQ(PixelAt(image, 10, 10), RgbOf(kQuarterColours[0]));
    // Row 100 is in the lower half, so the last visible column shows quarter 2 when it is left of
    // x = 100 and quarter 3 otherwise.
    EXPECT_EQ(PixelAt(image, inside - 1, 100), RgbOf(inside - 1 < 100 ? kQuarterColours[2] : kQuarterColours[3]));
    EXPECT_EQ(PixelAt(image, inside, 10), (Rgb{0, 0, 0}));
    EXPECT_EQ(PixelAt(image, 199, 119), (Rgb{0, 0, 0}));
}

TEST_F(Win32Desktop, ThePointerMovesClicksDragsAndRightClicksWhereTheProgramSays)
{
    TestWindow window(L"Tavrin pointer", 300, 200);
    const WindowHandle handle = HandleOf(window);
    ASSERT_TRUE(m_desktop->SetTopmost(handle, true));
    // Raising the window as well means the synthesised input lands on it rather than on a window
    // above it.
    ASSERT_TRUE(m_desktop->BringToTop(handle));
    TestWindow::Pump(200);

    const ImagePoint a = ScreenPointOf(window, {37, 41});
    m_desktop->Send(kPointerMove, a);
    MouseRecord record{};
    ASSERT_TRUE(Got(window, WM_MOUSEMOVE, record));
    EXPECT_EQ(m_desktop->Position(), a);
    // Checked against the point the cursor is already at, CursorMoved must report no movement.
    EXPECT_FALSE(CursorMoved(*m_desktop, a));

    window.ClearMouse();
    // The move and the press go in one Send; Got searches all records, so the release can be
    // checked before the press.
    m_desktop->Send(kPointerMove | kPointerLeftDown, a);
    m_desktop->Send(kPointerLeftUp, a);
    ASSERT_TRUE(Got(window, WM_LBUTTONUP, record));
    // Records hold client coordinates, so the click must come back at the client point that was
    // converted.
    EXPECT_EQ((ImagePoint{record.x, record.y}), (ImagePoint{37, 41}));
    ASSERT_TRUE(Got(window, WM_LBUTTONDOWN, record));
    EXPECT_EQ((ImagePoint{record.x, record.y}), (ImagePoint{37, 41}));

    // A drag: pressed at one point, moved in steps, let go at another.
    window.ClearMouse();
    const ImagePoint b = ScreenPointOf(window, {251, 163});
    m_desktop->Send(kPointerMove | kPointerLeftDown, a);
    // Four intermediate moves towards b; e.g. step 2 gives a + (b - a) * 2 / 4, the midpoint, and
    // step 4 gives b exactly.
    for (int step = 1; step <= 4; ++step)
        m_desktop->Send(kPointerMove, {a.x + (b.x - a.x) * step / 4, a.y + (b.y - a.y) * step / 4});
    m_desktop->Send(kPointerLeftUp, b);
    ASSERT_TRUE(Got(window, WM_LBUTTONUP, record));
    EXPECT_EQ((ImagePoint{record.x, record.y}), (ImagePoint{251, 163}));
    ASSERT_TRUE(Got(window, WM_LBUTTONDOWN, record));
    // The press is recorded where the drag began and the release where it ended.
    EXPECT_EQ((ImagePoint{record.x, record.y}), (ImagePoint{37, 41}));
    EXPECT_EQ(m_desktop->Position(), b);
    // After the drag the cursor is at b, so it counts as moved from a.
    EXPECT_TRUE(CursorMoved(*m_desktop, a));

    window.ClearMouse();
    const ImagePoint c = ScreenPointOf(window, {150, 20});
    m_desktop->Send(kPointerMove | kPointerRightDown, c);
    m_desktop->Send(kPointerRightUp, c);
    ASSERT_TRUE(Got(window, WM_RBUTTONUP, record));
    EXPECT_EQ((ImagePoint{record.x, record.y}), (ImagePoint{150, 20}));
}

TEST_F(Win32Desktop, EveryPixelOfTheScreenIsReachedExactly)
{
    const DesktopRect screen = m_desktop->DesktopSize();
    // The corners and inner points are each sent and read back; any rounding error in the absolute
    // mapping would show as a one-pixel miss.
    for (const ImagePoint at : {ImagePoint{0, 0}, ImagePoint{1, 1}, ImagePoint{screen.right / 3, screen.bottom / 7},
                                ImagePoint{screen.right - 1, screen.bottom - 1}, ImagePoint{641, 479}}) {
        m_desktop->Send(kPointerMove, at);
        // A short pump lets the move be applied before Position reads it.
        TestWindow::Pump(20);
        EXPECT_EQ(m_desktop->Position(), at) << at.x << "," << at.y;
    }
}

TEST_F(Win32Desktop, TheControlKeyStateIsTheKeyboards)
{
    // The Control key must be up when the test starts.
    EXPECT_FALSE(m_desktop->ControlKeyDown());
    INPUT key{};
    key.type = INPUT_KEYBOARD;
    key.ki.wVk = VK_CONTROL;
    // Presses Control through SendInput directly, not the backend, so only ControlKeyDown's
    // reading of the keyboard state is under test.
    ASSERT_EQ(::SendInput(1, &key, sizeof key), 1u);
    TestWindow::Pump(50);
    EXPECT_TRUE(m_desktop->ControlKeyDown());
    // Releasing the key keeps it from staying down for later tests.
    key.ki.dwFlags = KEYEVENTF_KEYUP;
    ASSERT_EQ(::SendInput(1, &key, sizeof key), 1u);
    TestWindow::Pump(50);
    EXPECT_FALSE(m_desktop->ControlKeyDown());
}

TEST(Win32Text, Utf8AndUtf16RoundTrip)
{
    // Includes a character beyond U+FFFF, which takes four bytes in UTF-8 and a surrogate pair in
    // UTF-16.
    const std::string text = "\xC3\xA9t\xC3\xA9 \xD0\xB4\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB0 \xF0\x9F\x98\x80";
    EXPECT_EQ(WideFromUtf8(text), L"\u00E9t\u00E9 \u0434\u043E\u0441\u043A\u0430 \U0001F600");
    EXPECT_EQ(Utf8FromWide(WideFromUtf8(text)), text);
    // Empty input gives empty output.
    EXPECT_EQ(Utf8FromWide(L""), "");
}

}  // namespace
