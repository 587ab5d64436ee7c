/*
 * Serves the window, capture and pointer calls through one WaylandConnection, whose records of
 * windows and output stay current only while its events are served. For that reason, every query
 * about a window first calls Roundtrip, so the compositor's latest "done" has been applied before
 * a record is read. CaptureScreen lets the connection fill its frame buffer and then cuts the
 * asked-for rectangle out of it. Send issues virtual-pointer requests and then makes a roundtrip,
 * so they are handled before the call returns.
 */
#include "platform/wayland/WaylandDesktop.h"

#include <algorithm>
#include <chrono>

#include <linux/input-event-codes.h>

#include "platform/wayland/OutputFrame.h"
#include "platform/wayland/WaylandConnection.h"

namespace {

// Steady-clock milliseconds, truncated to 32 bits: the stamp wraps around roughly every 49.7 days.
std::uint32_t EventTimeMs()
{
    using namespace std::chrono;
    return static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace

std::unique_ptr<CWaylandDesktop> CWaylandDesktop::Open(const std::string& name, std::string& error)
{
    std::unique_ptr<WaylandConnection> connection = WaylandConnection::Open(name, error);
    if (!connection)
        return nullptr;
    return std::unique_ptr<CWaylandDesktop>(new CWaylandDesktop(std::move(connection)));
}

CWaylandDesktop::CWaylandDesktop(std::unique_ptr<WaylandConnection> connection) : m_connection(std::move(connection))
{
}

CWaylandDesktop::~CWaylandDesktop() = default;

std::vector<WindowHandle> CWaylandDesktop::TopLevelWindows()
{
    std::vector<WindowHandle> windows;
    if (!m_connection->Roundtrip())
        return windows;
    const auto& toplevels = m_connection->toplevels;
    // Walks the list from its end, putting an activated window in front and appending the others.
    // For example, records A, B, C with B active give C, then B C, then B C A.
    for (auto it = toplevels.rbegin(); it != toplevels.rend(); ++it)
        windows.insert((*it)->activated ? windows.begin() : windows.end(), (*it)->id);
    return windows;
}

bool CWaylandDesktop::IsWindow(WindowHandle window)
{
    return m_connection->Roundtrip() && m_connection->Find(window);
}

bool CWaylandDesktop::IsVisible(WindowHandle window)
{
    return IsWindow(window);
}

bool CWaylandDesktop::IsMinimised(WindowHandle window)
{
    // IsWindow has already made the roundtrip, so Find reads a current record.
    const WaylandToplevel* toplevel = IsWindow(window) ? m_connection->Find(window) : nullptr;
    return toplevel && toplevel->minimised;
}

WindowHandle CWaylandDesktop::ForegroundWindow()
{
    if (!m_connection->Roundtrip())
        return kNoWindow;
    for (const auto& toplevel : m_connection->toplevels)
        if (toplevel->activated)
            return toplevel->id;
    return kNoWindow;
}

std::string CWaylandDesktop::Title(WindowHandle window)
{
    const WaylandToplevel* toplevel = IsWindow(window) ? m_connection->Find(window) : nullptr;
    return toplevel ? toplevel->title : std::string();
}

WindowHandle CWaylandDesktop::FindByExactTitle(const std::string& title)
{
    // TopLevelWindows makes the single roundtrip, and Find then reads the records without another
    // one.
    for (const WindowHandle window : TopLevelWindows())
        if (const WaylandToplevel* toplevel = m_connection->Find(window); toplevel && toplevel->title == title)
            return window;
    return kNoWindow;
}

bool CWaylandDesktop::BringToTop(WindowHandle window)
{
    WaylandToplevel* toplevel = IsWindow(window) ? m_connection->Find(window) : nullptr;
    if (!toplevel || !m_connection->seat)
        return false;
    // The result is whether the roundtrip succeeded, not whether the compositor actually activated
    // the window.
    zwlr_foreign_toplevel_handle_v1_activate(toplevel->handle, m_connection->seat);
    return m_connection->Roundtrip();
}

DesktopRect CWaylandDesktop::DesktopSize()
{
    return {0, 0, m_connection->outputWidth, m_connection->outputHeight};
}

bool CWaylandDesktop::CaptureScreen(const DesktopRect& rect, CxImage& image)
{
    // Emptied first, so a failed copy leaves no stale picture behind.
    image.Destroy();
    bool yInverted = false;
    if (!m_connection->CopyOutput(yInverted))
        return false;
    const ShmBuffer& buffer = *m_connection->frameBuffer;
    // Points straight into the connection's buffer. The frame is only read until CopyFrameArea
    // returns, and yInverted tells it which end holds the first row.
    const OutputFrame frame{buffer.data, buffer.width, buffer.height, buffer.stride, buffer.format, yInverted};
    return CopyFrameArea(frame, rect, image);
}

void CWaylandDesktop::Send(unsigned flags, ImagePoint screen)
{
    WaylandConnection& c = *m_connection;
    if (flags & kPointerMove) {
        const AbsoluteMotion motion = MotionTo(screen, DesktopSize());
        zwlr_virtual_pointer_v1_motion_absolute(c.pointer, EventTimeMs(), motion.x, motion.y, motion.xExtent,
                                                motion.yExtent);
        zwlr_virtual_pointer_v1_frame(c.pointer);
        // Recorded here, because Position returns this and nothing else.
        m_pointer = {static_cast<int>(motion.x), static_cast<int>(motion.y)};
    }
    // Called once for each button change in flags. Each change closes its own frame, so a press
    // and a release are never merged.
    ForEachButtonChange(flags, [&c](bool right, bool pressed) {
        zwlr_virtual_pointer_v1_button(c.pointer, EventTimeMs(), right ? BTN_RIGHT : BTN_LEFT,
                                       pressed ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
        zwlr_virtual_pointer_v1_frame(c.pointer);
    });
    // Handled now, so that a capture that follows sees their effect's start.
    (void)c.Roundtrip();
}

ImagePoint CWaylandDesktop::Position()
{
    return m_pointer;
}
