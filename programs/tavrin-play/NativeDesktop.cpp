#include "programs/tavrin-play/NativeDesktop.h"

#include "bitmaps/EmbeddedBitmaps.h"
#ifdef _WIN32
#include "platform/win32/Win32Desktop.h"
using SessionDesktop = CWin32Desktop;
#else
#include "platform/SessionHint.h"
#include "platform/x11/X11Desktop.h"
using SessionDesktop = CX11Desktop;
#endif

struct CNativeDesktop::Backend
{
    std::unique_ptr<SessionDesktop> desktop;
};

std::unique_ptr<CNativeDesktop> CNativeDesktop::Open(std::string& error)
{
    auto backend = std::make_unique<Backend>();
#ifdef _WIN32
    backend->desktop = CWin32Desktop::Open(error);
#else
    backend->desktop = CX11Desktop::Open("", error);
    // Where the session hides the game, that is the line to give, not the X error.
    if (!backend->desktop)
        if (const std::string hint = HiddenGameHint(ProcessSession()); !hint.empty())
            error = hint;
#endif
    if (!backend->desktop)
        return nullptr;
    return std::unique_ptr<CNativeDesktop>(new CNativeDesktop(std::move(backend)));
}

CNativeDesktop::CNativeDesktop(std::unique_ptr<Backend> backend) : m_backend(std::move(backend)) {}

CNativeDesktop::~CNativeDesktop() = default;

DesktopServices CNativeDesktop::Services()
{
    SessionDesktop& desktop = *m_backend->desktop;
    return {desktop, desktop, desktop, m_clock, m_cursor, m_pump, &LoadEmbeddedBitmap};
}
