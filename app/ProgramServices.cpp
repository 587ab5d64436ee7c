/*
 * Fills ProgramServices with the real desktop: settings in the default INI file, the desktop sound
 * player, the browser through QDesktopServices, the ticker on, the X11 desktop, and a word-list
 * cache folder from XDG_CACHE_HOME or HOME, either of which getenv may return as null.
 */
#include "app/ProgramServices.h"

#include <cstdlib>

#include <QDesktopServices>
#include <QUrl>

#include "app/SoundPlayer.h"
#include "settings/IniSettingsStore.h"
#include "settings/SettingsLocation.h"
#include "solver/WordListCache.h"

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
