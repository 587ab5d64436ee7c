#include "programs/tavrin-pello/StandardServices.h"

#include <cstdlib>
#include <iostream>
#include <string>

#include <QDesktopServices>
#include <QUrl>

#include "gui/services/SoundPlayer.h"
#include "solver/WordListCache.h"
#include "platform/native/NativeDesktop.h"
#ifdef _WIN32
#include "platform/win32/RegistrySettingsStore.h"
#else
#include "gui/services/SettingsLocation.h"
#include "settings/IniSettingsStore.h"
#endif

namespace {

// The session's desktop; the desktop without windows when it cannot be reached. The screen
// sharing's token is kept with the settings.
std::shared_ptr<DesktopAccess> SessionDesktopAccess(ISettingsStore& settings)
{
    ScreenShareServices share;
    share.settings = &settings;
    share.status = [](const std::string& line) { std::cerr << "tavrin-pello: " << line << '\n'; };
    NativeDesktop native = OpenNativeDesktop(ProcessSession(), share);
    if (!native.desktop) {
        std::cerr << "tavrin-pello: " << native.error << ": games cannot be scanned or played\n";
        return NoDesktopAccess(std::move(native.hiddenGameHint));
    }
    return DesktopAccessOn(std::move(native.desktop), std::move(native.hiddenGameHint));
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
    services.desktop = SessionDesktopAccess(*services.settings);
    services.wordListCacheFolder = WordListCacheFolder(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME"));
    return services;
}
