#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "screen/BitmapId.h"
#include "screen/CxImage.h"
#include "screen/ImagePixels.h"

// What the program asks of the desktop, as plain interfaces handed in at construction. Points
// are pixels; screen points count from the desktop's top-left corner, client points from the
// top-left corner of a window's client area. No call throws; a window that has gone answers
// "not found" or false.

using WindowHandle = std::uint64_t;
constexpr WindowHandle kNoWindow = 0;

using DesktopRect = PixelRect;

class IWindowService
{
public:
    virtual ~IWindowService() = default;

    // Top-level windows in Z-order from the top.
    virtual std::vector<WindowHandle> TopLevelWindows() = 0;
    [[nodiscard]] virtual bool IsWindow(WindowHandle window) = 0;
    [[nodiscard]] virtual bool IsVisible(WindowHandle window) = 0;
    [[nodiscard]] virtual bool IsMinimised(WindowHandle window) = 0;
    virtual WindowHandle ForegroundWindow() = 0;
    // Empty when the window has no title or has gone.
    virtual std::string Title(WindowHandle window) = 0;
    // Any top-level window whose title is exactly this; kNoWindow when none.
    virtual WindowHandle FindByExactTitle(const std::string& title) = 0;
    // Left and top 0, right and bottom the client area's size.
    [[nodiscard]] virtual bool ClientRect(WindowHandle window, DesktopRect& rect) = 0;
    // The whole window, frame included, in screen coordinates.
    [[nodiscard]] virtual bool WindowRect(WindowHandle window, DesktopRect& rect) = 0;
    [[nodiscard]] virtual bool ClientToScreen(WindowHandle window, ImagePoint& point) = 0;
    [[nodiscard]] virtual bool ScreenToClient(WindowHandle window, ImagePoint& point) = 0;
    // Topmost stays above every window that is not; not topmost returns it to the others.
    [[nodiscard]] virtual bool SetTopmost(WindowHandle window, bool topmost) = 0;
    // Raises the window to the top of its layer and gives it the focus.
    [[nodiscard]] virtual bool BringToTop(WindowHandle window) = 0;
    // Moves the whole window, frame included, so that its top-left corner lies at the screen
    // point, without sizing it or changing its place in the Z-order.
    [[nodiscard]] virtual bool MoveWindow(WindowHandle window, ImagePoint topLeft) = 0;
    // The desktop window's rectangle: right and bottom are the screen's width and height.
    virtual DesktopRect DesktopSize() = 0;
};

class IScreenCapture
{
public:
    virtual ~IScreenCapture() = default;
    // The pixels shown on the screen in rect into a new 24-bit image of rect's size, covering
    // windows included; parts beyond the screen are black. False (image empty) on failure.
    [[nodiscard]] virtual bool CaptureScreen(const DesktopRect& rect, CxImage& image) = 0;
    // rect of the screen where window lies, for reading that window. A desktop that cannot
    // show the screen as a whole gives the window's own contents instead.
    [[nodiscard]] virtual bool CaptureWindowArea(WindowHandle window, const DesktopRect& rect, CxImage& image)
    {
        (void)window;
        return CaptureScreen(rect, image);
    }
};

// Flags of one pointer event, combined as the original input call combines them.
enum PointerFlags : unsigned
{
    kPointerMove = 1u,
    kPointerLeftDown = 2u,
    kPointerLeftUp = 4u,
    kPointerRightDown = 8u,
    kPointerRightUp = 16u,
};

// Calls apply(right, pressed) for each press or release that flags ask for, in the order they
// happen: left down, left up, right down, right up.
template <class Apply>
void ForEachButtonChange(unsigned flags, Apply apply)
{
    static constexpr struct
    {
        unsigned flag;
        bool right;
        bool pressed;
    } kChanges[] = {{kPointerLeftDown, false, true},
                    {kPointerLeftUp, false, false},
                    {kPointerRightDown, true, true},
                    {kPointerRightUp, true, false}};
    for (const auto& change : kChanges)
        if (flags & change.flag)
            apply(change.right, change.pressed);
}

class IPointer
{
public:
    virtual ~IPointer() = default;
    // With kPointerMove the pointer first goes to the screen point; presses and releases happen
    // where the pointer then is.
    virtual void Send(unsigned flags, ImagePoint screen) = 0;
    virtual ImagePoint Position() = 0;
};

// One backend that serves a desktop's windows, its capture and its pointer.
class IDesktop : public IWindowService, public IScreenCapture, public IPointer
{
};

class IClock
{
public:
    virtual ~IClock() = default;
    // Monotonic milliseconds from an arbitrary start.
    virtual std::int64_t NowMs() = 0;
    virtual void SleepMs(int ms) = 0;
    // A wait that a host's timer takes for ms on this clock: the real milliseconds to set the
    // timer to. A simulated clock lets the time pass at once and answers 0.
    virtual int TimerDelayMs(int ms) { return ms; }
};

enum class CursorShape
{
    Arrow,
    Wait,
};

class ICursor
{
public:
    virtual ~ICursor() = default;
    // Returns the shape shown before.
    virtual CursorShape SetCursor(CursorShape shape) = 0;
};

// Reads a reference bitmap of the program's resources by id; false (image empty) when there
// is none.
using BitmapLoader = bool (*)(BitmapId id, CxImage& image);

// The services the screen reading and the mouse operations use, each owned elsewhere.
struct DesktopServices
{
    IWindowService& windows;
    IScreenCapture& capture;
    IPointer& pointer;
    IClock& clock;
    ICursor& cursor;
    BitmapLoader loadBitmap;
};
