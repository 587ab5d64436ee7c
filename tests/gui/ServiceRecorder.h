#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QDialog>
#include <QStringList>
#include <QTimer>

#include "gui/services/ProgramServices.h"
#include "gui/services/SoundPlayer.h"
#include "settings/MemorySettingsStore.h"

// Plays nothing, keeps the paths it was asked to play.
class RecordingSoundPlayer final : public ISoundPlayer
{
public:
    void Play(const std::string& path) override { played.push_back(path); }
    std::vector<std::string> played;
};

// Services whose every use the test can see: the settings in memory, the sounds and the
// addresses recorded.
struct ServiceRecorder
{
    std::shared_ptr<CMemorySettingsStore> store = std::make_shared<CMemorySettingsStore>();
    std::shared_ptr<RecordingSoundPlayer> sound = std::make_shared<RecordingSoundPlayer>();
    QStringList urls;

    ProgramServices Services()
    {
        ProgramServices services;
        services.settings = store;
        services.sound = sound;
        services.openUrl = [this](const QString& url) { urls.append(url); };
        return services;
    }
};

// Runs `action` on the modal dialog of type T once it is up (the caller then runs the command
// that opens it). Returns a flag telling whether the dialog was seen.
template <typename T, typename Action>
std::shared_ptr<bool> OnNextModal(Action action)
{
    auto seen = std::make_shared<bool>(false);
    QTimer::singleShot(0, [seen, action] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<T*>(modal)) {
            *seen = true;
            action(*dialog);
        } else if (auto* other = qobject_cast<QDialog*>(modal)) {
            other->reject();  // never leave a test waiting on a dialog it did not expect
        }
    });
    return seen;
}
