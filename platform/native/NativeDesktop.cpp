#include "platform/native/NativeDesktop.h"

#ifdef _WIN32
#include "platform/win32/Win32Desktop.h"
#else
#include "platform/x11/X11Desktop.h"
#ifdef TP_HAVE_WLROOTS
#include "platform/wayland/WaylandDesktop.h"
#endif
#endif

namespace {

#ifndef _WIN32
// The compositor's own desktop; null, with why not, where it cannot serve.
std::unique_ptr<IDesktop> OpenWlroots(const SessionEnvironment& session, std::string& refusal)
{
#ifdef TP_HAVE_WLROOTS
    return CWaylandDesktop::Open(session.waylandDisplay, refusal);
#else
    (void)session;
    (void)refusal;
    return nullptr;
#endif
}
#endif

}  // namespace

NativeDesktop OpenNativeDesktop(const SessionEnvironment& session)
{
    NativeDesktop native;
#ifdef _WIN32
    // Windows shows every window to every program: no hint.
    (void)session;
    native.desktop = CWin32Desktop::Open(native.error);
#else
    std::string waylandRefusal;
    for (const SessionBackend backend : SessionBackends(session)) {
        if (backend == SessionBackend::Wlroots) {
            // Every window's title can be seen there: no hint.
            if ((native.desktop = OpenWlroots(session, waylandRefusal)))
                return native;
            continue;
        }
        // The environment's DISPLAY, which session.display is.
        native.desktop = CX11Desktop::Open("", native.error);
        native.hiddenGameHint = HiddenGameHint(session, waylandRefusal);
        if (native.desktop)
            break;
    }
#endif
    return native;
}
