#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QDialog>
#include <QPoint>

#include "gui/dialogs/DialogPrompts.h"
#include "gui/services/ProgramServices.h"
#include "gui/services/WebAddresses.h"
#include "dictionary/Dictionary.h"
#include "platform/Desktop.h"
#include "play/TurnRunner.h"
#include "control/GameTurns.h"
#include "screen/BoardPlacement.h"
#include "settings/SettingsModel.h"

class CBlinkButton;
class CBoardFiles;
class CResultsController;
class CBlueStatic;
class CBoardCombination;
class CBoardCombinationBag;
class CDesktopOpening;
class CSupportModule;
class StatusBarTicker;
class CKorvelButton;
class CQwertyBoard;
class CQwertyBoardWidget;
class CRackEdit;
class CSortListCtrl;
class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QMenuBar;
class QProgressBar;
class QTimer;

// The dialog's widgets and timers under their names in the dialog. The dialog owns them (as its
// children); its tests reach them as a user would, through the view.
struct MainDialogControls
{
    CQwertyBoardWidget* m_ctlBoard = nullptr;
    CKorvelButton* m_btnClearBoard = nullptr;
    CBlinkButton* m_btnAutoPlayToggle = nullptr;
    QComboBox* m_cmbGameList = nullptr;
    CBlueStatic* m_lblLetters = nullptr;
    CRackEdit* m_edtLetters = nullptr;
    CKorvelButton* m_btnScan = nullptr;
    CKorvelButton* m_btnSolve = nullptr;
    CKorvelButton* m_btnPlay = nullptr;
    CKorvelButton* m_btnCheck = nullptr;
    CBlueStatic* m_lblCellFilter = nullptr;
    QComboBox* m_cmbCellFilter = nullptr;
    CBlueStatic* m_lblLengthFilter = nullptr;
    QComboBox* m_cmbLengthFilter = nullptr;
    CSortListCtrl* m_lstResults = nullptr;
    QProgressBar* m_prgSolve = nullptr;
    QLabel* m_lblStatus = nullptr;
    QMenu* m_mnuContext = nullptr;
    QMenuBar* m_menuBar = nullptr;
    QAction* m_actOpen = nullptr;
    QAction* m_actSaveAs = nullptr;
    QAction* m_actExit = nullptr;
    QAction* m_actDefinition = nullptr;
    QAction* m_actEditDictionary = nullptr;
    QAction* m_actProgramOptions = nullptr;
    QAction* m_actRequestFeature = nullptr;
    QAction* m_actRooms[kRoomCount] = {};
    QAction* m_actAbout = nullptr;
    QAction* m_actWebsite = nullptr;
    QAction* m_actInstructions = nullptr;
    QAction* m_actBugReport = nullptr;
    QTimer* m_timerBlink = nullptr;
    QTimer* m_timerGameList = nullptr;
    QTimer* m_timerTurn = nullptr;
    QTimer* m_timerStep = nullptr;  // single shot: the next step of a turn or a play
};

// The program's one window: board, rack, picture buttons, filters, results list, progress
// bar and status line. It owns the board, the word list and the result collection.
class CGridlarkDlg final : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kBlinkMs = 300;
    static constexpr int kGameListMs = 1000;
    static constexpr int kTurnMs = 1000;
    static constexpr int kProgressSteps = 50;
    static constexpr int kScoreColumn = 3;
    // Shown only while moves are ranked by score and leave.
    static constexpr int kEquityColumn = 4;
    static constexpr int kScoreWidthEmpty = 67;
    static constexpr int kScoreWidthFilled = 50;
    static const char* const kColumns;

    // dictionaryDefaultPath: the word list used when the settings name none.
    CGridlarkDlg(DialogPrompts prompts, const std::string& dictionaryDefaultPath, ProgramServices services = {},
                 QWidget* parent = nullptr);
    ~CGridlarkDlg() override;

    const CSupportModule& Support() const { return *m_support; }

    // Commands.
    void OnSolve();
    void OnClearBoard();
    void OnOpen();
    void OnSaveAs();
    // Enter: solves when the solve button is enabled; never closes the dialog.
    void OnOK();
    void FillResultsList();
    // Loads a board file the way Open does, after its file dialog. False: the message was shown.
    bool OpenBoardFile(const QString& path);

    // The game: discovery, scan, play and the turn watcher.
    // Runs then once the desktop is open (or could not be): at once where it is.
    void WhenDesktopOpen(std::function<void()> then);
    void RefreshGameList();
    void OnScan();
    void OnAutoPlay();
    void OnTurnTimer();

    // Settings, dialogs and the menus' other commands.
    void LoadSettings();
    void OnProgramOptions();
    void OnEditDictionary();
    void OnCheckWord();
    // room: 0 Social ... 5 Master.
    void OnRoom(int room);
    void OnDefinition();
    void OnAbout();
    void OnForum();
    void OnHelpFile();
    void OnRequestAFeature();
    void OnBugReport();

    // Escape, Exit and the window's close button end here; while a play runs the close is
    // heard at its next step, which takes its tiles back, and follows its end.
    void done(int result) override;
    void accept() override { OnOK(); }

    bool IsSolving() const;
    const DesktopServices& Desktop() const { return m_desktop->services; }
    WindowHandle DialogWindow();
    bool IsCloseDeferred() const { return m_game->CloseRequested(); }
    const CBoardCombination* SelectedResult() const;
    // Where the last scan (or look of automatic mode) found the board.
    const BoardPlacement& BoardOrigin() const { return m_game->Runner().Origin(); }
    // Automatic mode is between the player's turn seen and the play's end.
    bool TurnUnderway() const { return m_game->TurnUnderway(); }

    // The view and the state it shows.
    const MainDialogControls& Ui() const { return m_ui; }
    const CQwertyBoard& Board() const { return *m_board; }
    const CBoardCombinationBag& Results() const { return *m_bag; }
    const CDictionary& Dictionary() const { return m_dictionary; }
    // The slot of the previewed result; -1 for none.
    int SelectedSlot() const;
    WindowHandle GameWindow() const { return m_game->Game(); }
    bool IsAutoMode() const { return m_game->IsAutoMode(); }
    const StatusBarTicker& Ticker() const { return *m_ticker; }
    // The options in force (the word list's name is the dictionary's).
    ProgramSettings CurrentSettings() const;
    // Options chosen elsewhere (the settings store, the options dialog) taken into use.
    void UseSettings(const ProgramSettings& settings);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildControls();
    void BuildMenus();
    void LoadDictionary();
    void SetUpLists();
    // The collection and the results list follow the ranking option; the leave values are read
    // when it is first switched on (ranking by score, with the reason on the status line, when
    // they cannot be).
    void ApplyRanking();
    void OnStartupDone();
    // A desktop opened once the window is up: what its dialogs wait for on the status line.
    void StartDesktopOpening();
    void OnDesktopOpened();
    void OnBoardSelChange();
    void OnBlinkTimer();
    void OnAutoModeToggled();
    // One step of the turn or the play under way, and the next one scheduled on the step timer.
    void StepTurn();
    // Commands that change the board or the results wait while a play runs or a scan waits for
    // the raised game: events are served between their steps.
    bool IsBusy() const { return IsSolving() || m_game->Runner().Busy(); }
    void EndPlay();
    // A close asked for while a play ran goes ahead once it has ended.
    void CloseIfRequested();
    void TraceScan(std::int64_t ms);
    void OnResultsItemChanged();
    void ClearResultsList();
    // The list emptied and nothing to play.
    void ShowNoResults();
    void SetStatus(const QString& text);
    void ApplyAlwaysOnTop();
    // Hides the preview and empties the collection and the list: the clear-board command and
    // the scan both start with it.
    void DropResults();
    void StartTicker();
    void OpenUrl(const QString& url);
    void Shutdown();

    class Host;

    MainDialogControls m_ui;
    CDictionary m_dictionary;
    ProgramSettings m_settings;  // its word list name unused: the dictionary's is the one
    std::unique_ptr<CQwertyBoard> m_board;
    std::unique_ptr<CBoardCombinationBag> m_bag;
    std::unique_ptr<StatusBarTicker> m_ticker;
    std::vector<std::string> m_tickerKeywords;
    DialogPrompts m_prompts;
    ProgramServices m_services;
    std::shared_ptr<DesktopAccess> m_desktop;
    std::unique_ptr<CDesktopOpening> m_opening;
    // While a dialog of the desktop waits: the status line it replaced.
    std::optional<QString> m_statusBeforeWait;
    QString m_waitStatus;
    std::vector<std::function<void()>> m_whenDesktopOpen;
    std::unique_ptr<Host> m_host;
    // The state, kept by the controllers that the commands are forwarded to.
    std::unique_ptr<CResultsController> m_results;
    std::unique_ptr<CBoardFiles> m_files;
    std::unique_ptr<CGameTurns> m_game;
    std::unique_ptr<CSupportModule> m_support;
};
