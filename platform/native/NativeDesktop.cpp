#include "platform/native/NativeDesktop.h"

#ifdef _WIN32
#include "platform/win32/Win32Desktop.h"
#else
#include "platform/x11/X11Desktop.h"
#endif

NativeDesktop OpenNativeDesktop(const SessionEnvironment& session)
{
    NativeDesktop native;
#ifdef _WIN32
    // Windows shows every window to every program: no hint.
    (void)session;
    native.desktop = CWin32Desktop::Open(native.error);
#else
    // The environment's DISPLAY, which session.display is.
    native.desktop = CX11Desktop::Open("", native.error);
    native.hiddenGameHint = HiddenGameHint(session);
#endif
    return native;
}
