/*
 * Builds the main window and ties it to the controllers that hold the state. The constructor makes
 * the board, the result bag and the ticker first; it then makes the host, results controller,
 * board files and game turns, in the order their references need. It loads the settings and the
 * word list, wires four timers and posts a startup message that event() handles once the event
 * loop runs. Commands and timers mostly forward to m_results or m_game. A close goes through done,
 * which may defer it while a play runs; Shutdown then stops the timers and empties the results.
 */
#include "gui/main/GridlarkDlg.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QTimer>

#include "control/BoardFiles.h"
#include "control/ResultsController.h"
#include "gui/main/DialogPlayHost.h"
#include "gui/services/DesktopOpening.h"
#include "gui/widgets/RackEdit.h"
#include "gui/services/SoundPlayer.h"
#include "gui/services/SupportModule.h"
#include "board/QwertyBoard.h"
#include "gui/widgets/QwertyBoardWidget.h"
#include "common/DataFiles.h"
#include "gui/widgets/BlueStatic.h"
#include "gui/widgets/KorvelButton.h"
#include "gui/widgets/PrivateMessages.h"
#include "gui/dialogs/DictionaryDlg.h"
#include "settings/MemorySettingsStore.h"
#include "solver/BoardCombinationBag.h"
#include "solver/ResultText.h"
#include "gui/widgets/SortListCtrl.h"
#include "solver/WordIndex.h"
#include "solver/WordListCache.h"
#include "gui/widgets/StatusBarTicker.h"

// Headings as name,width pairs separated by semicolons, read by SetHeadings. Score is the fourth
// entry and Equity the fifth, matching kScoreColumn 3 and kEquityColumn 4.
const char* const CGridlarkDlg::kColumns = "Index,0;Word,100;Subword,72;Score,-50;Equity,-50";

CGridlarkDlg::CGridlarkDlg(DialogPrompts prompts, const std::string& dictionaryDefaultPath, ProgramServices services,
                           QWidget* parent)
    : QDialog(parent),
      m_dictionary(dictionaryDefaultPath),
      m_board(std::make_unique<CQwertyBoard>()),
      m_bag(std::make_unique<CBoardCombinationBag>()),
      m_ticker(std::make_unique<StatusBarTicker>()),
      m_prompts(std::move(prompts)),
      m_services(std::move(services)),
      m_desktop(m_services.desktop ? m_services.desktop : NoDesktopAccess()),
      m_support(std::make_unique<CSupportModule>(m_services.openUrl,
                                                 QString::fromStdString(FindDataFile(ProgramDataSearch(), "help/index.html"))))
{
    // Puts in an in-memory store when none was given, so m_services.settings is set from here on.
    if (!m_services.settings)
        m_services.settings = std::make_shared<CMemorySettingsStore>();
    // The order matters: the results controller needs the board and the bag, the board files need
    // the results controller, and the game needs the host and the desktop access set above.
    m_host = std::make_unique<Host>(*this);
    m_results = std::make_unique<CResultsController>(*m_board, *m_bag);
    m_files = std::make_unique<CBoardFiles>(*m_board, *m_results);
    m_game = std::make_unique<CGameTurns>(Desktop(), *m_host, *m_board, *m_bag, m_services.trace);
    setWindowTitle(QStringLiteral("Tavrin Pello 2.5 - Pogo"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    m_ui.m_timerBlink = new QTimer(this);
    m_ui.m_timerGameList = new QTimer(this);
    m_ui.m_timerTurn = new QTimer(this);
    m_ui.m_timerStep = new QTimer(this);
    // Single shot: each step schedules the next one itself.
    m_ui.m_timerStep->setSingleShot(true);
    BuildControls();
    BuildMenus();
    // Letters typed after the start are the rack's.
    m_ui.m_edtLetters->setFocus();

    // The defaults, then what the settings store holds.
    LoadSettings();
    // Set before the window exists: changing it on a shown dialog would hide it and end its
    // modal loop.
    setWindowFlag(Qt::WindowStaysOnTopHint, m_settings.m_bAlwaysOnTop != 0);
    // Posted rather than called, so the startup work runs from event() once the event loop is
    // running.
    PostPrivateMessage(this, WM_STARTUP_DONE);

    LoadDictionary();
    // The bag gets plain pointers to the dictionary and the board. Both are members of this
    // dialog, and both outlive the bag.
    m_bag->m_pDictionary = &m_dictionary;
    m_bag->m_pBoard = m_board.get();
    SetUpLists();
    ApplyRanking();
    // Stays off until a solve gives something to play.
    m_ui.m_btnPlay->setEnabled(false);

    // Runs once now and then every kGameListMs (1000 ms) on its timer.
    RefreshGameList();
    connect(m_ui.m_timerBlink, &QTimer::timeout, this, &CGridlarkDlg::OnBlinkTimer);
    connect(m_ui.m_timerGameList, &QTimer::timeout, this, &CGridlarkDlg::RefreshGameList);
    connect(m_ui.m_timerTurn, &QTimer::timeout, this, &CGridlarkDlg::OnTurnTimer);
    connect(m_ui.m_timerStep, &QTimer::timeout, this, &CGridlarkDlg::StepTurn);
    m_ui.m_timerBlink->start(kBlinkMs);
    m_ui.m_timerGameList->start(kGameListMs);
    m_tickerKeywords = {"ALL", "TAVRIN", "WORD", "POGO"};
    // Holding Ctrl while the program starts runs it without the ticker.
    if (m_services.startTicker && !(QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier))
        StartTicker();
}

CGridlarkDlg::~CGridlarkDlg()
{
    // Stopped again here because Shutdown runs only when a close reaches QDialog::done.
    m_ticker->Stop();
    // The board widget talks to the model, which the members below free before QWidget
    // deletes the children.
    delete m_ui.m_ctlBoard;
    m_ui.m_ctlBoard = nullptr;
}

void CGridlarkDlg::LoadDictionary()
{
    // The words and the fast search's index, from the cache when it holds this list. A list
    // named in the settings that cannot be read is reported before the shipped one takes its place.
    std::unique_ptr<CWordIndex> index;
    const std::string& cache = m_services.wordListCacheFolder;
    WordListLoad load;
    const std::string named = m_dictionary.m_strFileName;
    bool loaded = false;
    // An empty name means the settings named no list, and the shipped list is tried without a
    // message.
    if (!named.empty()) {
        loaded = LoadWordList(named, cache, m_dictionary, index, &load);
        if (!loaded)
            m_prompts.showMessage(this, CantReadDictionaryText(named, load.error));
    }
    if (!loaded) {
        const std::string& shipped = m_dictionary.DefaultFilePath();
        loaded = LoadWordList(shipped, cache, m_dictionary, index, &load);
        if (!loaded) {
            // When the shipped list fails too, its path is still recorded as the list in use, and
            // the bag gets no index.
            m_dictionary.m_strFileName = shipped;
            m_prompts.showMessage(this, CantReadDictionaryText(shipped, load.error));
            return;
        }
    }
    m_bag->SetIndex(std::move(index));
    // Reports lines of the list that could not be used. An empty text means there were none, and
    // the status line keeps its text.
    const std::string skipped = SkippedLinesText(m_dictionary.m_strFileName, m_dictionary.SkippedLines(), m_dictionary.Spelling());
    if (!skipped.empty())
        SetStatus(QStringLiteral(" ") + QString::fromStdString(skipped));
    m_ui.m_lblCellFilter->update();
    m_ui.m_lblLengthFilter->update();
}

void CGridlarkDlg::SetUpLists()
{
    m_ui.m_lstResults->SetHeadings(QString::fromLatin1(kColumns));
    // The score column starts at 67, its width for an empty list; kScoreWidthFilled (50) is for a
    // filled list.
    m_ui.m_lstResults->SetColumnWidth(kScoreColumn, kScoreWidthEmpty);
    m_ui.m_cmbCellFilter->addItems({QStringLiteral("Start in selected cell"), QStringLiteral("End in selected cell"),
                               QStringLiteral("Use selected cell"), QStringLiteral("All words")});
    // kAllCells and kAllLengths choose the starting entries, so their values must match the order
    // of the entries added here.
    m_ui.m_cmbCellFilter->setCurrentIndex(kAllCells);
    m_ui.m_cmbLengthFilter->addItems({QStringLiteral("2 letters words"), QStringLiteral("3 letters words"),
                                 QStringLiteral("4 letters words"), QStringLiteral("5 letters words"),
                                 QStringLiteral("6 letters words"), QStringLiteral("7 letters words"),
                                 QStringLiteral("8 letters words"), QStringLiteral("9 letters words and longer"),
                                 QStringLiteral("All words")});
    m_ui.m_cmbLengthFilter->setCurrentIndex(kAllLengths);
}

// Private messages posted with PostPrivateMessage arrive as events of custom types. The three
// known ones are handled here, and every other event goes to QDialog.
bool CGridlarkDlg::event(QEvent* event)
{
    switch (static_cast<int>(event->type())) {
    case WM_STARTUP_DONE: OnStartupDone(); return true;
    case WM_BOARD_SELCHANGE: OnBoardSelChange(); return true;
    case WM_AUTOMODE_TOGGLED: OnAutoModeToggled(); return true;
    default: return QDialog::event(event);
    }
}

void CGridlarkDlg::OnStartupDone()
{
    StartDesktopOpening();
    if (m_settings.m_bAlwaysOnTop && isVisible())
        raise();
    // Nothing more happens unless the sound option is on and a sound player was given.
    if (!m_settings.m_bPlaySoundOnStartup || !m_services.sound)
        return;
    // The chosen sound when it can be read, else the shipped one.
    const QFileInfo chosen(QFile::decodeName(m_settings.m_strWaveSource.c_str()));
    // An empty path, a folder or an unreadable file all fall back to the shipped Brindle.wav,
    // found among the program's data files.
    const bool readable = !m_settings.m_strWaveSource.empty() && chosen.isFile() && chosen.isReadable();
    m_services.sound->Play(readable ? m_settings.m_strWaveSource : FindDataFile(ProgramDataSearch(), "Brindle.wav"));
}

void CGridlarkDlg::OnBoardSelChange()
{
    // Refills the list only when the cell filter makes the results depend on the selected cell.
    if (m_results->FollowsSelectedCell(m_ui.m_cmbCellFilter->currentIndex()))
        FillResultsList();
}

void CGridlarkDlg::OnBlinkTimer()
{
    m_results->Blink();
}

void CGridlarkDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), CBlueStatic::kBackground);
}

void CGridlarkDlg::keyPressEvent(QKeyEvent* event)
{
    // Only a plain or keypad Enter is taken here; with other modifiers the key goes to QDialog as
    // usual.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            // Returns without passing the key to QDialog, whose default-button handling could
            // otherwise close the dialog.
            OnOK();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

void CGridlarkDlg::OnOK()
{
    if (m_ui.m_btnSolve->isEnabled())
        OnSolve();
}

void CGridlarkDlg::done(int result)
{
    // The play walks the board and the records: it hears the close at its next step.
    if (m_game->DeferClose(IsBusy()))
        return;
    // Reached only when no close was deferred: the timers stop and the results are emptied before
    // QDialog::done hides the window.
    Shutdown();
    QDialog::done(result);
}

void CGridlarkDlg::Shutdown()
{
    m_ticker->Stop();
    m_ui.m_timerBlink->stop();
    m_ui.m_timerGameList->stop();
    m_ui.m_timerTurn->stop();
    m_ui.m_timerStep->stop();
    // The bag and the list are emptied after the timers stop, so no timer fires into them.
    m_bag->Reset();
    ClearResultsList();
}

bool CGridlarkDlg::IsSolving() const
{
    return m_results->IsSolving();
}

const CBoardCombination* CGridlarkDlg::SelectedResult() const
{
    return m_results->Selected();
}

int CGridlarkDlg::SelectedSlot() const
{
    return m_results->SelectedSlot();
}

void CGridlarkDlg::SetStatus(const QString& text)
{
    m_ui.m_lblStatus->setText(text);
}
