/*
 * Shows the simulated table as a plain Win32 window at a chosen zoom, in physical pixels. One
 * TableWindow object serves two window classes: the table and its single prompt window. It is
 * attached to each window when the window is created and found again from the window's user data.
 * Mouse messages are mapped to table pixels and passed to the host, and a 50 ms timer drives the
 * opponent. After each change, Changed repaints, writes the state file and posts kSyncPrompt,
 * which then opens, replaces or closes the prompt window. Destroying the table window ends the
 * message loop in RunTableWindow.
 */
#include "programs/qwerty-table/TableWindowWin32.h"

#include <cmath>
#include <iostream>
#include <memory>
#include <string>

#include "platform/GameSite.h"
#include "platform/win32/Win32Desktop.h"
#include "table/QwertyTable.h"
#include "table/TableLayout.h"
#include "programs/qwerty-table/TableOptions.h"
#include "programs/qwerty-table/TablePicture.h"

#include <windows.h>

namespace {

// The timer's id, checked in WM_TIMER.
constexpr UINT_PTR kOpponentTimer = 1;
constexpr UINT kOpponentTimerMs = 50;
// Posted after a change, so that a prompt window that reported a click is not destroyed
// inside its own message.
constexpr UINT kSyncPrompt = WM_APP + 1;
constexpr const wchar_t* kTableClass = L"TavrinPelloQwertyTable";
constexpr const wchar_t* kPromptClass = L"TavrinPelloQwertyPrompt";
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

void Paint(HWND window, const CxImage& picture)
{
    PAINTSTRUCT paint;
    // BeginPaint and EndPaint validate the update region, so WM_PAINT is not sent again for it.
    const HDC dc = ::BeginPaint(window, &paint);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = picture.Width();
    info.bmiHeader.biHeight = picture.Height();  // rows bottom first, as the image stores them
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    ::SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(picture.Width()), static_cast<DWORD>(picture.Height()), 0, 0, 0,
                        static_cast<UINT>(picture.Height()), picture.Bits(), &info, DIB_RGB_COLORS);
    ::EndPaint(window, &paint);
}

// A window with a client area of this size at this screen point (its frame's corner).
HWND CreateFixedWindow(const wchar_t* windowClass, const std::wstring& title, int width, int height, int x, int y,
                       void* self)
{
    // AdjustWindowRectEx grows the rectangle from the client size to the frame size for kStyle
    // with no menu. That keeps the client area exactly width by height.
    RECT frame{0, 0, width, height};
    ::AdjustWindowRectEx(&frame, kStyle, FALSE, 0);
    // self travels as lpCreateParams, for Attach to pick up at WM_NCCREATE.
    return ::CreateWindowExW(0, windowClass, title.c_str(), kStyle, x, y, frame.right - frame.left,
                             frame.bottom - frame.top, nullptr, nullptr, ::GetModuleHandleW(nullptr), self);
}

ImagePoint ClientPoint(LPARAM lParam)
{
    // The casts to short sign-extend the 16-bit halves. While the mouse is captured, a point left
    // of the client area arrives as 0xFFFF and becomes -1, not 65535.
    return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

template <typename Self>
Self* Attach(HWND window, UINT message, LPARAM lParam)
{
    // Messages sent before WM_NCCREATE find no pointer yet and get null, so the procedures leave
    // them to DefWindowProcW.
    if (message == WM_NCCREATE)
        ::SetWindowLongPtrW(window, GWLP_USERDATA,
                            reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    return reinterpret_cast<Self*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
}

class TableWindow
{
public:
    TableWindow(CTableHost& host, double scale) : m_host(host), m_dScale(scale) {}
    ~TableWindow() { ClosePrompt(); }
    TableWindow(const TableWindow&) = delete;
    TableWindow& operator=(const TableWindow&) = delete;

    bool Create(const std::wstring& title, const TableOptions& options)
    {
        const int width = static_cast<int>(std::ceil(table_layout::kClientWidth * m_dScale));
        const int height = static_cast<int>(std::ceil(table_layout::kClientHeight * m_dScale));
        // Without --position, CW_USEDEFAULT lets the system choose where the window goes.
        m_window = CreateFixedWindow(kTableClass, title, width, height, options.positionGiven ? options.x : CW_USEDEFAULT,
                                     options.positionGiven ? options.y : CW_USEDEFAULT, this);
        if (!m_window)
            return false;
        // The start of the clock that WM_TIMER measures Tick's elapsed time from.
        m_startMs = ::GetTickCount64();
        ::SetTimer(m_window, kOpponentTimer, kOpponentTimerMs, nullptr);
        ::ShowWindow(m_window, SW_SHOWNORMAL);
        // The first Changed draws the table, writes the initial state file and queues the first
        // prompt sync.
        Changed();
        return true;
    }

    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        TableWindow* self = Attach<TableWindow>(window, message, lParam);
        return self ? self->Handle(window, message, wParam, lParam) : ::DefWindowProcW(window, message, wParam, lParam);
    }
    static LRESULT CALLBACK PromptProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        TableWindow* self = Attach<TableWindow>(window, message, lParam);
        // The prompt window handles only painting and the left release; everything else is left to
        // the default procedure.
        if (self && message == WM_PAINT) {
            CxImage picture;
            // The prompt is drawn as the kind recorded in m_prompt, since one object serves
            // whichever prompt is open.
            CTableHost::DrawPrompt(self->m_prompt, picture);
            Paint(window, picture);
            return 0;
        }
        if (self && message == WM_LBUTTONUP) {
            // Prompt windows are unscaled, so the client point goes to the host as it is.
            self->m_host.PromptClick(self->m_prompt, ClientPoint(lParam));
            self->Changed();
            return 0;
        }
        return ::DefWindowProcW(window, message, wParam, lParam);
    }

private:
    LRESULT Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        switch (message) {
        case WM_PAINT: {
            CxImage picture;
            DrawTablePicture(m_host.Table(), m_dScale, picture);
            Paint(window, picture);
            return 0;
        }
        // Capture makes the left release arrive here even when the drag ends outside the window. A
        // right press is not captured.
        case WM_LBUTTONDOWN:
            ::SetCapture(window);
            m_host.LeftPress(ToTable(lParam));
            Changed();
            return 0;
        case WM_RBUTTONDOWN:
            m_host.RightPress(ToTable(lParam));
            Changed();
            return 0;
        case WM_MOUSEMOVE:
            m_host.MoveTo(ToTable(lParam));
            ::InvalidateRect(window, nullptr, FALSE);
            return 0;
        case WM_LBUTTONUP:
            ::ReleaseCapture();
            m_host.LeftRelease(ToTable(lParam));
            Changed();
            return 0;
        case WM_TIMER:
            // Only the opponent timer is acted on, and only a change the host reports causes a
            // repaint.
            if (wParam == kOpponentTimer && m_host.Tick(static_cast<std::int64_t>(::GetTickCount64() - m_startMs)))
                Changed();
            return 0;
        case kSyncPrompt:
            SyncPrompt();
            return 0;
        // Quitting here is what ends the GetMessageW loop. The prompt is destroyed first so that
        // no window of this object outlives it.
        case WM_DESTROY:
            ::KillTimer(window, kOpponentTimer);
            ClosePrompt();
            ::PostQuitMessage(0);
            return 0;
        default:
            return ::DefWindowProcW(window, message, wParam, lParam);
        }
    }

    // A point of the window's pixels as a pixel of the table.
    ImagePoint ToTable(LPARAM lParam) const
    {
        const ImagePoint at = ClientPoint(lParam);
        // floor keeps captured points outside the window negative. At 1.5, x 10 gives 6.
        return {static_cast<int>(std::floor(at.x / m_dScale)), static_cast<int>(std::floor(at.y / m_dScale))};
    }

    // After every change: repaint, the prompt window, the state file.
    void Changed()
    {
        ::InvalidateRect(m_window, nullptr, FALSE);
        ::PostMessageW(m_window, kSyncPrompt, 0, 0);
        // The state file is written on every change, but a failure is reported only once.
        if (!m_host.SaveState() && !m_bReportedSaveFailure) {
            m_bReportedSaveFailure = true;
            std::cerr << "qwerty-table: cannot write the state file\n";
        }
    }

    void SyncPrompt()
    {
        const CTableHost::PromptWindow wanted = m_host.ShownPrompt();
        // The test needs a live window as well. When creating the prompt failed, m_prompt already
        // equals wanted but the handle is null, so the next sync tries again.
        if (m_promptWindow && m_prompt == wanted)
            return;
        ClosePrompt();
        if (wanted == CTableHost::PromptWindow::None)
            return;
        m_prompt = wanted;
        // The prompt's place is given in table pixels, so it is zoomed into client pixels and then
        // turned into screen coordinates.
        POINT origin{static_cast<LONG>(CTableHost::kPromptLeft * m_dScale), static_cast<LONG>(CTableHost::kPromptTop * m_dScale)};
        ::ClientToScreen(m_window, &origin);
        const std::string_view title = wanted == CTableHost::PromptWindow::PlayAgain ? game_site::kPlayAgainTitle
                                                                                    : game_site::kWaitingForPlayersTitle;
        m_promptWindow = CreateFixedWindow(kPromptClass, WideFromUtf8(std::string(title)), CTableHost::kPromptWidth,
                                           CTableHost::kPromptHeight, origin.x, origin.y, this);
        if (!m_promptWindow)
            return;
        // Its client area, not its frame, lies at the point.
        POINT client{0, 0};
        ::ClientToScreen(m_promptWindow, &client);
        // The frame is shifted by how far its client area lies from the frame's corner. If the
        // client starts 8,31 in from the frame, the frame moves to origin minus 8,31.
        RECT frame;
        ::GetWindowRect(m_promptWindow, &frame);
        ::SetWindowPos(m_promptWindow, HWND_TOP, frame.left - (client.x - origin.x), frame.top - (client.y - origin.y), 0, 0,
                       SWP_NOSIZE);
        ::ShowWindow(m_promptWindow, SW_SHOWNORMAL);
    }

    void ClosePrompt()
    {
        if (m_promptWindow)
            ::DestroyWindow(m_promptWindow);
        // Both fields are reset, so the next SyncPrompt sees no prompt open.
        m_promptWindow = nullptr;
        m_prompt = CTableHost::PromptWindow::None;
    }

    CTableHost& m_host;
    double m_dScale;
    HWND m_window = nullptr;
    HWND m_promptWindow = nullptr;
    CTableHost::PromptWindow m_prompt = CTableHost::PromptWindow::None;
    ULONGLONG m_startMs = 0;
    bool m_bReportedSaveFailure = false;
};

bool RegisterClasses()
{
    WNDCLASSW table{};
    table.lpfnWndProc = &TableWindow::Procedure;
    table.hInstance = ::GetModuleHandleW(nullptr);
    table.hCursor = ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // the arrow
    table.lpszClassName = kTableClass;
    // The prompt class copies the table class's instance and cursor and differs only in its
    // procedure and name.
    WNDCLASSW prompt = table;
    prompt.lpfnWndProc = &TableWindow::PromptProcedure;
    prompt.lpszClassName = kPromptClass;
    // Both classes must register; a failure of either ends the program with exit code 1.
    return ::RegisterClassW(&table) && ::RegisterClassW(&prompt);
}

}  // namespace

int RunTableWindow(int, char**, CTableHost& host, const TableOptions& options)
{
    // Physical pixels: the table is shown at the zoom asked for, not at one the monitor's DPI
    // would choose.
    MakeProcessDpiAware();
    if (!RegisterClasses()) {
        std::cerr << "qwerty-table: RegisterClassW failed\n";
        return 1;
    }
    TableWindow window(host, options.scale);
    if (!window.Create(WideFromUtf8(options.title.empty() ? std::string(kDefaultTableTitle) : options.title), options)) {
        std::cerr << "qwerty-table: CreateWindowExW failed\n";
        return 1;
    }
    MSG message;
    // GetMessageW returns 0 on WM_QUIT and -1 on error, and the > 0 test stops the loop on both.
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    return 0;
}
