#include "programs/tavrin-pello/StandardServices.h"

#include <algorithm>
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

// The user's settings: a file in the configuration folder; the registry on Windows.
std::unique_ptr<ISettingsStore> UserSettingsStore()
{
#ifdef _WIN32
    return std::make_unique<CRegistrySettingsStore>();
#else
    return std::make_unique<CIniSettingsStore>(DefaultSettingsFile());
#endif
}

// The session's desktop; the desktop without windows, with the hint, when it cannot be reached.
// What a dialog waits for is said on standard error too, for a log.
OpenedDesktop OpenSessionDesktop(ISettingsStore& settings, const DesktopOpenHooks& hooks)
{
    ScreenShareServices share;
    share.settings = &settings;
    share.status = [&hooks](const std::string& line) {
        std::cerr << "tavrin-pello: " << line << std::endl;
        if (hooks.waiting)
            hooks.waiting(line);
    };
    share.answered = hooks.answered;
    share.stop = hooks.stop;
    NativeDesktop native = OpenNativeDesktop(ProcessSession(), share);
    if (!native.desktop)
        std::cerr << "tavrin-pello: " << native.error << ": games cannot be scanned or played\n";
    return {std::move(native.desktop), std::move(native.hiddenGameHint)};
}

// Where the session's desktop asks the user in its own dialogs, it is opened once the window
// is up, which says what they wait for; elsewhere at once. The screen sharing's token is kept
// with the settings: a store of its own on the opening's thread, over the same file.
std::shared_ptr<DesktopAccess> SessionDesktopAccess(ISettingsStore& settings)
{
    const std::vector<SessionBackend> backends = SessionBackends(ProcessSession());
    if (std::find(backends.begin(), backends.end(), SessionBackend::Portal) != backends.end())
        return LateDesktopAccess(
            [](const DesktopOpenHooks& hooks) { return OpenSessionDesktop(*UserSettingsStore(), hooks); });
    OpenedDesktop opened = OpenSessionDesktop(settings, {});
    if (!opened.desktop)
        return NoDesktopAccess(std::move(opened.hiddenGameHint));
    return DesktopAccessOn(std::move(opened.desktop), std::move(opened.hiddenGameHint));
}

}  // namespace

ProgramServices StandardServices()
{
    ProgramServices services;
    services.settings = UserSettingsStore();
    services.sound = DesktopSoundPlayer();
    services.openUrl = [](const QString& url) { QDesktopServices::openUrl(QUrl(url)); };
    services.startTicker = true;
    services.desktop = SessionDesktopAccess(*services.settings);
    services.wordListCacheFolder = WordListCacheFolder(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME"));
    return services;
}
