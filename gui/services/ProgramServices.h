#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QString>

#include "gui/services/DesktopAccess.h"

class ISettingsStore;
class ISoundPlayer;

// What the main dialog needs from the desktop beyond its prompts, handed in at construction.
// A default-constructed set keeps the settings in memory, plays nothing, opens nothing,
// starts no ticker and sees a desktop without windows: what the widget tests want.
struct ProgramServices
{
    std::shared_ptr<ISettingsStore> settings;
    std::shared_ptr<ISoundPlayer> sound;
    // Shows a web address or a local file's URL in the user's browser.
    std::function<void(const QString& url)> openUrl;
    bool startTicker = false;
    // A download that takes longer ends as a failure.
    int tickerTimeoutMs = 20000;
    // The desktop the game is scanned on and played on; null: one without windows.
    std::shared_ptr<DesktopAccess> desktop;
    // After a submit in automatic mode, the wait for the game to pass the turn on.
    int submitWaitMs = 15000;
    // Told one line of JSON for every scan and every attempt of auto-play; may be empty.
    std::function<void(const std::string& line)> trace;
    // Where the word list's ready-made index is kept between runs; empty: none is kept.
    std::string wordListCacheFolder;
};
