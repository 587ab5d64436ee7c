#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QDialog>
#include <QPoint>
#include <QTimer>

#include "gui/dialogs/DialogPrompts.h"
#include "gui/services/ProgramServices.h"
#include "gui/services/WebAddresses.h"
#include "dictionary/Dictionary.h"
#include "platform/Desktop.h"
#include "play/TurnRunner.h"
#include "screen/BoardPlacement.h"
#include "solver/LeaveValues.h"

class CBlinkButton;
class CBlueStatic;
class CBoardCombination;
class CBoardCombinationBag;
class CSupportModule;
class StatusBarTicker;
class CKorvelButton;
class CQwertyBoard;
class CQwertyBoardWidget;
class CRackEdit;
struct ProgramSettings;
class CSortListCtrl;
class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QMenuBar;
class QProgressBar;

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

    // Escape, Exit and the window's close button end here; while a solve runs the close waits
    // for it to return.
    void done(int result) override;
    void accept() override { OnOK(); }

    bool IsSolving() const;
    const DesktopServices& Desktop() const { return m_desktop->services; }
    WindowHandle DialogWindow();
    bool IsCloseDeferred() const { return m_bCloseRequested; }
    const CBoardCombination* SelectedResult() const;
    // Where the last scan (or look of automatic mode) found the board.
    const BoardPlacement& BoardOrigin() const { return m_turns->Origin(); }
    // Automatic mode is between the player's turn seen and the play's end.
    bool TurnUnderway() const { return m_turns->State() != TurnState::Looking || m_turns->Playing(); }

    // Members, in the dialog's order.
    WindowHandle m_hGameWnd = kNoWindow;
    CDictionary m_dictionary;
    int m_bAlwaysOnTop = 0;
    int m_bPlaySoundOnStartup = 0;
    int m_nClickDelay = 0;
    std::string m_strWaveSource;
    int m_nSelectedResult = -1;
    QMenu* m_mnuContext = nullptr;
    int m_bAutoMode = 0;
    int m_bAlwaysPlayAgain = 0;
    int m_bRankByEquity = 0;
    LeaveValues m_leaves;
    bool m_bLeavesLoaded = false;
    CBlinkButton* m_btnAutoPlayToggle = nullptr;
    CBlueStatic* m_lblLengthFilter = nullptr;
    QComboBox* m_cmbLengthFilter = nullptr;
    CBlueStatic* m_lblLetters = nullptr;
    CBlueStatic* m_lblCellFilter = nullptr;
    QComboBox* m_cmbGameList = nullptr;
    CKorvelButton* m_btnClearBoard = nullptr;
    QComboBox* m_cmbCellFilter = nullptr;
    QLabel* m_lblStatus = nullptr;
    CSortListCtrl* m_lstResults = nullptr;
    QProgressBar* m_prgSolve = nullptr;
    CRackEdit* m_edtLetters = nullptr;
    CKorvelButton* m_btnPlay = nullptr;
    CKorvelButton* m_btnSolve = nullptr;
    CKorvelButton* m_btnScan = nullptr;
    CKorvelButton* m_btnCheck = nullptr;
    std::unique_ptr<CQwertyBoard> m_board;
    CQwertyBoardWidget* m_ctlBoard = nullptr;
    std::unique_ptr<CBoardCombinationBag> m_bag;

    QTimer m_timerBlink;
    QTimer m_timerGameList;
    QTimer m_timerTurn;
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
    std::unique_ptr<StatusBarTicker> m_ticker;
    std::vector<std::string> m_tickerKeywords;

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
    void OnBoardSelChange();
    void OnBlinkTimer();
    void OnAutoModeToggled();
    // Commands that change the board or the results wait while a play runs: it serves events
    // between its moves.
    bool IsBusy() const { return IsSolving() || m_turns->Playing(); }
    void EndPlay();
    // The options the turns follow, as they stand when a play or a step starts.
    void ApplyTurnSettings();
    // A close asked for while a play ran goes ahead once it has returned.
    void CloseIfRequested();
    void TraceScan(std::int64_t ms);
    void OnResultsItemChanged();
    void ClearResultsList();
    void HideSelectedPreview();
    void SetStatus(const QString& text);
    void ApplyAlwaysOnTop();
    ProgramSettings CurrentSettings() const;
    void UseSettings(const ProgramSettings& settings);
    // Hides the preview and empties the collection and the list: the clear-board command and
    // the scan both start with it.
    void DropResults();
    void StartTicker();
    void OpenUrl(const QString& url);
    void Shutdown();

    class Host;

    DialogPrompts m_prompts;
    ProgramServices m_services;
    std::shared_ptr<DesktopAccess> m_desktop;
    std::unique_ptr<Host> m_host;
    std::unique_ptr<CTurnRunner> m_turns;
    std::int64_t m_turnStartMs = 0;
    std::unique_ptr<CSupportModule> m_support;
    bool m_bCloseRequested = false;
};
