// The settings: loading them at start-up, the Program Options command, and what they switch
// (always on top, the ticker's address).

#include <QCoreApplication>
#include <QLabel>
#include <QWindow>

#include "app/GridlarkDlg.h"
#include "app/SoundPlayer.h"
#include "app/WebAddresses.h"
#include "settings/OptionDlg.h"
#include "settings/SettingsModel.h"
#include "settings/SettingsStore.h"
#include "ticker/StatusBarTicker.h"

namespace {

// Shown when the new options cannot be written.
const QString kCannotSave = QStringLiteral("Options setting could not be saved in registry file");

// Lowers ASCII letters only; other bytes pass unchanged.
std::string Lowered(std::string text)
{
    for (char& ch : text)
        if (ch >= 'A' && ch <= 'Z')
            ch = static_cast<char>(ch - 'A' + 'a');
    return text;
}

}  // namespace

void CGridlarkDlg::LoadSettings()
{
    // Defaults come first, so a key that cannot be read leaves them, with no sound source and no
    // dictionary file.
    const ProgramSettings defaults;
    m_bAlwaysOnTop = defaults.m_bAlwaysOnTop;
    m_bAlwaysPlayAgain = defaults.m_bAlwaysPlayAgain;
    m_bPlaySoundOnStartup = defaults.m_bPlaySoundOnStartup;
    m_nClickDelay = defaults.m_nClickDelay;
    m_strWaveSource.clear();
    m_dictionary.m_strFileName.clear();
    SettingValues key;
    if (!m_services.settings->ReadKey(key))
        return;
    const ProgramSettings settings = ReadProgramSettings(key);
    m_bAlwaysOnTop = settings.m_bAlwaysOnTop;
    m_bAlwaysPlayAgain = settings.m_bAlwaysPlayAgain;
    m_bPlaySoundOnStartup = settings.m_bPlaySoundOnStartup;
    m_nClickDelay = settings.m_nClickDelay;
    m_strWaveSource = settings.m_strWaveSource;
    m_dictionary.m_strFileName = settings.m_strDictionarySource;
}

void CGridlarkDlg::OnProgramOptions()
{
    // A reload would free the words under a running search.
    if (IsSolving())
        return;
    // Taken before the dialog so a change of dictionary path can be detected afterwards.
    const std::string before = Lowered(m_dictionary.m_strFileName);
    COptionDlg options(m_prompts, m_services.sound.get(), this);
    options.m_bAlwaysOnTop = m_bAlwaysOnTop;
    options.m_bAlwaysPlayAgain = m_bAlwaysPlayAgain;
    options.m_bPlaySoundOnStartup = m_bPlaySoundOnStartup;
    options.m_nClickDelay = m_nClickDelay;
    options.m_strWaveSource = m_strWaveSource;
    options.m_strDictionarySource = m_dictionary.m_strFileName;
    // A cancelled dialog changes nothing.
    if (options.exec() != QDialog::Accepted)
        return;
    QCoreApplication::processEvents();

    // The new values take effect before saving, so they stay in force for this session even when
    // the save fails.
    m_bAlwaysOnTop = options.m_bAlwaysOnTop;
    m_bAlwaysPlayAgain = options.m_bAlwaysPlayAgain;
    m_bPlaySoundOnStartup = options.m_bPlaySoundOnStartup;
    m_nClickDelay = options.m_nClickDelay;
    m_strWaveSource = options.m_strWaveSource;
    m_dictionary.m_strFileName = options.m_strDictionarySource;
    ApplyAlwaysOnTop();

    ProgramSettings settings;
    settings.m_bAlwaysOnTop = m_bAlwaysOnTop;
    settings.m_bAlwaysPlayAgain = m_bAlwaysPlayAgain;
    settings.m_bPlaySoundOnStartup = m_bPlaySoundOnStartup;
    settings.m_nClickDelay = m_nClickDelay;
    settings.m_strWaveSource = m_strWaveSource;
    settings.m_strDictionarySource = m_dictionary.m_strFileName;
    // A failed save returns before the dictionary check, so a changed dictionary path is not
    // loaded.
    if (!m_services.settings->WriteValues(FormatProgramSettings(settings))) {
        ShowMessage(m_prompts, this, kCannotSave);
        return;
    }
    // The path keeps the case the user gave; only the comparison ignores it.
    if (Lowered(m_dictionary.m_strFileName) != before)
        LoadDictionary();
}

void CGridlarkDlg::ApplyAlwaysOnTop()
{
    const Qt::WindowFlags flags = m_bAlwaysOnTop ? windowFlags() | Qt::WindowStaysOnTopHint
                                                 : windowFlags() & ~Qt::WindowStaysOnTopHint;
    // Told to the window system directly: setting the widget's flags would re-create the
    // window, hiding it and ending its modal loop.
    overrideWindowFlags(flags);
    // The native window may not exist yet; then only the stored flags change.
    if (QWindow* window = windowHandle())
        window->setFlags(flags);
    // Raised only when already shown.
    if (isVisible())
        raise();
}

void CGridlarkDlg::StartTicker()
{
    // The built-in address is used unless the settings hold a non-empty ticker source.
    std::string address = std::string(kMakerSite) + kTickerPath;
    SettingValues key;
    std::string source;
    if (m_services.settings->ReadKey(key) && ReadSettingText(key, kTickerSourceName, kPathReadBuffer, source)
        && !source.empty())
        address = source;
    m_ticker->Init(this, m_lblStatus, address, m_tickerKeywords, QColor(255, 255, 255), QColor(255, 0, 0));
    // The download time limit comes from the program services.
    m_ticker->Start(m_services.tickerTimeoutMs);
}
