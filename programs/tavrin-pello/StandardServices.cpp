#include "programs/tavrin-pello/StandardServices.h"

#include <cstdlib>
#include <iostream>
#include <string>

#include <QDesktopServices>
#include <QUrl>

#include "gui/services/SoundPlayer.h"
#include "solver/WordListCache.h"
#ifdef _WIN32
#include "platform/win32/RegistrySettingsStore.h"
#include "platform/win32/Win32Desktop.h"
#else
#include "gui/services/SettingsLocation.h"
#include "platform/SessionHint.h"
#include "platform/x11/X11Desktop.h"
#include "settings/IniSettingsStore.h"
#endif

namespace {

// The session's desktop: Windows, or the X server of the environment; the desktop without
// windows when it cannot be reached.
std::shared_ptr<DesktopAccess> SessionDesktopAccess()
{
    std::string error;
#ifdef _WIN32
    std::unique_ptr<CWin32Desktop> desktop = CWin32Desktop::Open(error);
    std::string hint;  // Windows shows every window to every program
#else
    std::unique_ptr<CX11Desktop> desktop = CX11Desktop::Open("", error);
    std::string hint = HiddenGameHint(ProcessSession());
#endif
    if (!desktop) {
        std::cerr << "tavrin-pello: " << error << ": games cannot be scanned or played\n";
        return NoDesktopAccess(std::move(hint));
    }
    return DesktopAccessOn(std::move(desktop), std::move(hint));
}

}  // namespace

ProgramServices StandardServices()
{
    ProgramServices services;
#ifdef _WIN32
    services.settings = std::make_shared<CRegistrySettingsStore>();
#else
    services.settings = std::make_shared<CIniSettingsStore>(DefaultSettingsFile());
#endif
    services.sound = DesktopSoundPlayer();
    services.openUrl = [](const QString& url) { QDesktopServices::openUrl(QUrl(url)); };
    services.startTicker = true;
    services.desktop = SessionDesktopAccess();
    services.wordListCacheFolder = WordListCacheFolder(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME"));
    return services;
}
