#pragma once

#include <memory>
#include <string>

#include "platform/WholeScreenDesktop.h"
#include "platform/ScreenShare.h"

class PortalBus;
class PipeWireStream;

// The desktop of GNOME or KDE on Wayland through the desktop portal: one screen shared
// (ScreenCast, whose restore token spares the dialog at the next start) as one long-lived
// PipeWire stream, and the pointer through a remote desktop session (RemoteDesktop, which
// asks at every start) in the stream's coordinates. No window titles are told there: the
// desktop has one window, the shared screen, and the board is located anywhere on it.
class CPortalDesktop final : public CWholeScreenDesktop
{
public:
    // Asks the user through the desktop's own dialogs, saying through services.status what it
    // waits for. Null, with why (no portal, a refused dialog, no PipeWire), when it cannot serve.
    static std::unique_ptr<CPortalDesktop> Open(const ScreenShareServices& services, std::string& error);
    ~CPortalDesktop() override;
    CPortalDesktop(const CPortalDesktop&) = delete;
    CPortalDesktop& operator=(const CPortalDesktop&) = delete;

    // IWindowService: the shared screen alone; it cannot be raised, moved or kept on top.
    std::vector<WindowHandle> TopLevelWindows() override;
    [[nodiscard]] bool IsWindow(WindowHandle window) override;
    [[nodiscard]] bool IsVisible(WindowHandle window) override;
    [[nodiscard]] bool IsMinimised(WindowHandle window) override;
    WindowHandle ForegroundWindow() override;
    std::string Title(WindowHandle window) override;
    WindowHandle FindByExactTitle(const std::string& title) override;
    [[nodiscard]] bool BringToTop(WindowHandle window) override;
    DesktopRect DesktopSize() override;
    // IScreenCapture: the stream's last frame.
    [[nodiscard]] bool CaptureScreen(const DesktopRect& rect, CxImage& image) override;
    // IPointer. The portal reads no position back: Position is where the program last put it.
    void Send(unsigned flags, ImagePoint screen) override;
    ImagePoint Position() override;

private:
    CPortalDesktop() = default;
    // The screen may change its resolution while it is shared: the frames' size is taken, and
    // the pointer's units follow at the same scale.
    void FollowScreenSize();

    std::unique_ptr<PortalBus> m_bus;
    std::string m_screenSession;
    std::string m_inputSession;
    std::uint32_t m_inputStream = 0;
    std::unique_ptr<PipeWireStream> m_stream;
    StreamGeometry m_geometry;
    ImagePoint m_pointer;
    // The stream's frame count when the pointer last acted, until a capture has waited for
    // the screen to show it.
    static constexpr std::uint64_t kNoInputPending = ~std::uint64_t(0);
    std::uint64_t m_framesBeforeInput = kNoInputPending;
};
