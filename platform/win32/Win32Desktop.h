#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Desktop.h"

// The Windows desktop through USER32 and GDI32. Points are physical pixels: the process is
// made aware of each monitor's DPI before anything is measured. Window handles pass through
// WindowHandle unchanged; a window that has gone answers "not found" or false.
class CWin32Desktop final : public IDesktop
{
public:
    // Null, with error set to the call that failed, when the process has no desktop to use.
    static std::unique_ptr<CWin32Desktop> Open(std::string& error);
    CWin32Desktop(const CWin32Desktop&) = delete;
    CWin32Desktop& operator=(const CWin32Desktop&) = delete;

    // IWindowService
    std::vector<WindowHandle> TopLevelWindows() override;
    bool IsWindow(WindowHandle window) override;
    bool IsVisible(WindowHandle window) override;
    bool IsMinimised(WindowHandle window) override;
    WindowHandle ForegroundWindow() override;
    // The title in UTF-8.
    std::string Title(WindowHandle window) override;
    // Exact, case included (FindWindow would ignore case).
    WindowHandle FindByExactTitle(const std::string& title) override;
    bool ClientRect(WindowHandle window, DesktopRect& rect) override;
    bool WindowRect(WindowHandle window, DesktopRect& rect) override;
    bool ClientToScreen(WindowHandle window, ImagePoint& point) override;
    bool ScreenToClient(WindowHandle window, ImagePoint& point) override;
    bool SetTopmost(WindowHandle window, bool topmost) override;
    // Restores a minimised window; takes the foreground through the foreground window's
    // input queue when Windows withholds it from a process without recent input.
    bool BringToTop(WindowHandle window) override;
    bool MoveWindow(WindowHandle window, ImagePoint topLeft) override;
    // The primary monitor, which absolute pointer coordinates span.
    DesktopRect DesktopSize() override;
    // IScreenCapture: the screen's own pixels (BitBlt with CAPTUREBLT, so layered windows over
    // the game show as the user sees them).
    bool CaptureScreen(const DesktopRect& rect, CxImage& image) override;
    // IPointer: SendInput with absolute coordinates.
    void Send(unsigned flags, ImagePoint screen) override;
    ImagePoint Position() override;

    // Whether either Ctrl key is held now.
    bool ControlKeyDown();

private:
    CWin32Desktop() = default;
};

// A screen point in the absolute pointer coordinates of Windows, 0..65535 over the desktop of
// that size: the value that Windows maps back to that very pixel.
ImagePoint ToAbsoluteMouse(ImagePoint screen, const DesktopRect& desktop);

// Per-monitor DPI awareness where Windows has it, else system-wide: points are physical pixels.
// Takes effect before the process's first window or measurement only.
void MakeProcessDpiAware();

// UTF-16 of the system's calls to and from the program's UTF-8.
std::string Utf8FromWide(const std::wstring& wide);
std::wstring WideFromUtf8(const std::string& utf8);
