/*
 * Puts the shared desktop interface onto an X server through Xlib and XTest. Open checks the
 * display for XTest, and the constructor interns every atom once, so later queries only read
 * properties. Each query runs under an XErrorTrap, so a vanished window gives an empty or false
 * answer. When HasWindowManager confirms an EWMH window manager, stacking, activation, topmost and
 * moves go through client messages to the root; otherwise the root's children are walked and
 * windows are raised, focused and moved directly. Capture reads the root with XGetImage into a
 * zeroed 24-bit image, and reads the top-level window instead once the root read has failed.
 * Pointer input is sent as XTest fake events.
 */
#include "platform/x11/X11Desktop.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/x11/XErrorTrap.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace {

// ICCCM's IconicState, the first item of WM_STATE for a minimised window.
constexpr long kWmStateIconic = 3;
constexpr long kSourcePager = 2;  // EWMH: the request comes from a tool acting for the user
// Actions of a _NET_WM_STATE request: remove the state or add it.
constexpr long kStateRemove = 0;
constexpr long kStateAdd = 1;
// _NET_MOVERESIZE_WINDOW: the point is the frame's top-left corner; only x and y are given.
constexpr long kMoveFrameTopLeft = 1 | (1 << 8) | (1 << 9) | (kSourcePager << 12);
// Upper bound on how long MoveWindow waits for the window to reach its point.
constexpr int kMoveSettleMs = 300;

::Window ToX(WindowHandle window)
{
    // A WindowHandle holds the X window ID unchanged, so the cast both ways is the whole
    // conversion.
    return static_cast<::Window>(window);
}

// Where a mask's lowest bit lies, and how many bits it has, to scale a component to 8 bits.
int Shift(unsigned long mask)
{
    // Counts the zero bits below the mask's lowest set bit, e.g. 0xff00 gives 8; a zero mask gives
    // 0 because the loop never runs.
    int shift = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

std::uint8_t Component(unsigned long pixel, unsigned long mask)
{
    // A zero mask would make max zero and divide by it, so that component reads as 0.
    if (!mask)
        return 0;
    // Scales the field to 0..255; for a 5-bit mask 0xf800 a field of 31 gives 255 and 16 gives
    // 16*255/31 = 131.
    const unsigned long value = (pixel & mask) >> Shift(mask);
    const unsigned long max = mask >> Shift(mask);
    return static_cast<std::uint8_t>(value * 255 / max);
}

void ConvertImage(XImage* from, CxImage& to, int x, int y)
{
    // The common 32-bit little-endian layout whose first three bytes are already blue, green and
    // red is copied byte for byte; any other visual is decoded pixel by pixel through the masks.
    const bool plain = from->bits_per_pixel == 32 && from->byte_order == LSBFirst && from->red_mask == 0xff0000
        && from->green_mask == 0xff00 && from->blue_mask == 0xff;
    for (int row = 0; row < from->height; ++row) {
        // The image stores rows bottom-up, so image row y+row is stored row Height-1-(y+row); with
        // height 100, y 10 and row 0 that is stored row 89. x steps in 3-byte pixels.
        std::uint8_t* out = to.StoredRow(to.Height() - 1 - (y + row)) + 3 * x;
        if (plain) {
            // Rows advance by bytes_per_line, which can be longer than 4*width.
            const auto* in = reinterpret_cast<const std::uint8_t*>(from->data + row * from->bytes_per_line);
            for (int col = 0; col < from->width; ++col, in += 4, out += 3)
                std::memcpy(out, in, 3);  // blue, green, red, as the image stores them
            continue;
        }
        for (int col = 0; col < from->width; ++col, out += 3) {
            // The slow path for any other depth or byte order.
            const unsigned long pixel = XGetPixel(from, col, row);
            out[0] = Component(pixel, from->blue_mask);
            out[1] = Component(pixel, from->green_mask);
            out[2] = Component(pixel, from->red_mask);
        }
    }
}

}  // namespace

// Filled once in the constructor; the order of the aggregate initialiser there must match the
// order of these members.
struct CX11Desktop::Atoms
{
    Atom clientListStacking;
    Atom activeWindow;
    Atom wmName;
    Atom utf8String;
    Atom wmState;
    Atom netWmState;
    Atom stateHidden;
    Atom stateAbove;
    Atom frameExtents;
    Atom supportingWmCheck;
    Atom moveResizeWindow;
    Atom netSupported;
};

std::unique_ptr<CX11Desktop> CX11Desktop::Open(const std::string& name, std::string& error)
{
    // An empty name passes null, and Xlib then takes the display from DISPLAY.
    Display* display = XOpenDisplay(name.empty() ? nullptr : name.c_str());
    if (!display) {
        error = "XOpenDisplay failed: cannot open display " + (name.empty() ? std::string("$DISPLAY") : name);
        return nullptr;
    }
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    // Send depends on XTest, so a display without it is refused here instead of failing at the
    // first pointer call.
    if (!XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor)) {
        XCloseDisplay(display);
        error = "XTestQueryExtension failed: the display has no XTest";
        return nullptr;
    }
    // The constructor is private, which keeps std::make_unique from reaching it; new is used
    // instead.
    return std::unique_ptr<CX11Desktop>(new CX11Desktop(display));
}

CX11Desktop::CX11Desktop(Display* display)
    : m_display(display), m_root(DefaultRootWindow(display)), m_atoms(std::make_unique<Atoms>())
{
    // With only_if_exists False, XInternAtom creates a missing atom, so every member holds a real
    // atom even where no window manager runs.
    auto atom = [display](const char* atomName) { return XInternAtom(display, atomName, False); };
    *m_atoms = {atom("_NET_CLIENT_LIST_STACKING"), atom("_NET_ACTIVE_WINDOW"), atom("_NET_WM_NAME"),
                atom("UTF8_STRING"),  atom("WM_STATE"), atom("_NET_WM_STATE"), atom("_NET_WM_STATE_HIDDEN"),
                atom("_NET_WM_STATE_ABOVE"), atom("_NET_FRAME_EXTENTS"), atom("_NET_SUPPORTING_WM_CHECK"),
                atom("_NET_MOVERESIZE_WINDOW"), atom("_NET_SUPPORTED")};
}

CX11Desktop::~CX11Desktop()
{
    XCloseDisplay(m_display);
}

std::vector<unsigned long> CX11Desktop::LongProperty(unsigned long window, unsigned long property)
{
    // A window gone between calls raises BadWindow; the trap counts it and the method returns an
    // empty list.
    XErrorTrap trap(m_display);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> items;
    // Asks for up to 1<<16 32-bit units of any type; only format-32 data is kept.
    const int status = XGetWindowProperty(m_display, window, property, 0, 1L << 16, False, AnyPropertyType, &type,
                                          &format, &count, &after, &data);
    if (status == Success && data && format == 32) {
        // Xlib hands format-32 items over as longs, whatever their size on the wire.
        const auto* longs = reinterpret_cast<const unsigned long*>(data);
        items.assign(longs, longs + count);
    }
    if (data)
        XFree(data);
    // On an error any items read are dropped, so a result is either whole or empty.
    if (trap.Failed())
        items.clear();
    return items;
}

bool CX11Desktop::TextProperty(unsigned long window, unsigned long property, std::string& text)
{
    XErrorTrap trap(m_display);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // Up to 1<<20 32-bit units (4 MiB) of text; only format-8 data is accepted.
    const int status = XGetWindowProperty(m_display, window, property, 0, 1L << 20, False, AnyPropertyType, &type,
                                          &format, &count, &after, &data);
    const bool found = status == Success && data && format == 8;
    if (found)
        text.assign(reinterpret_cast<const char*>(data), count);
    if (data)
        XFree(data);
    return found && !trap.Failed();
}

bool CX11Desktop::HasWindowManager()
{
    // The root's _NET_SUPPORTING_WM_CHECK names a window, and that window's own property must name
    // itself.
    const std::vector<unsigned long> check = LongProperty(m_root, m_atoms->supportingWmCheck);
    if (check.empty())
        return false;
    // A window manager that has gone leaves the property behind on a window that is no more.
    const std::vector<unsigned long> own = LongProperty(check[0], m_atoms->supportingWmCheck);
    // Nothing is cached: every call costs two property reads, so a window manager that starts or
    // stops is noticed at once.
    return !own.empty() && own[0] == check[0];
}

std::vector<unsigned long> CX11Desktop::RootChildren()
{
    XErrorTrap trap(m_display);
    std::vector<unsigned long> windows;
    ::Window rootReturn = 0, parent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;
    // XQueryTree lists the children bottom of the stack first.
    if (XQueryTree(m_display, m_root, &rootReturn, &parent, &children, &count) && children)
        windows.assign(children, children + count);
    if (children)
        XFree(children);
    if (trap.Failed())
        windows.clear();
    return windows;
}

unsigned long CX11Desktop::ClientWindowIn(unsigned long window, int depth)
{
    // A window manager puts WM_STATE on the client windows it manages, so this marks the client
    // inside a frame.
    if (!LongProperty(window, m_atoms->wmState).empty())
        return window;
    // At depth 0 the children are not queried at all.
    if (depth == 0)
        return 0;
    XErrorTrap trap(m_display);
    ::Window rootReturn = 0, parent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;
    std::vector<unsigned long> inside;
    if (XQueryTree(m_display, window, &rootReturn, &parent, &children, &count) && children)
        inside.assign(children, children + count);
    if (children)
        XFree(children);
    // Children are tried from the last one, the topmost, downward; depth 3 reaches a client three
    // levels below a root child, e.g. frame, decoration, client.
    for (auto child = inside.rbegin(); child != inside.rend(); ++child)
        if (const unsigned long client = ClientWindowIn(*child, depth - 1))
            return client;
    return 0;
}

bool CX11Desktop::WindowManagerSupports(unsigned long hint)
{
    const std::vector<unsigned long> supported = LongProperty(m_root, m_atoms->netSupported);
    // NETSupported is read even without a window manager, but it counts only when HasWindowManager
    // holds.
    return HasWindowManager() && std::find(supported.begin(), supported.end(), hint) != supported.end();
}

std::vector<WindowHandle> CX11Desktop::TopLevelWindows()
{
    std::vector<WindowHandle> windows;
    if (WindowManagerSupports(m_atoms->clientListStacking)) {
        for (unsigned long window : LongProperty(m_root, m_atoms->clientListStacking))
            windows.push_back(window);
    } else {
        // No stacking list (no window manager, or one that keeps none): the root's children, a
        // frame replaced by the client it holds (the window with WM_STATE inside it).
        constexpr int kFrameDepth = 3;
        for (unsigned long child : RootChildren()) {
            const unsigned long client = ClientWindowIn(child, kFrameDepth);
            // A root child with no client inside is listed as it is.
            windows.push_back(client ? client : child);
        }
    }
    // Both lists run from the bottom of the stack up.
    std::reverse(windows.begin(), windows.end());
    return windows;
}

bool CX11Desktop::IsWindow(WindowHandle window)
{
    XErrorTrap trap(m_display);
    XWindowAttributes attributes;
    // The kNoWindow test comes first, so no request is sent for it.
    return window != kNoWindow && XGetWindowAttributes(m_display, ToX(window), &attributes) && !trap.Failed();
}

bool CX11Desktop::IsVisible(WindowHandle window)
{
    XErrorTrap trap(m_display);
    XWindowAttributes attributes;
    if (window == kNoWindow || !XGetWindowAttributes(m_display, ToX(window), &attributes) || trap.Failed())
        return false;
    // A minimised window is still shown in the task list, so it counts as visible.
    return attributes.map_state == IsViewable || IsMinimised(window);
}

bool CX11Desktop::IsMinimised(WindowHandle window)
{
    if (window == kNoWindow)
        return false;
    // The EWMH hidden state is checked first, then ICCCM WM_STATE for window managers that set
    // only that.
    const std::vector<unsigned long> states = LongProperty(ToX(window), m_atoms->netWmState);
    if (std::find(states.begin(), states.end(), m_atoms->stateHidden) != states.end())
        return true;
    const std::vector<unsigned long> wmState = LongProperty(ToX(window), m_atoms->wmState);
    return !wmState.empty() && static_cast<long>(wmState[0]) == kWmStateIconic;
}

unsigned long CX11Desktop::TopLevelOf(unsigned long window)
{
    XErrorTrap trap(m_display);
    // Climbs parents until the window whose parent is the root; window 0, the root itself or a
    // failed query give 0.
    while (window != 0 && window != m_root) {
        ::Window rootReturn = 0, parent = 0;
        ::Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(m_display, window, &rootReturn, &parent, &children, &count))
            return 0;
        if (children)
            XFree(children);
        if (parent == m_root)
            return window;
        window = parent;
    }
    return 0;
}

WindowHandle CX11Desktop::ForegroundWindow()
{
    if (HasWindowManager()) {
        const std::vector<unsigned long> active = LongProperty(m_root, m_atoms->activeWindow);
        return active.empty() ? kNoWindow : active[0];
    }
    ::Window focus = 0;
    int revert = 0;
    {
        XErrorTrap trap(m_display);
        XGetInputFocus(m_display, &focus, &revert);
        // PointerRoot means focus follows the pointer, so no single window holds it.
        if (trap.Failed() || focus == None || focus == PointerRoot)
            return kNoWindow;
    }
    // The focus may sit on a subwindow; its top-level window is the one reported.
    return TopLevelOf(focus);
}

std::string CX11Desktop::Title(WindowHandle window)
{
    std::string title;
    if (window == kNoWindow)
        return title;
    // The UTF-8 _NET_WM_NAME is preferred; an empty one counts as missing and falls back to
    // WM_NAME.
    if (TextProperty(ToX(window), m_atoms->wmName, title) && !title.empty())
        return title;
    // So a failed fallback read returns an empty title.
    title.clear();
    TextProperty(ToX(window), XA_WM_NAME, title);
    return title;
}

WindowHandle CX11Desktop::FindByExactTitle(const std::string& title)
{
    // Each candidate costs up to two property reads; the comparison is byte for byte, case
    // included.
    for (WindowHandle window : TopLevelWindows())
        if (Title(window) == title)
            return window;
    return kNoWindow;
}

bool CX11Desktop::ClientRect(WindowHandle window, DesktopRect& rect)
{
    XErrorTrap trap(m_display);
    XWindowAttributes attributes;
    if (window == kNoWindow || !XGetWindowAttributes(m_display, ToX(window), &attributes) || trap.Failed())
        return false;
    // Like Windows, the client rectangle starts at 0,0 and carries only the size.
    rect = {0, 0, attributes.width, attributes.height};
    return true;
}

bool CX11Desktop::WindowRect(WindowHandle window, DesktopRect& rect)
{
    DesktopRect client;
    ImagePoint topLeft;
    if (!ClientRect(window, client) || !ClientToScreen(window, topLeft))
        return false;
    // topLeft is translated from client to root coordinates; right and bottom add the client size.
    // A 800x600 client at (100,50) with extents 2,2,30,2 becomes (98,20)-(902,652).
    rect = {topLeft.x, topLeft.y, topLeft.x + client.right, topLeft.y + client.bottom};
    // The frame a window manager draws around its client: left, right, top, bottom.
    const std::vector<unsigned long> extents = LongProperty(ToX(window), m_atoms->frameExtents);
    if (extents.size() >= 4) {
        rect.left -= static_cast<int>(extents[0]);
        rect.right += static_cast<int>(extents[1]);
        rect.top -= static_cast<int>(extents[2]);
        rect.bottom += static_cast<int>(extents[3]);
    }
    return true;
}

bool CX11Desktop::ClientToScreen(WindowHandle window, ImagePoint& point)
{
    XErrorTrap trap(m_display);
    int x = 0, y = 0;
    ::Window child = 0;
    // The trap catches BadWindow for a window gone; a false return means the two windows lie on
    // different screens.
    if (window == kNoWindow || !XTranslateCoordinates(m_display, ToX(window), m_root, point.x, point.y, &x, &y, &child)
        || trap.Failed())
        return false;
    point = {x, y};
    return true;
}

bool CX11Desktop::ScreenToClient(WindowHandle window, ImagePoint& point)
{
    XErrorTrap trap(m_display);
    int x = 0, y = 0;
    ::Window child = 0;
    if (window == kNoWindow || !XTranslateCoordinates(m_display, m_root, ToX(window), point.x, point.y, &x, &y, &child)
        || trap.Failed())
        return false;
    point = {x, y};
    return true;
}

bool CX11Desktop::SendClientMessage(unsigned long window, unsigned long type, const long (&data)[5])
{
    XEvent event;
    // Zeroed so the fields not set below, serial and send_event among them, go out as zero.
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = type;
    event.xclient.format = 32;
    for (int i = 0; i < 5; ++i)
        event.xclient.data.l[i] = data[i];
    XErrorTrap trap(m_display);
    // EWMH requests go to the root with the substructure masks, so the window manager receives
    // them; the event's window field names the target.
    XSendEvent(m_display, m_root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    return !trap.Failed();
}

bool CX11Desktop::SetTopmost(WindowHandle window, bool topmost)
{
    if (!IsWindow(window))
        return false;
    if (HasWindowManager()) {
        // Items: action, first state atom, no second state, source, and 0.
        const long data[5] = {topmost ? kStateAdd : kStateRemove, static_cast<long>(m_atoms->stateAbove), 0,
                              kSourcePager, 0};
        if (!SendClientMessage(ToX(window), m_atoms->netWmState, data))
            return false;
    }
    XErrorTrap trap(m_display);
    // The window is raised directly in both cases, after the request when a window manager runs.
    XRaiseWindow(m_display, ToX(window));
    return !trap.Failed();
}

bool CX11Desktop::BringToTop(WindowHandle window)
{
    if (!IsWindow(window))
        return false;
    if (HasWindowManager()) {
        // Source, timestamp, and 0 for the currently active window.
        const long data[5] = {kSourcePager, CurrentTime, 0, 0, 0};
        return SendClientMessage(ToX(window), m_atoms->activeWindow, data);
    }
    XErrorTrap trap(m_display);
    XRaiseWindow(m_display, ToX(window));
    // Without a window manager the window is raised and given the focus directly; focus reverts to
    // its parent if it goes.
    XSetInputFocus(m_display, ToX(window), RevertToParent, CurrentTime);
    return !trap.Failed();
}

bool CX11Desktop::MoveWindow(WindowHandle window, ImagePoint topLeft)
{
    if (!IsWindow(window))
        return false;
    if (HasWindowManager()) {
        // Flags 1|256|512|(2<<12) = 8961: gravity, x and y present, pager source; width and height
        // are not used.
        const long data[5] = {kMoveFrameTopLeft, topLeft.x, topLeft.y, 0, 0};
        if (!SendClientMessage(ToX(window), m_atoms->moveResizeWindow, data))
            return false;
    } else {
        XErrorTrap trap(m_display);
        // Without a frame the window's own top-left goes to the point.
        XMoveWindow(m_display, ToX(window), topLeft.x, topLeft.y);
        if (trap.Failed())
            return false;
    }
    // The window manager moves it in its own time; what the screen shows next must be the
    // moved window.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kMoveSettleMs);
    DesktopRect rect;
    // Polls every 5 ms until the frame's top-left equals topLeft or 300 ms pass; a window that
    // goes ends the wait. The move counts as done either way.
    while (WindowRect(window, rect) && (rect.left != topLeft.x || rect.top != topLeft.y)
           && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return true;
}

DesktopRect CX11Desktop::DesktopSize()
{
    const int screen = DefaultScreen(m_display);
    return {0, 0, DisplayWidth(m_display, screen), DisplayHeight(m_display, screen)};
}

bool CX11Desktop::CaptureScreen(const DesktopRect& rect, CxImage& image)
{
    DesktopRect shown;
    if (!PrepareCapture(rect, image, shown))
        return false;
    // Wholly off the screen: the image stays black and the capture still succeeds.
    if (shown.left >= shown.right || shown.top >= shown.bottom)
        return true;  // all of it beyond the screen: black
    // The root's origin is the screen's, so screen coordinates read the root directly.
    if (ReadWindowPixels(m_root, {0, 0}, rect, shown, image))
        return true;
    // On a failed read the image is destroyed, so no half-black picture reaches the caller.
    image.Destroy();
    return false;
}

bool CX11Desktop::CaptureWindowArea(WindowHandle window, const DesktopRect& rect, CxImage& image)
{
    // Once a root read fails, the root is never tried again during this object's life.
    if (m_rootReadable) {
        if (CaptureScreen(rect, image))
            return true;
        // A rootless X server (XWayland) keeps no picture of the screen as a whole.
        m_rootReadable = false;
    }
    // The window's own contents then, frame included; covering windows do not show.
    DesktopRect shown;
    // The top-level window is the frame where a window manager draws one, so the frame is read
    // along with the client.
    const unsigned long topLevel = TopLevelOf(ToX(window));
    XWindowAttributes attributes;
    {
        XErrorTrap trap(m_display);
        if (topLevel == 0 || !XGetWindowAttributes(m_display, topLevel, &attributes) || trap.Failed())
            return false;
    }
    if (!PrepareCapture(rect, image, shown))
        return false;
    // x and y are relative to the parent, the root, so they are screen coordinates; the inside
    // starts after the border, e.g. x 100 with border 1 gives 101.
    const ImagePoint origin{attributes.x + attributes.border_width, attributes.y + attributes.border_width};
    // The part of the request that is both on the screen and inside the window.
    const DesktopRect area{std::max(shown.left, origin.x), std::max(shown.top, origin.y),
                           std::min(shown.right, origin.x + attributes.width),
                           std::min(shown.bottom, origin.y + attributes.height)};
    if (area.left >= area.right || area.top >= area.bottom)
        return true;  // the window lies elsewhere: black
    if (ReadWindowPixels(topLevel, origin, rect, area, image))
        return true;
    image.Destroy();
    return false;
}

bool CX11Desktop::PrepareCapture(const DesktopRect& rect, CxImage& image, DesktopRect& shown)
{
    // A 24-bit image zeroed to black, so parts off the screen or outside the window stay black.
    if (!image.Create(rect.Width(), rect.Height(), 24))
        return false;
    std::memset(image.Bits(), 0, image.ImageSize());
    const DesktopRect screen = DesktopSize();
    // The intersection can be empty (left >= right); callers check this before reading.
    shown = {std::max(rect.left, screen.left), std::max(rect.top, screen.top), std::min(rect.right, screen.right),
             std::min(rect.bottom, screen.bottom)};
    return true;
}

bool CX11Desktop::ReadWindowPixels(unsigned long window, ImagePoint origin, const DesktopRect& rect,
                                   const DesktopRect& area, CxImage& image)
{
    XErrorTrap trap(m_display);
    // XGetImage takes coordinates relative to the window, so the origin is subtracted; the copy
    // lands at area's offset from rect.
    XImage* part = XGetImage(m_display, window, area.left - origin.x, area.top - origin.y,
                             static_cast<unsigned>(area.Width()), static_cast<unsigned>(area.Height()), AllPlanes,
                             ZPixmap);
    const bool read = part && !trap.Failed();
    if (read)
        ConvertImage(part, image, area.left - rect.left, area.top - rect.top);
    if (part)
        XDestroyImage(part);
    return read;
}

void CX11Desktop::Send(unsigned flags, ImagePoint screen)
{
    XErrorTrap trap(m_display);
    // Screen -1 makes XTest move the pointer on the current screen.
    if (flags & kPointerMove)
        XTestFakeMotionEvent(m_display, -1, screen.x, screen.y, CurrentTime);
    ForEachButtonChange(flags, [this](bool right, bool pressed) {
        // Button1 is the left button and Button3 the right.
        XTestFakeButtonEvent(m_display, right ? Button3 : Button1, pressed ? True : False, CurrentTime);
    });
    // Sent now, so that a capture that follows sees their effect's start.
    trap.Failed();
}

ImagePoint CX11Desktop::Position()
{
    XErrorTrap trap(m_display);
    ::Window rootReturn = 0, child = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned int mask = 0;
    // The position is in root, that is screen, coordinates; a failed query gives a default point.
    if (!XQueryPointer(m_display, m_root, &rootReturn, &child, &rootX, &rootY, &x, &y, &mask) || trap.Failed())
        return {};
    return {rootX, rootY};
}
