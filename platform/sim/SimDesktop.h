#pragma once

#include <string>
#include <vector>

#include "platform/Desktop.h"
#include "platform/sim/TableHost.h"

// A desktop in memory: top-level windows with frames, titles, Z-order, visibility and
// minimised state; a screen composed from them, tables drawing themselves through the table
// library; a pointer whose events reach the window under it; a virtual clock whose sleeps
// cost no time and run the tables' opponents. Each table shows its prompt window as a
// top-level window of its own while its state calls for one.
class CSimDesktop final : public IWindowService,
                          public IScreenCapture,
                          public IPointer,
                          public IClock,
                          public ICursor
{
public:
    static constexpr int kFrameSide = 4;
    static constexpr int kTitleBarHeight = 24;
    static constexpr Rgb kDesktopColour{0, 60, 110};

    CSimDesktop(int width, int height);

    // A new window at the top of the Z-order with its client area at clientOnScreen, filled
    // with ground, or showing picture (over ground) when one is set.
    WindowHandle AddWindow(const std::string& title, const DesktopRect& clientOnScreen, Rgb ground = {212, 208, 200});
    // A table window whose client area's top-left corner is at clientTopLeft; host must
    // outlive the window.
    WindowHandle AddTable(const std::string& title, ImagePoint clientTopLeft, CTableHost& host);
    void SetPicture(WindowHandle window, const CxImage& picture);
    void SetTitle(WindowHandle window, const std::string& title);
    void SetVisible(WindowHandle window, bool visible);
    void SetMinimised(WindowHandle window, bool minimised);
    void SetForeground(WindowHandle window);
    void MoveClient(WindowHandle window, ImagePoint clientTopLeft);
    // A table's page drawn that many pixels lower in its window (as a browser's bar pushes a
    // page down), the pointer mapped with it.
    void SetPageTop(WindowHandle window, int top);
    void Close(WindowHandle window);
    // The current shape, for tests.
    CursorShape Cursor() const { return m_cursor; }
    // A window manager that takes every button press first (to focus on click) and passes it
    // on ms later, as one under load does: the press reaches the window at its own point, but
    // the events sent meanwhile follow it where the pointer is by then. 0: at once.
    void HoldPresses(int ms) { m_nHoldPressMs = ms < 0 ? 0 : ms; }
    // Every capture fails (the image left empty), as when the display refuses to give its pixels.
    void FailCaptures(bool fail) { m_bCapturesFail = fail; }

    DesktopServices Services(BitmapLoader loadBitmap);

    // IWindowService
    std::vector<WindowHandle> TopLevelWindows() override;
    [[nodiscard]] bool IsWindow(WindowHandle window) override;
    [[nodiscard]] bool IsVisible(WindowHandle window) override;
    [[nodiscard]] bool IsMinimised(WindowHandle window) override;
    WindowHandle ForegroundWindow() override;
    std::string Title(WindowHandle window) override;
    WindowHandle FindByExactTitle(const std::string& title) override;
    [[nodiscard]] bool ClientRect(WindowHandle window, DesktopRect& rect) override;
    [[nodiscard]] bool WindowRect(WindowHandle window, DesktopRect& rect) override;
    [[nodiscard]] bool ClientToScreen(WindowHandle window, ImagePoint& point) override;
    [[nodiscard]] bool ScreenToClient(WindowHandle window, ImagePoint& point) override;
    [[nodiscard]] bool SetTopmost(WindowHandle window, bool topmost) override;
    [[nodiscard]] bool BringToTop(WindowHandle window) override;
    [[nodiscard]] bool MoveWindow(WindowHandle window, ImagePoint topLeft) override;
    DesktopRect DesktopSize() override;
    // IScreenCapture
    [[nodiscard]] bool CaptureScreen(const DesktopRect& rect, CxImage& image) override;
    // IPointer
    void Send(unsigned flags, ImagePoint screen) override;
    ImagePoint Position() override { return m_pointer; }
    // IClock
    std::int64_t NowMs() override { return m_nNowMs; }
    void SleepMs(int ms) override;
    int TimerDelayMs(int ms) override;
    // ICursor
    CursorShape SetCursor(CursorShape shape) override;
    // What the clock's passing brings: held events passed on, the tables' opponents run and
    // their prompt windows shown.
    void ProcessPending();

private:
    struct Window
    {
        WindowHandle handle = kNoWindow;
        std::string title;
        DesktopRect client;  // on the screen
        bool visible = true;
        bool minimised = false;
        bool topmost = false;
        Rgb ground;
        CxImage picture;
        CTableHost* table = nullptr;
        CTableHost* promptOf = nullptr;  // set for a table's prompt window
        CTableHost::PromptWindow prompt = CTableHost::PromptWindow::None;
        int pageTop = 0;
    };

    Window* Find(WindowHandle window);
    WindowHandle Add(Window window);
    // Moves the window to the top of its layer (topmost windows stay above the others).
    void Raise(WindowHandle window);
    // A table's or a prompt's client area.
    void DrawClient(const Window& window, CxImage& client) const;
    // The window whose frame holds the point, from the top; null for the bare desktop.
    Window* WindowAt(ImagePoint screen);
    void Deliver(unsigned flags);
    void PassHeldEvents();
    void SyncPromptWindows();

    int m_nWidth;
    int m_nHeight;
    std::vector<Window> m_windows;  // Z-order from the top
    WindowHandle m_nextHandle = 0x100;
    WindowHandle m_foreground = kNoWindow;
    WindowHandle m_grab = kNoWindow;  // the window that got the left press, until the release
    ImagePoint m_pressAt;
    ImagePoint m_pointer;
    std::int64_t m_nNowMs = 0;
    CursorShape m_cursor = CursorShape::Arrow;
    int m_nHoldPressMs = 0;
    bool m_bCapturesFail = false;
    std::int64_t m_nHeldUntil = -1;  // -1: no press held
    ImagePoint m_heldPressAt;
    std::vector<unsigned> m_held;  // the held press first
};
