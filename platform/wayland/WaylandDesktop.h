#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/WholeScreenDesktop.h"

struct WaylandConnection;

// The desktop of a wlroots compositor (sway and kin) through its own protocols: the window
// titles from wlr-foreign-toplevel-management, the output's pixels from wlr-screencopy, the
// pointer by wlr-virtual-pointer. The protocols give no window positions: every window's
// rectangle is the whole output, whose pixels are the screen, and the board is located
// anywhere in it. One output is used, the first the compositor names. A window that has gone
// answers "not found" or false; a compositor that stops answering makes every call fail.
class CWaylandDesktop final : public CWholeScreenDesktop
{
public:
    // name empty: the WAYLAND_DISPLAY of the environment. Null, with error set to why (the
    // protocols the compositor lacks, named), when it cannot serve.
    static std::unique_ptr<CWaylandDesktop> Open(const std::string& name, std::string& error);
    ~CWaylandDesktop() override;
    CWaylandDesktop(const CWaylandDesktop&) = delete;
    CWaylandDesktop& operator=(const CWaylandDesktop&) = delete;

    // IWindowService. The Z-order is not told: the active window first, then the newest.
    std::vector<WindowHandle> TopLevelWindows() override;
    [[nodiscard]] bool IsWindow(WindowHandle window) override;
    [[nodiscard]] bool IsVisible(WindowHandle window) override;
    [[nodiscard]] bool IsMinimised(WindowHandle window) override;
    WindowHandle ForegroundWindow() override;
    std::string Title(WindowHandle window) override;
    WindowHandle FindByExactTitle(const std::string& title) override;
    [[nodiscard]] bool BringToTop(WindowHandle window) override;
    DesktopRect DesktopSize() override;
    // IScreenCapture: a copy of the output, without the pointer.
    [[nodiscard]] bool CaptureScreen(const DesktopRect& rect, CxImage& image) override;
    // IPointer. The protocol reads no position back: Position is where the program last put
    // the pointer, so a user's own move is not seen.
    void Send(unsigned flags, ImagePoint screen) override;
    ImagePoint Position() override;

private:
    explicit CWaylandDesktop(std::unique_ptr<WaylandConnection> connection);

    std::unique_ptr<WaylandConnection> m_connection;
    ImagePoint m_pointer;
};
