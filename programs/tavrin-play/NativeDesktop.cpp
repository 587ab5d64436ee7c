#include "programs/tavrin-play/NativeDesktop.h"

#include "bitmaps/EmbeddedBitmaps.h"
#include "platform/SessionHint.h"
#include "platform/x11/X11Desktop.h"

struct CNativeDesktop::Backend
{
    std::unique_ptr<CX11Desktop> desktop;
};

std::unique_ptr<CNativeDesktop> CNativeDesktop::Open(std::string& error)
{
    auto backend = std::make_unique<Backend>();
    backend->desktop = CX11Desktop::Open("", error);
    if (!backend->desktop) {
        // Where the session hides the game, that is the line to give, not the X error.
        if (const std::string hint = HiddenGameHint(ProcessSession()); !hint.empty())
            error = hint;
        return nullptr;
    }
    return std::unique_ptr<CNativeDesktop>(new CNativeDesktop(std::move(backend)));
}

CNativeDesktop::CNativeDesktop(std::unique_ptr<Backend> backend) : m_backend(std::move(backend)) {}

CNativeDesktop::~CNativeDesktop() = default;

DesktopServices CNativeDesktop::Services()
{
    CX11Desktop& x11 = *m_backend->desktop;
    return {x11, x11, x11, m_clock, m_cursor, m_pump, &LoadEmbeddedBitmap};
}
