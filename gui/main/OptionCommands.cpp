// The settings: loading them at start-up, the Program Options command, and what they switch
// (always on top, the ticker's address).

#include <QCoreApplication>
#include <QLabel>
#include <QWindow>

#include "gui/main/GridlarkDlg.h"
#include "gui/services/SoundPlayer.h"
#include "gui/services/WebAddresses.h"
#include "gui/dialogs/OptionDlg.h"
#include "gui/widgets/SortListCtrl.h"
#include "control/ResultsController.h"
#include "settings/SettingsModel.h"
#include "settings/SettingsStore.h"
#include "gui/widgets/StatusBarTicker.h"

namespace {

const QString kCannotSave = QStringLiteral("Options setting could not be saved in registry file");

std::string Lowered(std::string text)
{
    for (char& ch : text)
        if (ch >= 'A' && ch <= 'Z')
            ch = static_cast<char>(ch - 'A' + 'a');
    return text;
}

}  // namespace

namespace {

// The six options as the options dialog and the settings record both name them.
template <typename To, typename From>
void CopyOptions(To& to, const From& from)
{
    to.m_bAlwaysOnTop = from.m_bAlwaysOnTop;
    to.m_bAlwaysPlayAgain = from.m_bAlwaysPlayAgain;
    to.m_bPlaySoundOnStartup = from.m_bPlaySoundOnStartup;
    to.m_nClickDelay = from.m_nClickDelay;
    to.m_strWaveSource = from.m_strWaveSource;
    to.m_strDictionarySource = from.m_strDictionarySource;
    to.m_bRankByEquity = from.m_bRankByEquity;
}

}  // namespace

ProgramSettings CGridlarkDlg::CurrentSettings() const
{
    ProgramSettings settings = m_settings;
    settings.m_strDictionarySource = m_dictionary.m_strFileName;
    return settings;
}

void CGridlarkDlg::UseSettings(const ProgramSettings& settings)
{
    m_settings = settings;
    // The turns follow the options from their next step on.
    TurnSettings& turns = m_game->Runner().settings;
    turns.clickDelayMs = settings.m_nClickDelay;
    turns.submitWaitMs = m_services.submitWaitMs;
    turns.alwaysPlayAgain = settings.m_bAlwaysPlayAgain != 0;
    m_dictionary.m_strFileName = settings.m_strDictionarySource;
}

void CGridlarkDlg::LoadSettings()
{
    UseSettings(ProgramSettings{});
    SettingValues key;
    if (m_services.settings->ReadKey(key))
        UseSettings(ReadProgramSettings(key));
}

void CGridlarkDlg::OnProgramOptions()
{
    // A reload would free the words under a running search.
    if (IsSolving())
        return;
    const std::string before = Lowered(m_dictionary.m_strFileName);
    COptionDlg options(m_prompts, m_services.sound.get(), this);
    CopyOptions(options, CurrentSettings());
    if (options.exec() != QDialog::Accepted)
        return;
    QCoreApplication::processEvents();

    ProgramSettings chosen;
    CopyOptions(chosen, options);
    UseSettings(chosen);
    ApplyAlwaysOnTop();
    ApplyRanking();

    if (!m_services.settings->WriteValues(FormatProgramSettings(chosen))) {
        ShowMessage(m_prompts, this, kCannotSave);
        return;
    }
    // The path keeps the case the user gave; only the comparison ignores it.
    if (Lowered(m_dictionary.m_strFileName) != before)
        LoadDictionary();
}

void CGridlarkDlg::ApplyRanking()
{
    std::string error;
    const bool byEquity = m_results->RankByEquity(m_settings.m_bRankByEquity != 0, error);
    if (!error.empty())
        SetStatus(QStringLiteral(" ") + QString::fromStdString(error));
    m_ui.m_lstResults->setColumnHidden(kEquityColumn, !byEquity);
}

void CGridlarkDlg::ApplyAlwaysOnTop()
{
    const Qt::WindowFlags flags = m_settings.m_bAlwaysOnTop ? windowFlags() | Qt::WindowStaysOnTopHint
                                                 : windowFlags() & ~Qt::WindowStaysOnTopHint;
    // Told to the window system directly: setting the widget's flags would re-create the
    // window, hiding it and ending its modal loop.
    overrideWindowFlags(flags);
    if (QWindow* window = windowHandle())
        window->setFlags(flags);
    if (isVisible())
        raise();
}

void CGridlarkDlg::StartTicker()
{
    std::string address = std::string(kMakerSite) + kTickerPath;
    SettingValues key;
    std::string source;
    if (m_services.settings->ReadKey(key) && ReadSettingText(key, kTickerSourceName, kPathReadBuffer, source)
        && !source.empty())
        address = source;
    m_ticker->Init(this, m_ui.m_lblStatus, address, m_tickerKeywords, QColor(255, 255, 255), QColor(255, 0, 0));
    m_ticker->Start(m_services.tickerTimeoutMs);
}
