#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Desktop.h"

typedef struct _XDisplay Display;

// The desktop of an X server through Xlib and XTest. With a window manager that follows the
// EWMH conventions, the Z-order, titles, minimised state and the active window come from its
// properties; without one, from the root window's children. Every X error is caught and
// answered as "not found" or a failed call.
class CX11Desktop final : public IDesktop
{
public:
    // name empty: the DISPLAY of the environment. Null, with error set, when the display
    // cannot be opened or has no XTest.
    static std::unique_ptr<CX11Desktop> Open(const std::string& name, std::string& error);
    ~CX11Desktop() override;
    CX11Desktop(const CX11Desktop&) = delete;
    CX11Desktop& operator=(const CX11Desktop&) = delete;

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
    // Returns once the server shows the window there, or after a short while.
    [[nodiscard]] bool MoveWindow(WindowHandle window, ImagePoint topLeft) override;
    DesktopRect DesktopSize() override;
    // IScreenCapture
    [[nodiscard]] bool CaptureScreen(const DesktopRect& rect, CxImage& image) override;
    // Where the root window cannot be read (a rootless XWayland), the window's own contents.
    [[nodiscard]] bool CaptureWindowArea(WindowHandle window, const DesktopRect& rect, CxImage& image) override;
    // IPointer
    void Send(unsigned flags, ImagePoint screen) override;
    ImagePoint Position() override;

    // Whether a window manager that follows the EWMH conventions runs now.
    bool HasWindowManager();
    // Whether it runs and lists hint (an atom) in _NET_SUPPORTED.
    bool WindowManagerSupports(unsigned long hint);

private:
    explicit CX11Desktop(Display* display);
    struct Atoms;

    // Format-32 items of a property (windows, atoms, cardinals); empty when it is not there.
    std::vector<unsigned long> LongProperty(unsigned long window, unsigned long property);
    bool TextProperty(unsigned long window, unsigned long property, std::string& text);
    bool SendClientMessage(unsigned long window, unsigned long type, const long (&data)[5]);
    // The child of the root that holds window; window itself when it is one.
    unsigned long TopLevelOf(unsigned long window);
    // The root's children, bottom of the stack first.
    std::vector<unsigned long> RootChildren();
    // window itself when it carries WM_STATE, else the topmost such window up to depth levels
    // below it; 0 for none.
    unsigned long ClientWindowIn(unsigned long window, int depth);
    // A black image of rect's size, and the part of rect on the screen.
    bool PrepareCapture(const DesktopRect& rect, CxImage& image, DesktopRect& shown);
    // Copies area (screen coordinates, inside window, whose top-left lies at origin) into
    // image, whose top-left is rect's; false when the server cannot give it.
    bool ReadWindowPixels(unsigned long window, ImagePoint origin, const DesktopRect& rect, const DesktopRect& area,
                          CxImage& image);

    Display* m_display;
    unsigned long m_root;
    std::unique_ptr<Atoms> m_atoms;
    bool m_rootReadable = true;  // until the server refuses it once
};
