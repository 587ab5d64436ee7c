#include "programs/tavrin-play/NativeDesktop.h"

#include <iostream>

#include "bitmaps/EmbeddedBitmaps.h"
#include "platform/native/NativeDesktop.h"

std::unique_ptr<CNativeDesktop> CNativeDesktop::Open(std::string& error)
{
    NativeDesktop native = OpenConsoleDesktop(std::cerr);
    if (!native.desktop) {
        // Where the session hides the game, that is the line to give, not the system's error.
        error = native.hiddenGameHint.empty() ? native.error : native.hiddenGameHint;
        return nullptr;
    }
    return std::unique_ptr<CNativeDesktop>(new CNativeDesktop(std::move(native.desktop)));
}

DesktopServices CNativeDesktop::Services()
{
    return {*m_desktop, *m_desktop, *m_desktop, m_clock, m_cursor, &LoadEmbeddedBitmap};
}
