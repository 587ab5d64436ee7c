// The main dialog's controls, their layout, the menus and the accelerators.

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QVBoxLayout>

#include "gui/main/GridlarkDlg.h"
#include "gui/widgets/RackEdit.h"
#include "gui/services/WebAddresses.h"
#include "board/QwertyBoard.h"
#include "gui/widgets/QwertyBoardWidget.h"
#include "gui/widgets/BlinkButton.h"
#include "gui/widgets/BlueStatic.h"
#include "gui/widgets/KorvelButton.h"
#include "gui/widgets/SortListCtrl.h"

namespace {

// The spacing unit: column gaps and side margins use twice it (12), everything else uses it once.
constexpr int kGap = 6;
constexpr int kListMinWidth = 280;

// Wraps content in a sunken one-pixel panel with a one-pixel inner margin; adding content to the
// frame's layout makes the frame its parent.
QFrame* SunkenFrame(QWidget* content, QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    frame->setLineWidth(1);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(content);
    return frame;
}

}  // namespace

// Must run before BuildMenus, which hangs the menu bar on the root layout set up here. The left
// column holds the board, its two switches and the game list; the right column holds the rack,
// commands, filters and results; the progress bar and status line run beneath both.
void CGridlarkDlg::BuildControls()
{
    m_ui.m_ctlBoard = new CQwertyBoardWidget(*m_board, this);
    m_ui.m_ctlBoard->SetNotifyTarget(this);
    m_ui.m_btnClearBoard = new CKorvelButton(BitmapId::ClearBoardButton, tr("Clear the board"), this);
    m_ui.m_btnAutoPlayToggle = new CBlinkButton(this);
    m_ui.m_cmbGameList = new QComboBox(this);
    m_ui.m_cmbGameList->setToolTip(tr("Game tables"));

    m_ui.m_lblLetters = new CBlueStatic(QStringLiteral("Your letters:"), this);
    m_ui.m_edtLetters = new CRackEdit(this);
    m_ui.m_btnScan = new CKorvelButton(BitmapId::ScanButton, tr("Read the board from the game"), this);
    m_ui.m_btnSolve = new CKorvelButton(BitmapId::SolveButton, tr("Find the moves"), this);
    m_ui.m_btnPlay = new CKorvelButton(BitmapId::PlayButton, tr("Play the chosen move"), this);
    m_ui.m_btnCheck = new CKorvelButton(BitmapId::CheckButton, tr("Check a word"), this);
    m_ui.m_lblCellFilter = new CBlueStatic(QStringLiteral("Cell filter:"), this);
    m_ui.m_cmbCellFilter = new QComboBox(this);
    m_ui.m_lblLengthFilter = new CBlueStatic(QStringLiteral("Length filter:"), this);
    m_ui.m_cmbLengthFilter = new QComboBox(this);
    m_ui.m_lstResults = new CSortListCtrl(this);
    m_ui.m_lstResults->setMinimumWidth(kListMinWidth);
    // The rows take the labels' font so the list matches the captions beside it.
    m_ui.m_lstResults->setFont(m_ui.m_lblLetters->font());
    // The score column takes what the others leave, so the header never shows a gap beside a
    // clipped score heading.
    m_ui.m_lstResults->Header().setStretchLastSection(true);
    // OnSolveStarted resets this bar to 0 and ListResults fills it to kProgressSteps, so its range
    // must stay 0..kProgressSteps.
    m_ui.m_prgSolve = new QProgressBar(this);
    m_ui.m_prgSolve->setTextVisible(false);
    m_ui.m_prgSolve->setFixedHeight(10);
    m_ui.m_prgSolve->setRange(0, kProgressSteps);
    m_ui.m_prgSolve->setValue(0);
    m_ui.m_lblStatus = new QLabel(this);
    m_ui.m_lblStatus->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_ui.m_lblStatus->setAutoFillBackground(true);

    // The stretch between the switches pushes them to either edge, and the trailing stretch keeps
    // the column's controls at the top.
    auto* left = new QVBoxLayout;
    left->setSpacing(kGap);
    left->addWidget(SunkenFrame(m_ui.m_ctlBoard, this));
    auto* switches = new QHBoxLayout;
    switches->addWidget(m_ui.m_btnClearBoard);
    switches->addStretch();
    switches->addWidget(m_ui.m_btnAutoPlayToggle);
    left->addLayout(switches);
    left->addWidget(m_ui.m_cmbGameList);
    left->addStretch();

    auto* buttons = new QHBoxLayout;
    for (CKorvelButton* button : {m_ui.m_btnScan, m_ui.m_btnSolve, m_ui.m_btnPlay, m_ui.m_btnCheck})
        buttons->addWidget(button);
    // Labels sit in column 0 and fields in column 1; the command row spans both columns, and only
    // column 1 takes extra width.
    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(kGap);
    fields->setVerticalSpacing(kGap);
    fields->addWidget(m_ui.m_lblLetters, 0, 0, Qt::AlignVCenter);
    fields->addWidget(m_ui.m_edtLetters, 0, 1);
    fields->addLayout(buttons, 1, 0, 1, 2);
    fields->addWidget(m_ui.m_lblCellFilter, 2, 0, Qt::AlignVCenter);
    fields->addWidget(m_ui.m_cmbCellFilter, 2, 1);
    fields->addWidget(m_ui.m_lblLengthFilter, 3, 0, Qt::AlignVCenter);
    fields->addWidget(m_ui.m_cmbLengthFilter, 3, 1);
    fields->setColumnStretch(1, 1);
    auto* right = new QVBoxLayout;
    right->setSpacing(kGap);
    right->addLayout(fields);
    // Stretch 1 gives the results list all the right column's spare height.
    right->addWidget(m_ui.m_lstResults, 1);

    auto* top = new QHBoxLayout;
    top->setSpacing(2 * kGap);
    top->addLayout(left);
    // Only the right column widens, so the board keeps its own width.
    top->addLayout(right, 1);

    auto* root = new QVBoxLayout(this);
    // 12 pixels at the sides and 6 at the top and bottom.
    root->setContentsMargins(2 * kGap, kGap, 2 * kGap, kGap);
    root->setSpacing(kGap);
    root->addLayout(top, 1);
    root->addWidget(m_ui.m_prgSolve);
    root->addWidget(m_ui.m_lblStatus);
    // The dialog is pinned to its layout's size hint: the user cannot resize it, and it follows
    // the hints as the contents change.
    root->setSizeConstraint(QLayout::SetFixedSize);

    // Play starts OnAutoPlay, which does nothing while busy or when the game refuses the play.
    connect(m_ui.m_btnSolve, &QAbstractButton::clicked, this, &CGridlarkDlg::OnSolve);
    connect(m_ui.m_btnClearBoard, &QAbstractButton::clicked, this, &CGridlarkDlg::OnClearBoard);
    connect(m_ui.m_btnCheck, &QAbstractButton::clicked, this, &CGridlarkDlg::OnCheckWord);
    connect(m_ui.m_btnScan, &QAbstractButton::clicked, this, &CGridlarkDlg::OnScan);
    connect(m_ui.m_btnPlay, &QAbstractButton::clicked, this, &CGridlarkDlg::OnAutoPlay);
    // activated fires only on a user's choice, so OnSolveStarted resetting the filters from code
    // does not refill the list.
    connect(m_ui.m_cmbCellFilter, &QComboBox::activated, this, &CGridlarkDlg::FillResultsList);
    connect(m_ui.m_cmbLengthFilter, &QComboBox::activated, this, &CGridlarkDlg::FillResultsList);
    connect(m_ui.m_lstResults, &CSortListCtrl::ItemChanged, this, &CGridlarkDlg::OnResultsItemChanged);
    // The context menu is created in BuildMenus; this lambda only reads it on a right-click, after
    // both builders have run.
    connect(m_ui.m_lstResults, &CSortListCtrl::RightClicked, this,
            [this](const QPoint& globalPos) { m_ui.m_mnuContext->popup(globalPos); });
}

void CGridlarkDlg::BuildMenus()
{
    m_ui.m_menuBar = new QMenuBar(this);
    // The menu bar sits above the root layout's contents and outside its margins; layout() is only
    // set once BuildControls has run.
    layout()->setMenuBar(m_ui.m_menuBar);

    QMenu* game = m_ui.m_menuBar->addMenu(QStringLiteral("&Game"));
    m_ui.m_actOpen = game->addAction(QStringLiteral("&Open..."), QKeySequence(Qt::CTRL | Qt::Key_O), this,
                                &CGridlarkDlg::OnOpen);
    m_ui.m_actSaveAs = game->addAction(QStringLiteral("Save &As..."), QKeySequence(Qt::CTRL | Qt::Key_A), this,
                                  &CGridlarkDlg::OnSaveAs);
    game->addSeparator();
    // Queued, so close runs from the event loop after the menu has finished handling the trigger,
    // rather than from inside it.
    m_ui.m_actExit = game->addAction(QStringLiteral("E&xit"), QKeySequence(Qt::CTRL | Qt::Key_X), this,
                                [this] { QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection); });

    QMenu* options = m_ui.m_menuBar->addMenu(QStringLiteral("&Options"));
    m_ui.m_actEditDictionary = options->addAction(QStringLiteral("&Edit Dictionary..."),
                                             QKeySequence(Qt::CTRL | Qt::Key_E), this, &CGridlarkDlg::OnEditDictionary);
    m_ui.m_actProgramOptions = options->addAction(QStringLiteral("&Program Options..."),
                                             QKeySequence(Qt::CTRL | Qt::Key_P), this, &CGridlarkDlg::OnProgramOptions);
    options->addSeparator();
    m_ui.m_actRequestFeature =
        options->addAction(QStringLiteral("Request a feature"), this, &CGridlarkDlg::OnRequestAFeature);

    QMenu* rooms = m_ui.m_menuBar->addMenu(QStringLiteral("Rooms"));
    // Each action captures its own index, so room n calls OnRoom(n), which opens RoomAddress(n);
    // kRoomNames and m_actRooms are both indexed 0..kRoomCount-1.
    for (int room = 0; room < kRoomCount; ++room)
        m_ui.m_actRooms[room] =
            rooms->addAction(QString::fromLatin1(kRoomNames[room]), this, [this, room] { OnRoom(room); });

    QMenu* help = m_ui.m_menuBar->addMenu(QStringLiteral("&Help"));
    m_ui.m_actAbout = help->addAction(QStringLiteral("&About Tavrin Pello..."), this, &CGridlarkDlg::OnAbout);
    help->addSeparator();
    m_ui.m_actWebsite = help->addAction(QStringLiteral("Wesite"), this, &CGridlarkDlg::OnForum);
    m_ui.m_actInstructions = help->addAction(QStringLiteral("Instructions"), this, &CGridlarkDlg::OnHelpFile);
    help->addSeparator();
    m_ui.m_actBugReport = help->addAction(QStringLiteral("&Submit a bug report"), this, &CGridlarkDlg::OnBugReport);

    // Not part of the menu bar: the results list pops it up at the cursor. Definition looks up
    // column 1 of the selected row and does nothing when no row is selected.
    m_ui.m_mnuContext = new QMenu(QStringLiteral("Context"), this);
    m_ui.m_actDefinition = m_ui.m_mnuContext->addAction(QStringLiteral("Definition"), this, &CGridlarkDlg::OnDefinition);
}
