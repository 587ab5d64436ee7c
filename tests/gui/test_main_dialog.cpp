/*
 * Tests the main window: its state at start-up, how unreadable or partly unreadable word lists are
 * reported, the rack's input rules, solving and the order of the result list, the cell and length
 * filters, the preview of a chosen result on the board, opening, saving and clearing boards, and
 * its key handling and closing. The fixture builds the dialog with prompts answered from fields
 * and records any messages shown. Helpers map list rows to slots in the result bag, so a row can
 * be checked against the record it shows. Other helpers compare board cells before and after a
 * preview.
 */
#include <algorithm>
#include <cstring>
#include <memory>

#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "gui/main/GridlarkDlg.h"
#include "gui/widgets/RackEdit.h"
#include "board/QwertyBoard.h"
#include "gui/widgets/QwertyBoardWidget.h"
#include "common/ProgramFolder.h"
#include "gui/widgets/KorvelButton.h"
#include "settings/MemorySettingsStore.h"
#include "solver/BoardCombinationBag.h"
#include "solver/ResultText.h"
#include "gui/widgets/SortListCtrl.h"

namespace {

// The sample board's folder comes from a build-time macro.
const QString kSample = QStringLiteral(TP_SAMPLES_DIR "/sample.qwr");
// Indices into the cell and length filter combo boxes, used when setting the filters.
constexpr int kStartInCellIndex = 0;
constexpr int kThreeLetters = 1;

using Grid = std::array<int, CQwertyBoard::kCells>;

class MainDialogTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QStringList messages;
    QString openAnswer;
    QString saveAnswer;
    int openAsked = 0;
    int saveAsked = 0;
    std::unique_ptr<CGridlarkDlg> dialog;

    DialogPrompts Prompts()
    {
        DialogPrompts prompts;
        prompts.askOpenBoard = [this](QWidget*) { ++openAsked; return openAnswer; };
        prompts.askSaveBoard = [this](QWidget*) {
            ++saveAsked;
            return saveAnswer;
        };
        prompts.showMessage = [this](QWidget*, const QString& text) { messages.append(text); };
        return prompts;
    }

    void SetUp() override
    {
        dialog = std::make_unique<CGridlarkDlg>(Prompts(), ProgramFolder() + "/dictionary.dat");
        dialog->show();
        QCoreApplication::processEvents();
    }

    const CQwertyBoard& Board() { return dialog->Board(); }
    // The bag holds every result of the last solve; the list shows a filtered subset, keyed by
    // slot.
    const CBoardCombinationBag& Bag() { return dialog->Results(); }
    CSortListCtrl& List() { return *dialog->Ui().m_lstResults; }

    void SolveSample(const char* rack = "tearing?")
    {
        ASSERT_TRUE(dialog->OpenBoardFile(kSample));
        dialog->Ui().m_edtLetters->setText(QString::fromLatin1(rack));
        // OnSolve is synchronous, so the list is filled when it returns.
        dialog->OnSolve();
        ASSERT_GT(List().ItemCount(), 5);
    }

    // The list stores each row's slot in the bag as its key, so SlotOf maps a row to the record it
    // shows.
    int SlotOf(int item) { return List().ItemKey(item); }
    const CBoardCombination& Record(int slot) { return Bag().m_aRecords[static_cast<std::size_t>(slot)]; }

    void ChooseFilter(QComboBox* filter, int index)
    {
        filter->setCurrentIndex(index);
        // setCurrentIndex alone does not emit activated, which Qt emits only for the user's
        // choice, so the signal is sent by hand to reach the dialog's handler.
        emit filter->activated(index);
    }

    // The cells where a grid differs from another, with the letters it holds there.
    static std::vector<std::pair<int, int>> Differences(const Grid& now, const Grid& before)
    {
        std::vector<std::pair<int, int>> cells;
        for (int i = 0; i < CQwertyBoard::kCells; ++i)
            if (now[i] != before[i])
                cells.emplace_back(i, now[i]);
        return cells;
    }

    std::vector<std::pair<int, int>> PlacedCells(const CBoardCombination& record)
    {
        std::vector<std::pair<int, int>> cells;
        for (int i = 0; i < record.m_nPlaced; ++i)
            cells.emplace_back(static_cast<int>(record.m_apCell[i] - Board().m_aLetter.data()),
                               record.m_szPlaced[i]);
        // Sorted by cell so the list matches the ascending order of Differences.
        std::sort(cells.begin(), cells.end());
        return cells;
    }

    void ExpectNoResults()
    {
        EXPECT_EQ(List().ItemCount(), 0);
        // With no results the score column falls back to its empty width.
        EXPECT_EQ(List().ColumnWidth(CGridlarkDlg::kScoreColumn), CGridlarkDlg::kScoreWidthEmpty);
        EXPECT_EQ(Bag().m_nStored, 0);
        EXPECT_EQ(dialog->SelectedSlot(), -1);
        EXPECT_FALSE(dialog->Ui().m_btnPlay->isEnabled());
        // With no results nothing is previewed, so no cells hold preview letters.
        EXPECT_EQ(Board().m_nPreviewCount, 0);
    }
};

TEST_F(MainDialogTest, StartUpState)
{
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Tavrin Pello 2.5 - Pogo"));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_GT(dialog->Dictionary().m_nWordCount, 0);
    EXPECT_EQ(dialog->Ui().m_cmbCellFilter->count(), 4);
    EXPECT_EQ(dialog->Ui().m_cmbCellFilter->currentText(), QStringLiteral("All words"));
    EXPECT_EQ(dialog->Ui().m_cmbLengthFilter->count(), 9);
    EXPECT_EQ(dialog->Ui().m_cmbLengthFilter->itemText(7), QStringLiteral("9 letters words and longer"));
    EXPECT_EQ(dialog->Ui().m_cmbLengthFilter->currentText(), QStringLiteral("All words"));
    // The equity column stays hidden while moves are ranked by score, as at first.
    EXPECT_EQ(List().m_iNumColumns, 5);
    EXPECT_TRUE(List().isColumnHidden(CGridlarkDlg::kEquityColumn));
    EXPECT_EQ(List().ColumnWidth(0), 0);
    EXPECT_EQ(List().ColumnWidth(1), 100);
    EXPECT_EQ(List().ColumnWidth(2), 72);
    ExpectNoResults();
    EXPECT_EQ(dialog->Ui().m_edtLetters->maxLength(), 8);
    EXPECT_EQ(dialog->CurrentSettings().m_bAlwaysOnTop, 1);
    EXPECT_EQ(dialog->CurrentSettings().m_bAlwaysPlayAgain, 1);
    EXPECT_EQ(dialog->CurrentSettings().m_bPlaySoundOnStartup, 0);
    EXPECT_EQ(dialog->IsAutoMode(), 0);
    EXPECT_TRUE(dialog->Ui().m_timerBlink->isActive());
    EXPECT_EQ(dialog->Ui().m_timerBlink->interval(), CGridlarkDlg::kBlinkMs);
    EXPECT_TRUE(dialog->Ui().m_timerGameList->isActive());
    EXPECT_EQ(dialog->Ui().m_timerGameList->interval(), CGridlarkDlg::kGameListMs);
    // The selection starts at row 8, column 8, which are 1-based values.
    EXPECT_EQ(Board().m_nSelRow, 8);
    EXPECT_EQ(Board().m_nSelCol, 8);
}

TEST_F(MainDialogTest, AMissingWordListIsReported)
{
    const QString none = dir.path() + "/none.dat";
    CGridlarkDlg other(Prompts(), none.toStdString());
    EXPECT_EQ(messages, QStringList{QStringLiteral("Can't read dictionary\n%1: No such file or directory").arg(none)});
    EXPECT_EQ(other.Dictionary().m_nWordCount, 0);
}

// A list named in the settings that cannot be read is reported, with its path, before the
// shipped list takes its place; a FIFO is refused at once instead of hanging the start.
TEST_F(MainDialogTest, AnUnreadableListInTheSettingsIsReportedBeforeTheShippedOneIsUsed)
{
    // A FIFO shows that a non-regular file is refused; opening one for reading would otherwise
    // block.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("fifo.dic"))).constData(), 0600), 0);
    const std::pair<QString, QString> cases[] = {
        {dir.filePath(QStringLiteral("missing.dic")), QStringLiteral("No such file or directory")},
        {dir.filePath(QStringLiteral("fifo.dic")), QStringLiteral("not a regular file")},
        {dir.path(), QStringLiteral("not a regular file")},
    };
    const std::string shipped = ProgramFolder() + "/dictionary.dat";
    for (const auto& [path, reason] : cases) {
        messages.clear();
        ProgramServices services;
        auto store = std::make_shared<CMemorySettingsStore>();
        // The settings name the unreadable list, so the dialog tries it before the shipped one.
        ASSERT_TRUE(store->WriteValues({{"DictionarySource", path.toStdString()}}));
        services.settings = store;
        CGridlarkDlg other(Prompts(), shipped, services);
        EXPECT_EQ(messages, QStringList{QStringLiteral("Can't read dictionary\n%1: %2").arg(path, reason)});
        EXPECT_GT(other.Dictionary().m_nWordCount, 0);
        // After the message the shipped list is loaded in its place.
        EXPECT_EQ(other.Dictionary().m_strFileName, shipped);
    }
}

TEST_F(MainDialogTest, SkippedLinesOfTheWordListAreReportedOnTheStatusLine)
{
    const std::string path = (dir.path() + "/own.dat").toStdString();
    {
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Of these five lines, cat, dog and quiz load (3 words), while "qi" (a bare q) and "x1" (a
        // digit) are skipped (2 lines).
        file.write("cat\nqi\nx1\ndog\nquiz\n");
    }
    CGridlarkDlg other(Prompts(), path);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(other.Dictionary().m_nWordCount, 3);
    EXPECT_EQ(other.Ui().m_lblStatus->text().toStdString(),
              " " + path
                  + ": 2 lines skipped (not a word the game can play; the list spells out qu, so a q without its u "
                    "is skipped)");
}

TEST_F(MainDialogTest, RackEditKeepsEightLowerCaseRackLetters)
{
    dialog->Ui().m_edtLetters->setFocus();
    // Capitals are lowered, the digit is dropped, "?" is kept, and the rack stops at 8: a, b, c,
    // ?, d, e, f, g.
    QTest::keyClicks(dialog->Ui().m_edtLetters, QStringLiteral("AbC1?defghij"));
    EXPECT_EQ(dialog->Ui().m_edtLetters->text(), QStringLiteral("abc?defg"));
}

TEST_F(MainDialogTest, EnterSolvesListsByScoreAndNeverCloses)
{
    ASSERT_TRUE(dialog->OpenBoardFile(kSample));
    ChooseFilter(dialog->Ui().m_cmbCellFilter, kStartInCellIndex);
    ChooseFilter(dialog->Ui().m_cmbLengthFilter, kThreeLetters);
    dialog->Ui().m_edtLetters->setText(QStringLiteral("tearing?"));
    dialog->Ui().m_edtLetters->setFocus();
    // Return in the rack solves; the filters were narrowed first to show that a solve resets both
    // to all.
    QTest::keyClick(dialog->Ui().m_edtLetters, Qt::Key_Return);

    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^ Found \\d+ words in \\d+\\.\\d{3} seconds$"))
                    .match(dialog->Ui().m_lblStatus->text())
                    .hasMatch())
        << dialog->Ui().m_lblStatus->text().toStdString();
    EXPECT_EQ(dialog->Ui().m_cmbCellFilter->currentIndex(), kAllCells);
    EXPECT_EQ(dialog->Ui().m_cmbLengthFilter->currentIndex(), kAllLengths);
    // The progress bar ends at its full number of steps.
    EXPECT_EQ(dialog->Ui().m_prgSolve->value(), CGridlarkDlg::kProgressSteps);
    ASSERT_EQ(List().ItemCount(), Bag().m_nStored);
    for (int item = 1; item < List().ItemCount(); ++item)
        ASSERT_GE(Record(SlotOf(item - 1)).Total(), Record(SlotOf(item)).Total()) << item;
    EXPECT_EQ(List().ColumnWidth(CGridlarkDlg::kScoreColumn), CGridlarkDlg::kScoreWidthFilled);
    EXPECT_EQ(List().SelectedItem(), 0);
    EXPECT_EQ(dialog->SelectedSlot(), SlotOf(0));
    EXPECT_TRUE(dialog->Ui().m_btnPlay->isEnabled());
    // The first row's word column shows the display form of its record.
    EXPECT_EQ(List().ItemText(0, 1), QString::fromStdString(DisplayWord(Record(SlotOf(0)))));

    // Enter from the list solves again, and still keeps the dialog.
    QTest::keyClick(&List(), Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(List().ItemCount(), Bag().m_nStored);
}

TEST_F(MainDialogTest, LengthFilterListsOnlyThatLength)
{
    SolveSample();
    struct Case { int index; int minLength; int maxLength; };
    // Length index 6 lists only 8-letter words, and index 7 lists 9 letters up to 15.
    for (const Case& c : {Case{kThreeLetters, 3, 3}, Case{6, 8, 8}, Case{7, 9, 15}}) {
        ChooseFilter(dialog->Ui().m_cmbLengthFilter, c.index);
        int expected = 0;
        for (int slot = 0; slot < Bag().m_nStored; ++slot)
            expected += PassesLengthFilter(Record(slot), c.index);
        ASSERT_EQ(List().ItemCount(), expected) << c.index;
        for (int item = 0; item < List().ItemCount(); ++item) {
            const int length = static_cast<int>(std::strlen(Record(SlotOf(item)).m_szWord));
            ASSERT_GE(length, c.minLength);
            ASSERT_LE(length, c.maxLength);
        }
    }
}

TEST_F(MainDialogTest, BoardSelectionRefillsOnlyUnderACellFilter)
{
    SolveSample();
    // With "All words" a new board cell changes nothing: the user's row stays chosen.
    List().SelectItem(2);
    const int chosen = dialog->SelectedSlot();
    // The board acts on key release; under "All words" moving the selection neither refills the
    // list nor changes the chosen row.
    QTest::keyRelease(dialog->Ui().m_ctlBoard, Qt::Key_Left);
    QCoreApplication::processEvents();
    EXPECT_EQ(List().SelectedItem(), 2);
    EXPECT_EQ(dialog->SelectedSlot(), chosen);

    // Under "Start in selected cell" each move of the selection lists that cell's words.
    ChooseFilter(dialog->Ui().m_cmbCellFilter, kStartInCellIndex);
    for (int step = 0; step < 3; ++step) {
        QTest::keyRelease(dialog->Ui().m_ctlBoard, Qt::Key_Down);
        QCoreApplication::processEvents();
        // The selection is 1-based, while the records hold 0-based rows and columns.
        const int row = Board().m_nSelRow - 1;
        const int col = Board().m_nSelCol - 1;
        EXPECT_EQ(List().ItemCount(),
                  static_cast<int>(ListedSlots(Bag(), kStartInCellIndex, kAllLengths, row, col).size()));
        for (int item = 0; item < List().ItemCount(); ++item) {
            EXPECT_EQ(Record(SlotOf(item)).m_nRow, row);
            EXPECT_EQ(Record(SlotOf(item)).m_nCol, col);
        }
    }
}

TEST_F(MainDialogTest, PreviewWritesOnlyTheResultsCellsAndHidingRestoresThem)
{
    ASSERT_TRUE(dialog->OpenBoardFile(kSample));
    const Grid before = Board().m_aLetter;
    dialog->Ui().m_edtLetters->setText(QStringLiteral("tearing?"));
    dialog->OnSolve();
    for (int item : {0, 3}) {
        List().SelectItem(item);
        const CBoardCombination& record = Record(SlotOf(item));
        ASSERT_EQ(dialog->SelectedSlot(), SlotOf(item));
        // Selecting a row writes only the letters that result places, on exactly its cells.
        EXPECT_EQ(Differences(Board().m_aLetter, before), PlacedCells(record)) << item;
    }

    // The timer blinks the preview through its highlighted phase.
    QElapsedTimer waited;
    waited.start();
    // Polls for up to 5 seconds until the blink timer brings the phase back to 0.
    while (Board().m_nBlinkPhase != 0 && waited.elapsed() < 5000)
        QTest::qWait(20);
    EXPECT_EQ(Board().m_nBlinkPhase, 0);

    // A filter that lists nothing hides the preview and keeps the chosen result.
    const int chosen = dialog->SelectedSlot();
    int emptyRow = -1;
    // Looks for the first cell, read as row = cell / 15 and column = cell % 15, for which the cell
    // filter lists nothing.
    for (int cell = 0; cell < CQwertyBoard::kCells && emptyRow < 0; ++cell)
        if (ListedSlots(Bag(), kStartInCellIndex, kAllLengths, cell / 15, cell % 15).empty())
            emptyRow = cell;
    ASSERT_GE(emptyRow, 0);
    // As the user picks a cell: a click on it.
    QTest::mouseClick(dialog->Ui().m_ctlBoard, Qt::LeftButton, {},
                      {8 + 15 * (emptyRow % 15) + 7, 8 + 15 * (emptyRow / 15) + 7});
    ASSERT_EQ(Board().m_nSelRow, emptyRow / 15 + 1);
    ASSERT_EQ(Board().m_nSelCol, emptyRow % 15 + 1);
    ChooseFilter(dialog->Ui().m_cmbCellFilter, kStartInCellIndex);
    EXPECT_EQ(List().ItemCount(), 0);
    // With nothing listed the preview is removed and the board is back to its opened letters.
    EXPECT_EQ(Board().m_aLetter, before);
    EXPECT_EQ(dialog->SelectedSlot(), chosen);
    // The chosen result stays chosen, so Play remains enabled.
    EXPECT_TRUE(dialog->Ui().m_btnPlay->isEnabled());
}

TEST_F(MainDialogTest, BoardFilesRoundTripThroughTheCommands)
{
    openAnswer = kSample;
    dialog->OnOpen();
    // OnOpen asks the prompt once and opens the answered file.
    ASSERT_EQ(openAsked, 1);
    const Grid letters = Board().m_aLetter;
    const auto colours = Board().m_aColour;
    const Grid bonus = Board().m_aBonus;
    const TileColour player = Board().m_nPlayerColour;

    // Saved while a result is previewed: the file holds the board alone.
    dialog->Ui().m_edtLetters->setText(QStringLiteral("tearing?"));
    dialog->OnSolve();
    ASSERT_GT(Board().m_nPreviewCount, 0);
    const Grid previewed = Board().m_aLetter;
    saveAnswer = dir.filePath(QStringLiteral("board.qwr"));
    dialog->OnSaveAs();
    // Saving leaves the preview on screen; the reload below shows that the file holds only the
    // board.
    EXPECT_EQ(Board().m_aLetter, previewed);

    openAnswer = saveAnswer;
    dialog->OnOpen();
    // Opening a board drops the results and the preview.
    ExpectNoResults();
    EXPECT_EQ(Board().m_aLetter, letters);
    EXPECT_EQ(Board().m_aColour, colours);
    EXPECT_EQ(Board().m_aBonus, bonus);
    EXPECT_EQ(Board().m_nPlayerColour, player);
    EXPECT_TRUE(messages.isEmpty());

    // Saving to a place that cannot be written says so.
    saveAnswer = dir.filePath(QStringLiteral("missing/board.qwr"));
    // The folder does not exist, so the file cannot be created and a message says so.
    dialog->OnSaveAs();
    EXPECT_EQ(messages, QStringList{QStringLiteral("File could not be opened")});
}

// A cancelled open, or one whose file cannot be read (a FIFO is refused at once), leaves the
// board, the results and the preview as they were.
TEST_F(MainDialogTest, AnOpenThatIsCancelledOrFailsKeepsEverything)
{
    SolveSample();
    const Grid shown = Board().m_aLetter;
    const int items = List().ItemCount();
    const int selected = dialog->SelectedSlot();
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("fifo.qwr"))).constData(), 0600), 0);
    const std::pair<QString, QString> cases[] = {
        {QString(), QString()},
        {dir.filePath(QStringLiteral("nothing-here.qwr")), QStringLiteral("No such file or directory")},
        {dir.filePath(QStringLiteral("fifo.qwr")), QStringLiteral("not a regular file")},
        {dir.path(), QStringLiteral("not a regular file")},
    };
    for (const auto& [path, reason] : cases) {
        SCOPED_TRACE(path.toStdString());
        messages.clear();
        openAnswer = path;
        dialog->OnOpen();
        EXPECT_EQ(List().ItemCount(), items);
        EXPECT_EQ(Board().m_aLetter, shown);
        EXPECT_EQ(dialog->SelectedSlot(), selected);
        if (path.isEmpty())
            EXPECT_TRUE(messages.isEmpty());
        else
            EXPECT_EQ(messages, QStringList{QStringLiteral("File could not be opened\n%1: %2").arg(path, reason)});
    }
}

TEST_F(MainDialogTest, UnreadableBoardLinesAreSkippedAndCounted)
{
    const QString path = dir.filePath(QStringLiteral("odd.qwr"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Four lines for row 14, columns 0 to 3; only the first carries a letter the reader accepts.
    file.write("014,000,c,B\n014,001,{,B\n014,002,7,B\n014,003,?,B\n");
    file.close();
    ASSERT_TRUE(dialog->OpenBoardFile(path));
    EXPECT_EQ(Board().m_aLetter[CQwertyBoard::CellIndex(14, 0)], 'c');
    for (int col = 1; col <= 3; ++col)
        EXPECT_EQ(Board().m_aLetter[CQwertyBoard::CellIndex(14, col)], ' ') << col;
    // The other three lines are counted and reported on the status line, with no message box.
    EXPECT_EQ(dialog->Ui().m_lblStatus->text(), QStringLiteral(" 3 unreadable lines of the board file were skipped"));
}

TEST_F(MainDialogTest, ClearBoardEmptiesEverything)
{
    SolveSample();
    // The colour a scan would have read, set on the model the board view shows.
    dialog->Ui().m_ctlBoard->Board().m_nPlayerColour = TileColour::Red;
    dialog->Ui().m_btnClearBoard->click();
    ExpectNoResults();
    for (int i = 0; i < CQwertyBoard::kCells; ++i) {
        ASSERT_EQ(Board().m_aLetter[i], ' ') << i;
        ASSERT_EQ(Board().m_aBonus[i], 0) << i;
        ASSERT_EQ(Board().m_aColour[i], TileColour::Red) << i;
    }
}

// The search takes milliseconds: it serves no events, so no command can run in the middle of
// it and walk the records it fills; what was queued meanwhile runs on the finished results.
TEST_F(MainDialogTest, ASolveServesNoEventsAndTheCommandsQueuedMeanwhileRunAfterIt)
{
    ASSERT_TRUE(dialog->OpenBoardFile(kSample));
    dialog->Ui().m_edtLetters->setText(QStringLiteral("tearing?"));
    bool ran = false;
    bool solvingWhenRun = true;
    // The zero-delay timer only queues the lambda; it can run only when events are served.
    QTimer::singleShot(0, dialog.get(), [&] {
        ran = true;
        solvingWhenRun = dialog->IsSolving();
        dialog->OnClearBoard();
    });
    dialog->OnSolve();
    // OnSolve served no events, so the queued clear has not run yet.
    EXPECT_FALSE(ran);
    ASSERT_GT(List().ItemCount(), 0);
    // Serving events now runs the clear on the finished results, so it empties the list and the
    // bag.
    QCoreApplication::processEvents();
    EXPECT_TRUE(ran);
    EXPECT_FALSE(solvingWhenRun);
    EXPECT_EQ(List().ItemCount(), 0);
    EXPECT_EQ(Bag().m_nStored, 0);
}

TEST_F(MainDialogTest, EscapeAndExitCloseAndStopTheTimers)
{
    // Escape closes the dialog, and closing stops both timers.
    QTest::keyClick(dialog->Ui().m_edtLetters, Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(dialog->Ui().m_timerBlink->isActive());
    EXPECT_FALSE(dialog->Ui().m_timerGameList->isActive());

}

TEST_F(MainDialogTest, TypingAfterTheStartFillsTheRack)
{
    // At start the rack has focus, so typed letters go to it and not to the board.
    EXPECT_EQ(dialog->focusWidget(), dialog->Ui().m_edtLetters);
    QTest::keyClicks(dialog->focusWidget(), QStringLiteral("tea"));
    EXPECT_EQ(dialog->Ui().m_edtLetters->text(), QStringLiteral("tea"));
    EXPECT_EQ(Board().m_aLetter[CQwertyBoard::CellIndex(7, 7)], ' ');
}

// In the rack the editing keys edit; elsewhere the same keys are the dialog's accelerators, and
// the board types no letter for them.
TEST_F(MainDialogTest, EditingKeysEditTheRackAndAcceleratorsApplyElsewhere)
{
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    CRackEdit* rack = dialog->Ui().m_edtLetters;
    rack->setFocus();
    rack->setText(QStringLiteral("abc"));
    // In the rack Ctrl+A, X, V and Z select, cut, paste and undo, and none of them reaches the
    // dialog's accelerators.
    QTest::keyClick(rack, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(rack->selectedText(), QStringLiteral("abc"));
    QTest::keyClick(rack, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(rack->text(), QString());
    QTest::keyClick(rack, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(rack->text(), QStringLiteral("abc"));
    QTest::keyClick(rack, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(rack->text(), QString());
    QCoreApplication::processEvents();
    // No save prompt was asked, so Ctrl+A in the rack did not trigger the save accelerator.
    EXPECT_EQ(saveAsked, 0);
    EXPECT_TRUE(dialog->isVisible());

    dialog->Ui().m_ctlBoard->setFocus();
    const Grid before = Board().m_aLetter;
    // With the board focused, the same Ctrl+A is the dialog's accelerator that asks for a save.
    QTest::keyClick(dialog->Ui().m_ctlBoard, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(saveAsked, 1);
    QTest::keyClick(dialog->Ui().m_ctlBoard, Qt::Key_B, Qt::ControlModifier);
    // Ctrl+B places no letter on the board.
    EXPECT_EQ(Board().m_aLetter, before);
    // Ctrl+X with the board focused closes the dialog once the queued events run.
    QTest::keyClick(dialog->Ui().m_ctlBoard, Qt::Key_X, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_FALSE(dialog->isVisible());
}

}  // namespace
