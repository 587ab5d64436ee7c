/*
 * Simulates a desktop so that table hosts can be driven without a real screen. Windows live in
 * m_windows from front to back, topmost ones first. Add and Raise keep that order, CaptureScreen
 * paints back to front into a 24-bit image, and WindowAt hit-tests front to back. Pointer input
 * goes through Send, which may hold events until the simulated clock passes a hold; Deliver then
 * routes them to a window, with a grab like a real button press. SleepMs advances the clock and
 * runs ProcessPending, which ticks tables and keeps prompt windows in step with what each table
 * shows.
 */
#include "platform/sim/SimDesktop.h"

#include <algorithm>
#include <cstring>

#include "platform/GameSite.h"
#include "table/QwertyTable.h"
#include "table/TableLayout.h"

namespace {

constexpr Rgb kFrameColour{90, 96, 110};
constexpr Rgb kTitleBarColour{40, 70, 140};

// Half-open: right and bottom lie outside, so a rect starting at 0 with width 10 holds x from 0 to
// 9.
bool Inside(const DesktopRect& rect, ImagePoint point)
{
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

// The outer rectangle, used for hit-tests, WindowRect and drawing: kFrameSide on the left, right
// and bottom, and kTitleBarHeight above the client.
DesktopRect Frame(const DesktopRect& client)
{
    return {client.left - CSimDesktop::kFrameSide, client.top - CSimDesktop::kTitleBarHeight,
            client.right + CSimDesktop::kFrameSide, client.bottom + CSimDesktop::kFrameSide};
}

// Copies source with its top-left corner at (x, y) of target, clipped; both 24-bit.
void Blit(CxImage& target, const CxImage& source, int x, int y)
{
    // The columns of source that land inside target. Example: x = -10 with a source 50 wide and a
    // target 40 wide gives left 10 and right min(50, 50) = 50. Source columns 10..49 then go to
    // target columns 0..39.
    const int left = std::max(0, -x);
    const int right = std::min(source.Width(), target.Width() - x);
    // Nothing is copied when no column overlaps, as with an empty source, or when the source is
    // not 24-bit.
    if (left >= right || source.BitsPerPixel() != 24)
        return;
    const std::size_t bytes = 3 * static_cast<std::size_t>(right - left);
    for (int sy = std::max(0, -y); sy < source.Height() && y + sy < target.Height(); ++sy) {
        // Rows are stored bottom-up, so row sy counted from the top is StoredRow(Height - 1 - sy),
        // in both images.
        const std::uint8_t* from = source.StoredRow(source.Height() - 1 - sy) + 3 * left;
        std::uint8_t* to = target.StoredRow(target.Height() - 1 - (y + sy)) + 3 * (x + left);
        std::memcpy(to, from, bytes);
    }
}

}  // namespace

// Sizes below 1 become 1, so the pointer clamp in Send always has a valid range.
CSimDesktop::CSimDesktop(int width, int height) : m_nWidth(std::max(width, 1)), m_nHeight(std::max(height, 1))
{
}

CSimDesktop::Window* CSimDesktop::Find(WindowHandle window)
{
    auto it = std::find_if(m_windows.begin(), m_windows.end(), [window](const Window& w) { return w.handle == window; });
    return it == m_windows.end() ? nullptr : &*it;
}

// Handles come from a counter, so each Add gets a new one. The window is inserted at the front and
// then raised, which puts it behind any topmost windows unless it is topmost itself.
WindowHandle CSimDesktop::Add(Window window)
{
    window.handle = m_nextHandle++;
    const WindowHandle handle = window.handle;
    m_windows.insert(m_windows.begin(), std::move(window));
    Raise(handle);
    return handle;
}

WindowHandle CSimDesktop::AddWindow(const std::string& title, const DesktopRect& clientOnScreen, Rgb ground)
{
    Window window;
    window.title = title;
    window.client = clientOnScreen;
    window.ground = ground;
    return Add(std::move(window));
}

WindowHandle CSimDesktop::AddTable(const std::string& title, ImagePoint clientTopLeft, CTableHost& host)
{
    Window window;
    window.title = title;
    // Table windows take the table layout's fixed client size; their picture is drawn by the table
    // rather than stored.
    window.client = {clientTopLeft.x, clientTopLeft.y, clientTopLeft.x + table_layout::kClientWidth,
                     clientTopLeft.y + table_layout::kClientHeight};
    window.table = &host;
    const WindowHandle handle = Add(std::move(window));
    // A table that already shows a prompt gets its prompt window at once.
    SyncPromptWindows();
    return handle;
}

void CSimDesktop::SetPicture(WindowHandle window, const CxImage& picture)
{
    if (Window* w = Find(window))
        w->picture = picture;
}

void CSimDesktop::SetTitle(WindowHandle window, const std::string& title)
{
    if (Window* w = Find(window))
        w->title = title;
}

void CSimDesktop::SetVisible(WindowHandle window, bool visible)
{
    if (Window* w = Find(window))
        w->visible = visible;
}

void CSimDesktop::SetMinimised(WindowHandle window, bool minimised)
{
    if (Window* w = Find(window))
        w->minimised = minimised;
}

void CSimDesktop::SetForeground(WindowHandle window)
{
    if (Find(window))
        m_foreground = window;
}

void CSimDesktop::MoveClient(WindowHandle window, ImagePoint clientTopLeft)
{
    // Keeps the width and height, moving only the client's top-left corner.
    if (Window* w = Find(window))
        w->client = {clientTopLeft.x, clientTopLeft.y, clientTopLeft.x + w->client.Width(),
                     clientTopLeft.y + w->client.Height()};
}

void CSimDesktop::Close(WindowHandle window)
{
    const Window* w = Find(window);
    if (!w)
        return;
    CTableHost* table = w->table;
    // The closed table's prompt windows go along with it.
    std::erase_if(m_windows, [&](const Window& other) {
        return other.handle == window || (table && other.promptOf == table);
    });
    // Cleared so that foreground and grab never name a handle Find no longer knows.
    if (m_foreground == window)
        m_foreground = kNoWindow;
    if (m_grab == window)
        m_grab = kNoWindow;
}

DesktopServices CSimDesktop::Services(BitmapLoader loadBitmap)
{
    // The simulator serves every desktop role itself, so each service reference is this object.
    return {*this, *this, *this, *this, *this, loadBitmap};
}

void CSimDesktop::Raise(WindowHandle window)
{
    auto it = std::find_if(m_windows.begin(), m_windows.end(), [window](const Window& w) { return w.handle == window; });
    if (it == m_windows.end())
        return;
    Window moved = std::move(*it);
    m_windows.erase(it);
    // Topmost windows go to the very front. Others go just behind the last topmost window, ahead
    // of every other normal window.
    auto place = moved.topmost ? m_windows.begin()
                               : std::find_if(m_windows.begin(), m_windows.end(), [](const Window& w) { return !w.topmost; });
    m_windows.insert(place, std::move(moved));
}

std::vector<WindowHandle> CSimDesktop::TopLevelWindows()
{
    // Front to back, the z-order.
    std::vector<WindowHandle> handles;
    for (const Window& window : m_windows)
        handles.push_back(window.handle);
    return handles;
}

bool CSimDesktop::IsWindow(WindowHandle window)
{
    return Find(window) != nullptr;
}

bool CSimDesktop::IsVisible(WindowHandle window)
{
    const Window* w = Find(window);
    return w && w->visible;
}

bool CSimDesktop::IsMinimised(WindowHandle window)
{
    const Window* w = Find(window);
    return w && w->minimised;
}

WindowHandle CSimDesktop::ForegroundWindow()
{
    return m_foreground;
}

std::string CSimDesktop::Title(WindowHandle window)
{
    const Window* w = Find(window);
    return w ? w->title : std::string();
}

WindowHandle CSimDesktop::FindByExactTitle(const std::string& title)
{
    // When titles repeat, the frontmost match wins.
    for (const Window& window : m_windows)
        if (window.title == title)
            return window.handle;
    return kNoWindow;
}

bool CSimDesktop::ClientRect(WindowHandle window, DesktopRect& rect)
{
    const Window* w = Find(window);
    if (!w)
        return false;
    // Client rectangles are relative to the client, so the origin is 0, 0.
    rect = {0, 0, w->client.Width(), w->client.Height()};
    return true;
}

bool CSimDesktop::WindowRect(WindowHandle window, DesktopRect& rect)
{
    const Window* w = Find(window);
    if (!w)
        return false;
    rect = Frame(w->client);
    return true;
}

bool CSimDesktop::ClientToScreen(WindowHandle window, ImagePoint& point)
{
    const Window* w = Find(window);
    if (!w)
        return false;
    point = {point.x + w->client.left, point.y + w->client.top};
    return true;
}

bool CSimDesktop::ScreenToClient(WindowHandle window, ImagePoint& point)
{
    const Window* w = Find(window);
    if (!w)
        return false;
    point = {point.x - w->client.left, point.y - w->client.top};
    return true;
}

bool CSimDesktop::SetTopmost(WindowHandle window, bool topmost)
{
    Window* w = Find(window);
    if (!w)
        return false;
    w->topmost = topmost;
    // Re-raised so the window moves into or out of the topmost band at once.
    Raise(window);
    return true;
}

bool CSimDesktop::BringToTop(WindowHandle window)
{
    if (!Find(window))
        return false;
    Raise(window);
    m_foreground = window;
    return true;
}

bool CSimDesktop::MoveWindow(WindowHandle window, ImagePoint topLeft)
{
    if (!Find(window))
        return false;
    // topLeft is the frame's corner; the client sits kFrameSide to its right and kTitleBarHeight
    // below it.
    MoveClient(window, {topLeft.x + kFrameSide, topLeft.y + kTitleBarHeight});
    return true;
}

DesktopRect CSimDesktop::DesktopSize()
{
    return {0, 0, m_nWidth, m_nHeight};
}

void CSimDesktop::DrawClient(const Window& window, CxImage& client) const
{
    // A table draws its own picture, and a prompt window draws the prompt it stands for.
    if (window.table) {
        window.table->Table().Draw(client);
        // pageTop shifts the table's picture down by that many pixels and fills the uncovered band
        // with the ground colour. Example: pageTop 30 puts picture row 0 at client row 30 and
        // leaves rows 0..29 as ground; pageTop -30 drops picture rows 0..29 and puts row 30 at the
        // top.
        if (window.pageTop != 0) {
            CxImage page = client;
            FillRect(client, 0, 0, client.Width(), client.Height(), window.ground);
            for (int y = 0; y + window.pageTop < client.Height(); ++y)
                for (int x = 0; x < client.Width(); ++x)
                    if (y + window.pageTop >= 0)
                        SetPixelAt(client, x, y + window.pageTop, PixelAt(page, x, y));
        }
        return;
    }
    CTableHost::DrawPrompt(window.prompt, client);
}

bool CSimDesktop::CaptureScreen(const DesktopRect& rect, CxImage& image)
{
    // When captures are set to fail, the image is emptied and false returned.
    if (m_bCapturesFail) {
        image.Destroy();
        return false;
    }
    if (!image.Create(rect.Width(), rect.Height(), 24))
        return false;
    // The desktop background covers the screen's area, placed at its offset inside the capture.
    FillRect(image, -rect.left, -rect.top, m_nWidth, m_nHeight, kDesktopColour);
    // Back to front, so windows nearer the front paint over those behind.
    for (auto it = m_windows.rbegin(); it != m_windows.rend(); ++it) {
        const Window& window = *it;
        // Hidden and minimised windows are skipped, and so is any frame wholly outside the
        // captured rect.
        const DesktopRect frame = Frame(window.client);
        if (!window.visible || window.minimised || frame.right <= rect.left || frame.left >= rect.right
            || frame.bottom <= rect.top || frame.top >= rect.bottom)
            continue;
        // The frame colour covers the whole outer rect, then the title bar is drawn inset by
        // kFrameSide on the top, left and right.
        FillRect(image, frame.left - rect.left, frame.top - rect.top, frame.Width(), frame.Height(), kFrameColour);
        FillRect(image, frame.left - rect.left + kFrameSide, frame.top - rect.top + kFrameSide,
                 frame.Width() - 2 * kFrameSide, kTitleBarHeight - 2 * kFrameSide, kTitleBarColour);
        const int x = window.client.left - rect.left, y = window.client.top - rect.top;
        if (!window.table && !window.promptOf) {
            // Only the part inside the capture is drawn: a plain window may fill the screen.
            FillRect(image, x, y, window.client.Width(), window.client.Height(), window.ground);
            Blit(image, window.picture, x, y);
            continue;
        }
        // Table and prompt windows are drawn into their own image and then clipped onto the
        // capture by Blit.
        CxImage client;
        DrawClient(window, client);
        Blit(image, client, x, y);
    }
    // Beyond the screen nothing shows.
    const int w = image.Width(), h = image.Height();
    // Every part left of, right of, above or below the screen is blacked out. Example: with
    // rect.left -20, the first 20 columns lie off the screen.
    FillRect(image, 0, 0, -rect.left, h, {0, 0, 0});
    FillRect(image, m_nWidth - rect.left, 0, w, h, {0, 0, 0});
    FillRect(image, 0, 0, w, -rect.top, {0, 0, 0});
    FillRect(image, 0, m_nHeight - rect.top, w, h, {0, 0, 0});
    return true;
}

CSimDesktop::Window* CSimDesktop::WindowAt(ImagePoint screen)
{
    // Front first, so the nearest visible window whose frame, title bar included, holds the point
    // wins.
    for (Window& window : m_windows)
        if (window.visible && !window.minimised && Inside(Frame(window.client), screen))
            return &window;
    return nullptr;
}

void CSimDesktop::Send(unsigned flags, ImagePoint screen)
{
    // Clamped into the screen: with a width of 800, an x of 900 becomes 799.
    if (flags & kPointerMove)
        m_pointer = {std::clamp(screen.x, 0, m_nWidth - 1), std::clamp(screen.y, 0, m_nHeight - 1)};
    // A press only counts toward a hold when no window has the grab.
    const bool press = (flags & (kPointerLeftDown | kPointerRightDown)) != 0 && m_grab == kNoWindow;
    // With a hold set, the first such press starts holding. Its position is remembered, and this
    // event and every later one are queued until the clock reaches m_nHeldUntil.
    if (m_nHeldUntil < 0 && press && m_nHoldPressMs > 0) {
        m_nHeldUntil = m_nNowMs + m_nHoldPressMs;
        m_heldPressAt = m_pointer;
    }
    if (m_nHeldUntil >= 0) {
        m_held.push_back(flags);
        return;
    }
    Deliver(flags);
    // Prompt windows follow whatever the delivered event made the table show.
    SyncPromptWindows();
}

void CSimDesktop::PassHeldEvents()
{
    // Nothing to do while no hold is active or the clock has not yet reached its end.
    if (m_nHeldUntil < 0 || m_nNowMs < m_nHeldUntil)
        return;
    m_nHeldUntil = -1;
    // The queue is taken and emptied before any event is delivered.
    const std::vector<unsigned> held = std::move(m_held);
    m_held.clear();
    const ImagePoint now = m_pointer;
    for (std::size_t i = 0; i < held.size(); ++i) {
        // The first held event is the press, replayed where it happened. Later ones use the
        // pointer's current position, which is restored afterwards.
        m_pointer = i == 0 ? m_heldPressAt : now;
        Deliver(held[i]);
    }
    m_pointer = now;
}

void CSimDesktop::Deliver(unsigned flags)
{
    // While the left button is down the window that took the press gets every event, as a
    // pointer grab does.
    Window* target = m_grab != kNoWindow ? Find(m_grab) : WindowAt(m_pointer);
    if (!target)
        return;
    // The target's client coordinates, with pageTop removed so that a shifted table gets points in
    // its own picture's frame.
    ImagePoint client{m_pointer.x - target->client.left, m_pointer.y - target->client.top - target->pageTop};
    // WindowAt also accepts the title bar and border; presses and prompt clicks count only inside
    // the client.
    const bool inClient = Inside(target->client, m_pointer);
    CTableHost* table = target->table;
    if ((flags & kPointerMove) && table)
        table->MoveTo(client);
    // A left press takes the grab and the foreground only when nothing holds the grab already.
    if ((flags & kPointerLeftDown) && m_grab == kNoWindow && inClient) {
        m_grab = target->handle;
        m_pressAt = client;
        m_foreground = target->handle;
        if (table)
            table->LeftPress(client);
    }
    // A release ends the grab. A prompt window's click fires on release, and only when the release
    // falls inside its client.
    if ((flags & kPointerLeftUp) && m_grab == target->handle) {
        m_grab = kNoWindow;
        if (table)
            table->LeftRelease(client);
        else if (target->promptOf && inClient)
            target->promptOf->PromptClick(target->prompt, client);
    }
    // Right presses go only to tables, without taking a grab.
    if ((flags & kPointerRightDown) && table && inClient)
        table->RightPress(client);
}

void CSimDesktop::SetPageTop(WindowHandle window, int top)
{
    if (Window* w = Find(window))
        w->pageTop = top;
}

void CSimDesktop::SleepMs(int ms)
{
    // Zero or negative times leave the clock alone, but pending work still runs.
    if (ms > 0)
        m_nNowMs += ms;
    ProcessPending();
}

int CSimDesktop::TimerDelayMs(int ms)
{
    SleepMs(ms);
    // The delay is spent at once on the simulated clock, so no time is left to wait.
    return 0;
}

// Only records the shape; nothing is drawn.
CursorShape CSimDesktop::SetCursor(CursorShape shape)
{
    const CursorShape before = m_cursor;
    m_cursor = shape;
    return before;
}

void CSimDesktop::ProcessPending()
{
    PassHeldEvents();
    // Tables are gathered first so that the ticks do not run while m_windows is being iterated.
    std::vector<CTableHost*> tables;
    for (const Window& window : m_windows)
        if (window.table)
            tables.push_back(window.table);
    for (CTableHost* table : tables)
        table->Tick(m_nNowMs);
    SyncPromptWindows();
}

void CSimDesktop::SyncPromptWindows()
{
    // Tables that want a prompt are noted with their client rect before stale prompt windows are
    // removed.
    std::vector<std::pair<CTableHost*, DesktopRect>> wanted;
    for (const Window& window : m_windows)
        if (window.table && window.table->ShownPrompt() != CTableHost::PromptWindow::None)
            wanted.emplace_back(window.table, window.client);
    // A prompt window goes when its table no longer asks for it (or asks for the other one).
    std::erase_if(m_windows, [](const Window& w) { return w.promptOf && w.promptOf->ShownPrompt() != w.prompt; });
    // A table already served by a remaining prompt window gets no second one.
    for (const auto& entry : wanted) {
        CTableHost* table = entry.first;
        const DesktopRect& client = entry.second;
        const bool shown = std::any_of(m_windows.begin(), m_windows.end(),
                                       [table](const Window& w) { return w.promptOf == table; });
        if (shown)
            continue;
        Window prompt;
        prompt.promptOf = table;
        prompt.prompt = table->ShownPrompt();
        prompt.title = std::string(prompt.prompt == CTableHost::PromptWindow::PlayAgain ? game_site::kPlayAgainTitle
                                                                                        : game_site::kWaitingForPlayersTitle);
        // The prompt window is placed at the prompt's offset inside its table's client area.
        const int left = client.left + CTableHost::kPromptLeft;
        const int top = client.top + CTableHost::kPromptTop;
        prompt.client = {left, top, left + CTableHost::kPromptWidth, top + CTableHost::kPromptHeight};
        Add(std::move(prompt));
    }
    // A removed prompt window may have held the grab, so the grab is released rather than left
    // naming a lost window.
    if (m_grab != kNoWindow && !Find(m_grab))
        m_grab = kNoWindow;
}
