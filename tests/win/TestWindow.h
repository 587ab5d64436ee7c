/*
 * Opens a real top-level window whose client area is painted in four coloured quarters, and
 * records the mouse moves and left and right button presses and releases it receives, in client
 * coordinates. The constructor registers a window class and sizes the frame so the client area
 * matches the request. It then passes the object to CreateWindowExW so the window procedure can
 * find it. Pump runs this thread's message loop, so a test must call it before painting happens or
 * mouse input is recorded.
 */
#pragma once

#include <windows.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

// A real top-level window of the test's own: four coloured quarters in its client area, and
// a record of the mouse messages it got (client points).
struct MouseRecord
{
    // The message id and its point, taken as signed values so positions left of or above the
    // client area stay negative.
    UINT message;
    int x;
    int y;
};

// Top-left, top-right, bottom-left, bottom-right, in the order WM_PAINT fills the quarters.
inline constexpr COLORREF kQuarterColours[4] = {RGB(200, 30, 40), RGB(20, 160, 60), RGB(30, 60, 220), RGB(240, 220, 10)};

class TestWindow
{
public:
    TestWindow(const std::wstring& title, int clientWidth, int clientHeight, int x = 100, int y = 100)
    {
        const HINSTANCE instance = ::GetModuleHandleW(nullptr);
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = &TestWindow::Procedure;
        windowClass.hInstance = instance;
        windowClass.lpszClassName = L"TavrinPelloTestWindow";
        windowClass.hCursor = ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
        ::RegisterClassW(&windowClass);  // fails harmlessly once it is registered
        // Grows the requested client rectangle to the outer frame size for this style, so the
        // client area is exactly clientWidth by clientHeight.
        RECT frame{0, 0, clientWidth, clientHeight};
        ::AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
        m_window = ::CreateWindowExW(0, windowClass.lpszClassName, title.c_str(), WS_OVERLAPPEDWINDOW, x, y,
                                     frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, instance,
                                     this);
        ::ShowWindow(m_window, SW_SHOWNORMAL);
        ::UpdateWindow(m_window);
        // Gives the window time to be shown and painted before a test reads it.
        Pump(200);
    }
    ~TestWindow()
    {
        // Destroy may have run already, so the window is checked first.
        if (::IsWindow(m_window))
            ::DestroyWindow(m_window);
        Pump(50);
    }
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    HWND Handle() const { return m_window; }
    const std::vector<MouseRecord>& Mouse() const { return m_mouse; }
    void ClearMouse() { m_mouse.clear(); }
    void Destroy()
    {
        ::DestroyWindow(m_window);
        Pump(50);
    }

    // Serves this thread's messages for ms, or until done says so; false on time out.
    static bool Pump(int ms, const std::function<bool()>& done = {})
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        for (;;) {
            MSG message;
            while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                ::TranslateMessage(&message);
                ::DispatchMessageW(&message);
            }
            // done is checked only after the queue is empty, so any messages it depends on have
            // already been dispatched.
            if (done && done())
                return true;
            // Without done, running out of time counts as success; with done, it means done never
            // said yes.
            if (std::chrono::steady_clock::now() >= until)
                return !done;
            ::Sleep(5);
        }
    }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // WM_NCCREATE carries the pointer given to CreateWindowExW. Messages sent before it find
        // no pointer, hence the null check below.
        if (message == WM_NCCREATE)
            ::SetWindowLongPtrW(window, GWLP_USERDATA,
                                reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
        auto* self = reinterpret_cast<TestWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
        switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            const HDC dc = ::BeginPaint(window, &paint);
            RECT client;
            ::GetClientRect(window, &client);
            // The halves are integer halves: for an odd width the right quarters are one pixel
            // wider.
            const int halfX = client.right / 2, halfY = client.bottom / 2;
            const RECT quarters[4] = {{0, 0, halfX, halfY},
                                      {halfX, 0, client.right, halfY},
                                      {0, halfY, halfX, client.bottom},
                                      {halfX, halfY, client.right, client.bottom}};
            for (int i = 0; i < 4; ++i) {
                const HBRUSH brush = ::CreateSolidBrush(kQuarterColours[i]);
                ::FillRect(dc, &quarters[i], brush);
                ::DeleteObject(brush);
            }
            ::EndPaint(window, &paint);
            return 0;
        }
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
            if (self)
                self->m_mouse.push_back({message, static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
            return 0;
        default:
            return ::DefWindowProcW(window, message, wParam, lParam);
        }
    }

    HWND m_window = nullptr;
    std::vector<MouseRecord> m_mouse;
};
