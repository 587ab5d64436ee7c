#include "platform/native/NativeDesktop.h"

#include <cstdlib>
#include <ostream>

#include "settings/IniSettingsStore.h"
#include "settings/SettingsFileLocation.h"

#ifdef _WIN32
#include "platform/win32/Win32Desktop.h"
#else
#include "platform/x11/X11Desktop.h"
#ifdef TP_HAVE_WLROOTS
#include "platform/wayland/WaylandDesktop.h"
#endif
#ifdef TP_HAVE_PORTAL
#include "platform/portal/PortalDesktop.h"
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

// The desktop shared through the portal's dialogs; null, with why not, where it cannot serve.
std::unique_ptr<IDesktop> OpenPortal(const ScreenShareServices& services, std::string& refusal)
{
#ifdef TP_HAVE_PORTAL
    return CPortalDesktop::Open(services, refusal);
#else
    (void)services;
    refusal = "this build has no portal backend";
    return nullptr;
#endif
}

// Both backends' refusals, in the order they were tried.
void AddRefusal(std::string& refusals, const std::string& refusal)
{
    if (!refusal.empty())
        refusals += (refusals.empty() ? "" : "; ") + refusal;
}
#endif

}  // namespace

NativeDesktop OpenNativeDesktop(const SessionEnvironment& session, const ScreenShareServices& shareServices)
{
    NativeDesktop native;
#ifdef _WIN32
    // Windows shows every window to every program: no hint.
    (void)session;
    (void)shareServices;
    native.desktop = CWin32Desktop::Open(native.error);
#else
    std::string waylandRefusal;
    for (const SessionBackend backend : SessionBackends(session)) {
        std::string refusal;
        if (backend == SessionBackend::Wlroots) {
            // Every window's title can be seen there: no hint.
            if ((native.desktop = OpenWlroots(session, refusal)))
                return native;
            AddRefusal(waylandRefusal, refusal);
            continue;
        }
        if (backend == SessionBackend::Portal) {
            // The game box names the shared screen, which SCAN searches: no hint.
            if ((native.desktop = OpenPortal(shareServices, refusal)))
                return native;
            AddRefusal(waylandRefusal, "the screen could not be shared: " + refusal);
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

NativeDesktop OpenConsoleDesktop(std::ostream& statusOut)
{
    ScreenShareServices services;
#ifndef _WIN32
    const std::string file = UserSettingsFile(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    CIniSettingsStore settings(file);
    if (!file.empty())
        services.settings = &settings;
#endif
    services.status = [&statusOut](const std::string& line) { statusOut << line << std::endl; };
    return OpenNativeDesktop(ProcessSession(), services);
}
