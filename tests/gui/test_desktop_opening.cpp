// The window up while its desktop opens on a thread of its own: what a dialog of the desktop
// waits for on the status line, the line back once answered, the desktop taken into use or
// the refusal's hint, and a close that does not wait for the user's answer.

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include <QComboBox>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include "common/ProgramFolder.h"
#include "gui/main/GridlarkDlg.h"

namespace {

constexpr const char* kWait = "Waiting for screen sharing: choose the screen in the desktop's dialog";
constexpr const char* kHint = "No game window can be seen: the screen sharing was refused in the desktop's dialog";
constexpr int kEventsMs = 5000;

// An opening that says it waits, then waits until the test answers (or the window closes).
class HeldOpening
{
public:
    enum class Answer
    {
        None,
        Granted,
        Refused,
    };

    DesktopOpener Opener()
    {
        return [this](const DesktopOpenHooks& hooks) {
            hooks.waiting(kWait);
            std::unique_lock<std::mutex> lock(m_mutex);
            // The stop is asked as the portal's wait asks it, a look at a time.
            while (m_answer == Answer::None && !(m_stopped = hooks.stop()))
                m_changed.wait_for(lock, std::chrono::milliseconds(20));
            OpenedDesktop opened;
            if (m_answer != Answer::None)
                hooks.answered();
            if (m_answer == Answer::Granted)
                opened.desktop = std::make_unique<CNoDesktop>();
            else
                opened.hiddenGameHint = kHint;
            return opened;
        };
    }

    void Give(Answer answer)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_answer = answer;
        m_changed.notify_all();
    }

    bool Stopped()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_stopped;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    Answer m_answer = Answer::None;
    bool m_stopped = false;
};

class DesktopOpeningTest : public ::testing::Test
{
protected:
    HeldOpening opening;
    std::shared_ptr<DesktopAccess> access = LateDesktopAccess(opening.Opener());
    std::unique_ptr<CGridlarkDlg> dialog;
    int ranOnOpen = 0;

    void SetUp() override
    {
        ProgramServices services;
        services.desktop = access;
        dialog = std::make_unique<CGridlarkDlg>(DialogPrompts{}, ProgramFolder() + "/dictionary.dat",
                                                std::move(services));
        dialog->WhenDesktopOpen([this] { ++ranOnOpen; });
        dialog->Ui().m_lblStatus->setText(QStringLiteral(" Ready"));
        dialog->show();
        ASSERT_TRUE(QTest::qWaitFor([this] { return Status() != " Ready"; }, kEventsMs)) << "no wait line";
    }

    std::string Status() const { return dialog->Ui().m_lblStatus->text().toStdString(); }
};

TEST_F(DesktopOpeningTest, TheWaitIsOnTheStatusLineUntilAnsweredThenTheDesktopIsUsed)
{
    EXPECT_EQ(Status(), std::string(" ") + kWait);
    EXPECT_FALSE(access->late->IsOpen());
    EXPECT_EQ(ranOnOpen, 0) << "nothing that needs the desktop runs before it is open";
    dialog->RefreshGameList();
    EXPECT_EQ(Status(), std::string(" ") + kWait) << "the game list's refresh leaves the wait line";

    opening.Give(HeldOpening::Answer::Granted);
    ASSERT_TRUE(QTest::qWaitFor([this] { return ranOnOpen > 0; }, kEventsMs));
    EXPECT_EQ(Status(), " Ready");
    EXPECT_TRUE(access->late->IsOpen());
    EXPECT_EQ(ranOnOpen, 1);
    dialog->WhenDesktopOpen([this] { ++ranOnOpen; });
    EXPECT_EQ(ranOnOpen, 2) << "once open, at once";
}

TEST_F(DesktopOpeningTest, ARefusalLeavesTheHintOnTheStatusLine)
{
    opening.Give(HeldOpening::Answer::Refused);
    ASSERT_TRUE(QTest::qWaitFor([this] { return ranOnOpen > 0; }, kEventsMs));
    EXPECT_FALSE(access->late->IsOpen());
    EXPECT_EQ(dialog->Ui().m_cmbGameList->currentText().toStdString(), "NO GAMES FOUND");
    EXPECT_EQ(Status(), kHint);
}

TEST_F(DesktopOpeningTest, AStatusSaidMeanwhileStaysOnceAnswered)
{
    dialog->Ui().m_lblStatus->setText(QStringLiteral(" Scanning..."));
    opening.Give(HeldOpening::Answer::Granted);
    ASSERT_TRUE(QTest::qWaitFor([this] { return ranOnOpen > 0; }, kEventsMs));
    EXPECT_EQ(Status(), " Scanning...");
}

TEST_F(DesktopOpeningTest, AWindowClosedWhileTheDialogWaitsStopsTheOpening)
{
    dialog.reset();
    EXPECT_TRUE(opening.Stopped());
    EXPECT_EQ(ranOnOpen, 0);
    EXPECT_FALSE(access->late->IsOpen());
}

}  // namespace
