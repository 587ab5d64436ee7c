/*
 * Wraps the Win32 window, GDI and input calls behind the desktop interface, and supplies the
 * UTF-8/UTF-16 conversions the rest of the code uses. A WindowHandle carries an HWND's bits, and
 * each per-window call first checks through Alive that the handle still names a window. BringToTop
 * tries SetForegroundWindow directly, and only when that is refused does it share input queues
 * with the foreground thread through AttachedInput. CaptureScreen copies the part of the requested
 * rectangle that lies on a monitor into a DIB section and leaves the rest black. Send packs a move
 * and the button changes into a single SendInput event.
 */
#include "platform/win32/Win32Desktop.h"

#include <algorithm>
#include <cstdint>
#include <cstring>


#include <windows.h>

namespace {

HWND ToHwnd(WindowHandle window)
{
    // Goes through uintptr_t in both directions, so a handle round-trips without losing its bits.
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window));
}

WindowHandle ToHandle(HWND window)
{
    return static_cast<WindowHandle>(reinterpret_cast<std::uintptr_t>(window));
}

bool Alive(WindowHandle window)
{
    // kNoWindow is rejected before any system call is made.
    return window != kNoWindow && ::IsWindow(ToHwnd(window));
}

}  // namespace

void MakeProcessDpiAware()
{
    using SetContext = BOOL(WINAPI*)(HANDLE);
    const HMODULE user32 = ::GetModuleHandleW(L"user32.dll");
    const auto setContext =
        user32 ? reinterpret_cast<SetContext>(reinterpret_cast<void*>(::GetProcAddress(user32, "SetProcessDpiAwarenessContext")))
               : nullptr;
    // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2, then the first per-monitor version.
    if (setContext && (setContext(reinterpret_cast<HANDLE>(-4)) || setContext(reinterpret_cast<HANDLE>(-3))))
        return;
    ::SetProcessDPIAware();
}

namespace {

// The foreground thread's input queue shared with ours for the length of a call, and let go
// on every way out.
class AttachedInput
{
public:
    explicit AttachedInput(DWORD other) : m_self(::GetCurrentThreadId()), m_other(other)
    {
        // Not attached when there is no foreground thread, when it is this same thread, or when
        // the call fails. The destructor detaches only in the attached case.
        m_attached = m_other != 0 && m_other != m_self && ::AttachThreadInput(m_self, m_other, TRUE);
    }
    ~AttachedInput()
    {
        if (m_attached)
            ::AttachThreadInput(m_self, m_other, FALSE);
    }
    AttachedInput(const AttachedInput&) = delete;
    AttachedInput& operator=(const AttachedInput&) = delete;

private:
    DWORD m_self;
    DWORD m_other;
    bool m_attached = false;
};

// A screen or memory device context and the objects selected into it, released on every way out.
struct ScreenDc
{
    // GetDC(nullptr) gives the DC of the whole screen.
    HDC dc = ::GetDC(nullptr);
    ~ScreenDc()
    {
        if (dc)
            ::ReleaseDC(nullptr, dc);
    }
};

struct MemoryBitmap
{
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previous = nullptr;
    ~MemoryBitmap()
    {
        // The previous object is selected back first, since a bitmap that is still selected into a
        // DC cannot be deleted.
        if (previous)
            ::SelectObject(dc, previous);
        if (bitmap)
            ::DeleteObject(bitmap);
        if (dc)
            ::DeleteDC(dc);
    }
};

// The middle of the pixel's span, so that the rounding of Windows cannot put the pointer one
// pixel off.
int AbsoluteOfPixel(int pixel, int size)
{
    if (size <= 0)
        return 0;
    // 64-bit arithmetic, so the products cannot overflow. With size 1920, pixel 0 gives 65536 /
    // 3840 = 17 and pixel 1919 gives 65518, each near the middle of its pixel's span.
    const std::int64_t value = ((2 * std::int64_t{pixel} + 1) * 65536) / (2 * std::int64_t{size});
    return static_cast<int>(std::clamp<std::int64_t>(value, 0, 65535));
}

}  // namespace

ImagePoint ToAbsoluteMouse(ImagePoint screen, const DesktopRect& desktop)
{
    // desktop.right and desktop.bottom serve as the sizes, since DesktopSize starts at 0, 0.
    return {AbsoluteOfPixel(screen.x, desktop.right), AbsoluteOfPixel(screen.y, desktop.bottom)};
}

std::string Utf8FromWide(const std::wstring& wide)
{
    if (wide.empty())
        return {};
    // First call measures; the second writes into a buffer of exactly that size. If the measuring
    // fails, the size is 0 and the result is empty.
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr,
                                           nullptr);
    std::string utf8(static_cast<std::size_t>(std::max(size, 0)), '\0');
    if (size > 0)
        ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size, nullptr, nullptr);
    return utf8;
}

std::wstring WideFromUtf8(const std::string& utf8)
{
    if (utf8.empty())
        return {};
    // Same two-call pattern as Utf8FromWide; if the measuring fails, the result is an empty
    // string.
    const int size = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(std::max(size, 0)), L'\0');
    if (size > 0)
        ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
    return wide;
}

std::unique_ptr<CWin32Desktop> CWin32Desktop::Open(std::string& error)
{
    // DPI awareness comes first, so the sizes measured below and every later coordinate are
    // physical pixels.
    MakeProcessDpiAware();
    if (::GetSystemMetrics(SM_CXSCREEN) <= 0 || ::GetSystemMetrics(SM_CYSCREEN) <= 0) {
        error = "GetSystemMetrics failed: the process has no screen";
        return nullptr;
    }
    return std::unique_ptr<CWin32Desktop>(new CWin32Desktop);
}

std::vector<WindowHandle> CWin32Desktop::TopLevelWindows()
{
    std::vector<WindowHandle> windows;
    // EnumWindows walks the top-level windows in Z-order from the top.
    ::EnumWindows(
        [](HWND window, LPARAM list) -> BOOL {
            // EnumWindows also lists hidden windows; returning TRUE continues the enumeration.
            reinterpret_cast<std::vector<WindowHandle>*>(list)->push_back(ToHandle(window));
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

bool CWin32Desktop::IsWindow(WindowHandle window)
{
    return Alive(window);
}

bool CWin32Desktop::IsVisible(WindowHandle window)
{
    return Alive(window) && ::IsWindowVisible(ToHwnd(window));
}

bool CWin32Desktop::IsMinimised(WindowHandle window)
{
    return Alive(window) && ::IsIconic(ToHwnd(window));
}

WindowHandle CWin32Desktop::ForegroundWindow()
{
    return ToHandle(::GetForegroundWindow());
}

std::string CWin32Desktop::Title(WindowHandle window)
{
    if (!Alive(window))
        return {};
    const int length = ::GetWindowTextLengthW(ToHwnd(window));
    if (length <= 0)
        return {};
    // One character more than the length, for the terminating zero that GetWindowTextW writes.
    std::wstring title(static_cast<std::size_t>(length) + 1, L'\0');
    const int got = ::GetWindowTextW(ToHwnd(window), title.data(), length + 1);
    // Clamped because the title may change between the two calls, and a failed call returns 0.
    title.resize(static_cast<std::size_t>(std::clamp(got, 0, length)));
    return Utf8FromWide(title);
}

WindowHandle CWin32Desktop::FindByExactTitle(const std::string& title)
{
    for (WindowHandle window : TopLevelWindows())
        if (Title(window) == title)
            return window;
    return kNoWindow;
}

bool CWin32Desktop::ClientRect(WindowHandle window, DesktopRect& rect)
{
    RECT client;
    if (!Alive(window) || !::GetClientRect(ToHwnd(window), &client))
        return false;
    // Client coordinates, so the origin is always 0, 0.
    rect = {0, 0, client.right - client.left, client.bottom - client.top};
    return true;
}

bool CWin32Desktop::WindowRect(WindowHandle window, DesktopRect& rect)
{
    RECT whole;
    if (!Alive(window) || !::GetWindowRect(ToHwnd(window), &whole))
        return false;
    // Screen coordinates; right and bottom lie just past the window.
    rect = {whole.left, whole.top, whole.right, whole.bottom};
    return true;
}

bool CWin32Desktop::ClientToScreen(WindowHandle window, ImagePoint& point)
{
    POINT at{point.x, point.y};
    if (!Alive(window) || !::ClientToScreen(ToHwnd(window), &at))
        return false;
    point = {at.x, at.y};
    return true;
}

bool CWin32Desktop::ScreenToClient(WindowHandle window, ImagePoint& point)
{
    POINT at{point.x, point.y};
    if (!Alive(window) || !::ScreenToClient(ToHwnd(window), &at))
        return false;
    point = {at.x, at.y};
    return true;
}

bool CWin32Desktop::SetTopmost(WindowHandle window, bool topmost)
{
    return Alive(window)
        && ::SetWindowPos(ToHwnd(window), topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                          SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

bool CWin32Desktop::BringToTop(WindowHandle window)
{
    if (!Alive(window))
        return false;
    const HWND target = ToHwnd(window);
    // A minimised window is restored first, because otherwise it would stay an icon even after
    // activation.
    if (::IsIconic(target))
        ::ShowWindow(target, SW_RESTORE);
    // SetForegroundWindow succeeding is not taken on its own; the foreground is read back to
    // confirm.
    if (::SetForegroundWindow(target) && ::GetForegroundWindow() == target)
        return ::BringWindowToTop(target) != 0;
    // The foreground lock: only the process with the user's last input may take the
    // foreground, and a thread that shares its input queue counts as that process.
    const HWND foreground = ::GetForegroundWindow();
    // Thread 0, meaning there is no foreground window, leaves the queues unattached.
    AttachedInput attached(foreground ? ::GetWindowThreadProcessId(foreground, nullptr) : 0);
    ::BringWindowToTop(target);
    ::SetForegroundWindow(target);
    ::SetFocus(target);
    // Success means that the window actually became the foreground window; attached detaches right
    // after this.
    return ::GetForegroundWindow() == target;
}

bool CWin32Desktop::MoveWindow(WindowHandle window, ImagePoint topLeft)
{
    return Alive(window)
        && ::SetWindowPos(ToHwnd(window), nullptr, topLeft.x, topLeft.y, 0, 0,
                          SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

DesktopRect CWin32Desktop::DesktopSize()
{
    // The primary monitor's size. ToAbsoluteMouse scales to it, matching absolute mouse input
    // without the virtual-desktop flag.
    return {0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
}

bool CWin32Desktop::CaptureScreen(const DesktopRect& rect, CxImage& image)
{
    if (!image.Create(rect.Width(), rect.Height(), 24))
        return false;
    // Zeroed, so any part of the rectangle that lies off every monitor stays black.
    std::memset(image.Bits(), 0, image.ImageSize());
    // Every monitor's pixels, but nothing beyond them: that part stays black.
    const DesktopRect screen{::GetSystemMetrics(SM_XVIRTUALSCREEN), ::GetSystemMetrics(SM_YVIRTUALSCREEN),
                             ::GetSystemMetrics(SM_XVIRTUALSCREEN) + ::GetSystemMetrics(SM_CXVIRTUALSCREEN),
                             ::GetSystemMetrics(SM_YVIRTUALSCREEN) + ::GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    // For example, rect {-100, 0, 100, 50} on a virtual screen {0, 0, 1920, 1080} gives shown {0,
    // 0, 100, 50}, which lands at image column 100.
    const DesktopRect shown{std::max(rect.left, screen.left), std::max(rect.top, screen.top),
                            std::min(rect.right, screen.right), std::min(rect.bottom, screen.bottom)};
    if (shown.left >= shown.right || shown.top >= shown.bottom)
        return true;
    const int width = shown.Width();
    const int height = shown.Height();
    ScreenDc screenDc;
    MemoryBitmap memory;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // rows top first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    // Each step runs only if the one before succeeded, and MemoryBitmap releases whatever was
    // created.
    bool copied = screenDc.dc && (memory.dc = ::CreateCompatibleDC(screenDc.dc))
        && (memory.bitmap = ::CreateDIBSection(screenDc.dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0)) && bits
        && (memory.previous = ::SelectObject(memory.dc, memory.bitmap))
        && ::BitBlt(memory.dc, 0, 0, width, height, screenDc.dc, shown.left, shown.top, SRCCOPY | CAPTUREBLT);
    if (copied) {
        ::GdiFlush();
        // DIB rows are padded to 4 bytes: a width of 101 gives 303 bytes, rounded up to 304.
        const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
        for (int row = 0; row < height; ++row) {
            const int imageRow = shown.top - rect.top + row;
            // The image's row r is stored as row Height - 1 - r, and the copy is shifted right by
            // the columns that were cut from rect's left.
            std::memcpy(image.StoredRow(image.Height() - 1 - imageRow) + 3 * (shown.left - rect.left),
                        static_cast<const std::uint8_t*>(bits) + stride * static_cast<std::size_t>(row),
                        3 * static_cast<std::size_t>(width));
        }
        return true;
    }
    // On failure the image is destroyed rather than handed back half black.
    image.Destroy();
    return false;
}

void CWin32Desktop::Send(unsigned flags, ImagePoint screen)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    if (flags & kPointerMove) {
        // Motion is absolute on the 0 to 65535 scale, using the middle of the pixel; see
        // AbsoluteOfPixel.
        const ImagePoint absolute = ToAbsoluteMouse(screen, DesktopSize());
        input.mi.dx = absolute.x;
        input.mi.dy = absolute.y;
        input.mi.dwFlags |= MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    }
    const struct
    {
        unsigned flag;
        DWORD event;
    } buttons[] = {{kPointerLeftDown, MOUSEEVENTF_LEFTDOWN},
                   {kPointerLeftUp, MOUSEEVENTF_LEFTUP},
                   {kPointerRightDown, MOUSEEVENTF_RIGHTDOWN},
                   {kPointerRightUp, MOUSEEVENTF_RIGHTUP}};
    for (const auto& button : buttons)
        if (flags & button.flag)
            input.mi.dwFlags |= button.event;
    // A call with no move and no button flags sends no event at all.
    if (input.mi.dwFlags)
        ::SendInput(1, &input, sizeof input);
}

ImagePoint CWin32Desktop::Position()
{
    POINT at{};
    // A failed read gives a default ImagePoint.
    if (!::GetCursorPos(&at))
        return {};
    return {at.x, at.y};
}

bool CWin32Desktop::ControlKeyDown()
{
    // The high bit means the key is down at the moment of the call.
    return (::GetAsyncKeyState(VK_CONTROL) & 0x8000) != 0;
}
