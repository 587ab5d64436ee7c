/*
 * Builds each autoplay test's world: a short word list written to a temporary file for the dialog
 * and loaded into a dictionary for the table, a simulated desktop holding the table and the
 * dialog, and services that capture traces and messages. The other methods drive the dialog's
 * commands directly and then pump Qt events until the turn or play they start has finished.
 */
#include "tests/autoplay/SimDialogFixture.h"

#include <QLabel>

#include "board/QwertyBoard.h"
#include "common/AtomicFile.h"
#include "gui/widgets/BlinkButton.h"
#include "platform/DesktopInput.h"
#include "table/TableSession.h"
#include "board/BoardCombination.h"
#include "solver/BoardCombinationBag.h"
#include "gui/widgets/SortListCtrl.h"
#include "bitmaps/EmbeddedBitmaps.h"
#include "tests/table/TableFixture.h"

namespace {

// Lines longer than this many characters are left out.
constexpr std::size_t kMaxWordLength = 5;

// The shipped word list cut to short words: quick solves that the table knows every word of.
std::string ShortWords()
{
    std::string text;
    // On a read failure the test is marked failed but goes on, with an empty word list.
    if (!ReadWholeFile(std::string(TP_SOURCE_DIR) + "/resources/dictionary.dat", text))
        ADD_FAILURE() << "the shipped word list cannot be read";
    std::string words;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        // end - start is the line's length without its newline: "cat\n" from 0 gives end 3, so it
        // is kept.
        if (end - start <= kMaxWordLength)
            words.append(text, start, end - start).append("\n");
        // Skips past the newline; after the last line this passes text.size() and ends the loop.
        start = end + 1;
    }
    return words;
}

}  // namespace

const char* const SimDialogTest::kTableTitle = "Room 7 in QWERTY - table 3";

void SimDialogTest::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    const std::string words = ShortWords();
    m_strWordsPath = m_dir.filePath(QStringLiteral("short.dat")).toStdString();
    // The dialog reads the list from this file and the table uses m_words from the same text, so
    // the two lists match.
    ASSERT_TRUE(WriteFileAtomically(m_strWordsPath, words));
    m_words = std::make_unique<CDictionary>("");
    m_words->LoadFromText(words);
    m_words->SortBuckets();

    // Pointer events go through the recording pointer, so tests can count and place presses.
    m_pointer = std::make_unique<RecordingPointer>(m_sim);
    // The table is dealt before the dialog exists, so the dialog finds it at construction; the
    // check below relies on that.
    DealTable();
    m_dialogWindow = m_sim.AddWindow("Tavrin Pello 2.5 - Pogo", kDialogClient);

    ProgramServices services;
    // The simulated desktop fills the other service slots, and bitmaps come from the embedded
    // loader.
    m_desktopAccess = std::make_shared<DesktopAccess>(
        DesktopAccess{{m_sim, m_sim, *m_pointer, m_sim, m_sim, &LoadEmbeddedBitmap}, m_dialogWindow, nullptr, {}, {}, nullptr});
    services.desktop = m_desktopAccess;
    services.submitWaitMs = m_nSubmitWaitMs;
    // Every line is kept and also passed to m_onTrace, which tests set to act in the middle of a
    // run.
    services.trace = [this](const std::string& line) {
        m_trace.push_back(line);
        if (m_onTrace)
            m_onTrace(line);
    };
    DialogPrompts prompts;
    // Messages are collected rather than shown, so construction must leave none.
    prompts.showMessage = [this](QWidget*, const QString& text) { m_messages.push_back(text.toStdString()); };
    m_dialog = std::make_unique<CGridlarkDlg>(prompts, m_strWordsPath, std::move(services));
    ASSERT_TRUE(m_messages.empty());
    // The ring drives the timers' handlers itself, on the virtual clock.
    m_dialog->Ui().m_timerGameList->stop();
    m_dialog->Ui().m_timerBlink->stop();
    ASSERT_EQ(m_dialog->GameWindow(), m_game);
}

void SimDialogTest::TearDown()
{
    // Resetting here lets a test call TearDown and SetUp again to get a fresh dialog.
    m_dialog.reset();
}

void SimDialogTest::DealTable(const std::string& rack, int opponentDelayMs)
{
    // The old table's window is closed before the table and host it was added with are replaced.
    if (m_game != kNoWindow)
        m_sim.Close(m_game);
    m_table = TableOnUsersTurn(*m_words, 6);
    ASSERT_TRUE(m_table);
    if (!rack.empty()) {
        ASSERT_TRUE(m_table->SetUserRack(rack)) << rack;
    }
    // Baselines, so Accepted and Refused count only from this deal.
    m_nAcceptedBefore = m_table->State().accepted;
    m_nRefusedBefore = m_table->State().refused;
    m_host = std::make_unique<CTableHost>(*m_table, opponentDelayMs);
    m_game = m_sim.AddTable(kTableTitle, kTableAt, *m_host);
    // During SetUp the dialog does not exist yet; it lists the table when it is built.
    if (m_dialog)
        m_dialog->RefreshGameList();
}

void SimDialogTest::ScanAndSolve()
{
    // The scan must end with its completion status, and the solve must yield at least one row.
    PressScan();
    ASSERT_EQ(Status().rfind(" Scanning completion time: ", 0), 0u) << Status().c_str();
    m_dialog->OnSolve();
    ASSERT_GT(m_dialog->Ui().m_lstResults->ItemCount(), 0);
}

const CBoardCombination& SimDialogTest::RecordOfRow(int row)
{
    // Column 0 shows the record's slot in the bag, which can differ from the row: a row showing
    // "4" reads m_aRecords[4].
    const int slot = m_dialog->Ui().m_lstResults->ItemText(row, 0).toInt();
    return m_dialog->Results().m_aRecords[static_cast<std::size_t>(slot)];
}

void SimDialogTest::SelectRow(int row)
{
    ASSERT_GE(row, 0);
    m_dialog->Ui().m_lstResults->SelectItem(row);
    // The selection must resolve to the same record the row names.
    ASSERT_EQ(m_dialog->SelectedResult(), &RecordOfRow(row));
}

void SimDialogTest::SwitchAutoMode(bool on)
{
    // Toggles only when the mode differs; processEvents lets the toggle's handler run.
    if ((m_dialog->IsAutoMode() != 0) != on)
        m_dialog->Ui().m_btnAutoPlayToggle->Toggle();
    QCoreApplication::processEvents();
    ASSERT_EQ(m_dialog->IsAutoMode() != 0, on);
    // The turn timer runs exactly while automatic mode is on, and it is stopped so that Tick
    // drives the turns.
    EXPECT_EQ(m_dialog->Ui().m_timerTurn->isActive(), on);
    m_dialog->Ui().m_timerTurn->stop();
}

std::string SimDialogTest::Status()
{
    return m_dialog->Ui().m_lblStatus->text().toStdString();
}

void SimDialogTest::Tick()
{
    // Calls the timer's handler directly instead of waiting for the timer.
    m_dialog->OnTurnTimer();
    ServeSteps();
}

void SimDialogTest::PressScan()
{
    m_dialog->OnScan();
    ServeSteps();
}

void SimDialogTest::PressPlay()
{
    m_dialog->OnAutoPlay();
    ServeSteps();
}

void SimDialogTest::ServeSteps()
{
    // The simulated clock passes each wait at once: the steps follow each other at 0 ms.
    constexpr int kMaxSteps = 100000;
    // The cap ends the loop after a fixed number of passes instead of hanging when the steps never
    // stop.
    for (int step = 0; step < kMaxSteps && (m_dialog->TurnUnderway() || m_dialog->Ui().m_timerStep->isActive()); ++step)
        QCoreApplication::processEvents();
}
