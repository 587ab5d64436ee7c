#include "programs/tavrin-pello/StandardServices.h"

#include <cstdlib>
#include <iostream>
#include <string>

#include <QDesktopServices>
#include <QUrl>

#include "gui/services/SettingsLocation.h"
#include "gui/services/SoundPlayer.h"
#include "platform/SessionHint.h"
#include "platform/x11/X11Desktop.h"
#include "settings/IniSettingsStore.h"
#include "solver/WordListCache.h"

namespace {

// The X server of the environment; the desktop without windows when it cannot be reached.
std::shared_ptr<DesktopAccess> X11DesktopAccess()
{
    std::string error;
    std::unique_ptr<CX11Desktop> x11 = CX11Desktop::Open("", error);
    std::string hint = HiddenGameHint(ProcessSession());
    if (!x11) {
        std::cerr << "tavrin-pello: " << error << ": games cannot be scanned or played\n";
        return NoDesktopAccess(std::move(hint));
    }
    return DesktopAccessOn(std::move(x11), std::move(hint));
}

}  // namespace

ProgramServices StandardServices()
{
    ProgramServices services;
    services.settings = std::make_shared<CIniSettingsStore>(DefaultSettingsFile());
    services.sound = DesktopSoundPlayer();
    services.openUrl = [](const QString& url) { QDesktopServices::openUrl(QUrl(url)); };
    services.startTicker = true;
    services.desktop = X11DesktopAccess();
    services.wordListCacheFolder = WordListCacheFolder(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME"));
    return services;
}
