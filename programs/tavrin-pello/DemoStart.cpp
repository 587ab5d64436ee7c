/*
 * Reads the environment at two points of start-up. ApplyStartHooks fills ProgramServices before
 * the dialog exists: a trace function that appends lines to a log file, and a submit wait kept
 * within bounds. TraceStart and RunDemoStart then act on the running dialog. The first writes one
 * JSON object through that trace, and the second opens a board, fills and solves a rack, moves the
 * window and arms automatic mode.
 */
#include "programs/tavrin-pello/DemoStart.h"

#include <cstdio>
#include <memory>

#include <QByteArray>

#include "gui/main/GridlarkDlg.h"
#include "gui/widgets/RackEdit.h"
#include "gui/services/SupportModule.h"
#include "common/JsonWriter.h"
#include "gui/widgets/BlinkButton.h"

namespace {

constexpr int kMaxSubmitWaitMs = 60000;

}  // namespace

void ApplyStartHooks(ProgramServices& services)
{
    const QByteArray log = qgetenv("TAVRIN_TEST_LOG");
    if (!log.isEmpty()) {
        // The trace lambda copies this shared_ptr, so the file stays open while any copy of
        // services.trace lives. The deleter checks for null because it also runs when fopen fails.
        std::shared_ptr<FILE> file(std::fopen(log.constData(), "a"), [](FILE* f) {
            if (f)
                std::fclose(f);
        });
        if (file)
            services.trace = [file](const std::string& line) {
                std::fprintf(file.get(), "%s\n", line.c_str());
                // Each line is flushed at once, so the log holds everything written so far even if
                // the process is killed.
                std::fflush(file.get());
            };
    }
    bool ok = false;
    const int waitMs = qEnvironmentVariableIntValue("TAVRIN_TEST_SUBMIT_WAIT_MS", &ok);
    // Text that is not a number, or a value outside 0 to 60000, keeps the wait services already
    // had; 90000, for example, is ignored.
    if (ok && waitMs >= 0 && waitMs <= kMaxSubmitWaitMs)
        services.submitWaitMs = waitMs;
}

void TraceStart(const CGridlarkDlg& dialog, const std::function<void(const std::string& line)>& trace)
{
    // Without a log there is nothing to build.
    if (!trace)
        return;
    JsonWriter json;
    // Builds the nesting {"start": {"dictionary", "words", "help"}} and hands the finished text to
    // trace in a single call.
    json.BeginObject().Key("start").BeginObject();
    json.Key("dictionary").String(dialog.Dictionary().m_strFileName);
    json.Key("words").Number(dialog.Dictionary().m_nWordCount);
    json.Key("help").String(dialog.Support().HelpFileAddress().toStdString());
    json.EndObject().EndObject();
    trace(json.Text());
}

void RunDemoStart(CGridlarkDlg& dialog)
{
    const QByteArray board = qgetenv("TAVRIN_DEMO_BOARD");
    const QByteArray rack = qgetenv("TAVRIN_DEMO_RACK");
    // The board is opened before the rack is solved, so the solve runs against it.
    if (!board.isEmpty())
        dialog.OpenBoardFile(QString::fromLocal8Bit(board));
    if (!rack.isEmpty()) {
        dialog.Ui().m_edtLetters->setText(QString::fromLocal8Bit(rack));
        dialog.OnSolve();
    }
    // "x,y": the window's place on the desktop, for tests that need it over the table.
    const QList<QByteArray> position = qgetenv("TAVRIN_TEST_POSITION").split(',');
    bool okX = false, okY = false;
    if (position.size() == 2) {
        // "100,200" moves the window to 100,200, while "100" or "a,200" leaves it where it is.
        const int x = position[0].toInt(&okX), y = position[1].toInt(&okY);
        if (okX && okY)
            dialog.move(x, y);
    }
    // Once there is a desktop to find the game on.
    if (qgetenv("TAVRIN_TEST_AUTOMODE") == "1")
        dialog.WhenDesktopOpen([&dialog] {
            // The check is made inside the callback, so the toggle only ever switches automatic
            // mode on.
            if (!dialog.IsAutoMode())
                dialog.Ui().m_btnAutoPlayToggle->Toggle();
        });
}
