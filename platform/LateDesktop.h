#pragma once

#include <memory>

#include "platform/BasicServices.h"
#include "platform/Desktop.h"

// A desktop handed in after its users were made: until then a desktop without windows, then
// every call goes to the one handed in. Opening the session's desktop may wait for the user's
// answer in the desktop's own dialogs, and the window is up and says so meanwhile.
class CLateDesktop final : public IDesktop
{
public:
    // Null keeps the desktop without windows (it could not be opened).
    void Use(std::unique_ptr<IDesktop> desktop) { m_desktop = std::move(desktop); }
    bool IsOpen() const { return m_desktop != nullptr; }

    std::vector<WindowHandle> TopLevelWindows() override { return Current().TopLevelWindows(); }
    [[nodiscard]] bool IsWindow(WindowHandle window) override { return Current().IsWindow(window); }
    [[nodiscard]] bool IsVisible(WindowHandle window) override { return Current().IsVisible(window); }
    [[nodiscard]] bool IsMinimised(WindowHandle window) override { return Current().IsMinimised(window); }
    WindowHandle ForegroundWindow() override { return Current().ForegroundWindow(); }
    std::string Title(WindowHandle window) override { return Current().Title(window); }
    WindowHandle FindByExactTitle(const std::string& title) override { return Current().FindByExactTitle(title); }
    [[nodiscard]] bool ClientRect(WindowHandle window, DesktopRect& rect) override
    {
        return Current().ClientRect(window, rect);
    }
    [[nodiscard]] bool WindowRect(WindowHandle window, DesktopRect& rect) override
    {
        return Current().WindowRect(window, rect);
    }
    [[nodiscard]] bool ClientToScreen(WindowHandle window, ImagePoint& point) override
    {
        return Current().ClientToScreen(window, point);
    }
    [[nodiscard]] bool ScreenToClient(WindowHandle window, ImagePoint& point) override
    {
        return Current().ScreenToClient(window, point);
    }
    [[nodiscard]] bool SetTopmost(WindowHandle window, bool topmost) override
    {
        return Current().SetTopmost(window, topmost);
    }
    [[nodiscard]] bool BringToTop(WindowHandle window) override { return Current().BringToTop(window); }
    [[nodiscard]] bool MoveWindow(WindowHandle window, ImagePoint topLeft) override
    {
        return Current().MoveWindow(window, topLeft);
    }
    DesktopRect DesktopSize() override { return Current().DesktopSize(); }
    [[nodiscard]] bool CaptureScreen(const DesktopRect& rect, CxImage& image) override
    {
        return Current().CaptureScreen(rect, image);
    }
    [[nodiscard]] bool CaptureWindowArea(WindowHandle window, const DesktopRect& rect, CxImage& image) override
    {
        return Current().CaptureWindowArea(window, rect, image);
    }
    void Send(unsigned flags, ImagePoint screen) override { Current().Send(flags, screen); }
    ImagePoint Position() override { return Current().Position(); }

private:
    IDesktop& Current() { return m_desktop ? *m_desktop : m_none; }

    CNoDesktop m_none;
    std::unique_ptr<IDesktop> m_desktop;
};
