#pragma once

#include <functional>
#include <memory>

#include <QString>

class ISettingsStore;
class ISoundPlayer;

// What the main dialog needs from the desktop beyond its prompts, handed in at construction.
// A default-constructed set keeps the settings in memory, plays nothing, opens nothing and
// starts no ticker: what the widget tests want.
struct ProgramServices
{
    std::shared_ptr<ISettingsStore> settings;
    std::shared_ptr<ISoundPlayer> sound;
    // Shows a web address or a local file's URL in the user's browser.
    std::function<void(const QString& url)> openUrl;
    bool startTicker = false;
    // A download that takes longer ends as a failure.
    int tickerTimeoutMs = 20000;
};

// The settings file in the user's configuration folder, the sound output, the browser and
// the ticker.
ProgramServices DesktopServices();
