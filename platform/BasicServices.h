#pragma once

#include "platform/Desktop.h"

// The services that need no window system: the real clock, and a stand-in for a program
// without windows of its own (no cursor to show).
class SteadyClock final : public IClock
{
public:
    std::int64_t NowMs() override;
    void SleepMs(int ms) override;
};

// Remembers the shape; the window layer shows it.
class RememberedCursor final : public ICursor
{
public:
    CursorShape SetCursor(CursorShape shape) override;
    CursorShape Shape() const { return m_shape; }

private:
    CursorShape m_shape = CursorShape::Arrow;
};

// A desktop without windows: nothing is found, every capture fails and pointer events go
// nowhere. What the program plays on when it has no desktop to reach.
class CNoDesktop final : public IDesktop
{
public:
    std::vector<WindowHandle> TopLevelWindows() override { return {}; }
    [[nodiscard]] bool IsWindow(WindowHandle) override { return false; }
    [[nodiscard]] bool IsVisible(WindowHandle) override { return false; }
    [[nodiscard]] bool IsMinimised(WindowHandle) override { return false; }
    WindowHandle ForegroundWindow() override { return kNoWindow; }
    std::string Title(WindowHandle) override { return {}; }
    WindowHandle FindByExactTitle(const std::string&) override { return kNoWindow; }
    [[nodiscard]] bool ClientRect(WindowHandle, DesktopRect&) override { return false; }
    [[nodiscard]] bool WindowRect(WindowHandle, DesktopRect&) override { return false; }
    [[nodiscard]] bool ClientToScreen(WindowHandle, ImagePoint&) override { return false; }
    [[nodiscard]] bool ScreenToClient(WindowHandle, ImagePoint&) override { return false; }
    [[nodiscard]] bool SetTopmost(WindowHandle, bool) override { return false; }
    [[nodiscard]] bool BringToTop(WindowHandle) override { return false; }
    [[nodiscard]] bool MoveWindow(WindowHandle, ImagePoint) override { return false; }
    DesktopRect DesktopSize() override { return {0, 0, 1, 1}; }
    [[nodiscard]] bool CaptureScreen(const DesktopRect&, CxImage& image) override
    {
        image.Destroy();
        return false;
    }
    void Send(unsigned, ImagePoint) override {}
    ImagePoint Position() override { return {}; }
};
