/*
 * Checks that the main dialog's menu commands open the expected web addresses. A ServiceRecorder
 * collects every address the dialog asks to open in recorder.urls, so each test can compare that
 * list, in order, with addresses built from the shared constants. The fixture builds a
 * CGridlarkDlg on the shipped dictionary with the recorder's services. It shows the dialog and
 * processes pending events before any action is triggered.
 */
#include <QFile>
#include <QMouseEvent>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include "ServiceRecorder.h"
#include "gui/dialogs/AboutDlg.h"
#include "gui/main/GridlarkDlg.h"
#include "gui/widgets/RackEdit.h"
#include "gui/services/WebAddresses.h"
#include "common/ProgramFolder.h"
#include "gui/widgets/SortListCtrl.h"

namespace {

// Prefix of every definition address; the encoded word is appended straight after "?q=".
const QString kDefinitionSearch = QString::fromLatin1(kDefinitionSite) + QStringLiteral("/search?q=");

class MenuCommandsTest : public ::testing::Test
{
protected:
    ServiceRecorder recorder;
    std::unique_ptr<CGridlarkDlg> dialog;

    void SetUp() override
    {
        dialog = std::make_unique<CGridlarkDlg>(DialogPrompts{}, ProgramFolder() + "/dictionary.dat",
                                                recorder.Services());
        dialog->show();
        QCoreApplication::processEvents();
    }
};

TEST(WebAddresses, DefinitionTakesTheWordAloneAndEncodesIt)
{
    struct Case { const char* listed; const char* query; };
    // The word before " (" is kept and lowercased ("quEen (E)" gives "queen"), and reserved
    // characters are percent-encoded ("a&b=c#d" gives "a%26b%3Dc%23d"). An empty word, whether
    // from "" or " (X)", gives no address at all.
    for (const Case& c : {Case{"queen", "queen"}, Case{"quEen (E)", "queen"}, Case{"AB (AB)", "ab"},
                          Case{"a&b=c#d", "a%26b%3Dc%23d"}, Case{"", ""}, Case{" (X)", ""}}) {
        // An empty query means the expected result is an empty QString, not the bare search
        // prefix.
        const QString expected = *c.query ? kDefinitionSearch + QString::fromLatin1(c.query) : QString();
        EXPECT_EQ(DefinitionAddress(QString::fromLatin1(c.listed)), expected) << c.listed;
    }
    // Confirms that the encoded query stays out of the URL path.
    EXPECT_EQ(QUrl(DefinitionAddress(QStringLiteral("queen"))).path(), QStringLiteral("/search"));
}

TEST_F(MenuCommandsTest, RoomsOpenTheGameSitesTables)
{
    // The expected list is order-sensitive, so m_actRooms must hold the rooms in tab order from
    // social to master.
    for (QAction* room : dialog->Ui().m_actRooms)
        room->trigger();
    const QString site = QString::fromLatin1(kGameSite);
    EXPECT_EQ(recorder.urls, (QStringList{site + "/games/qwerty?tab=social", site + "/games/qwerty?tab=beginner",
                                          site + "/games/qwerty?tab=intermediate", site + "/games/qwerty?tab=advanced",
                                          site + "/games/qwerty?tab=expert", site + "/games/qwerty?tab=master"}));
    EXPECT_EQ(dialog->Ui().m_actRooms[2]->text(), QStringLiteral("Intermediate"));
}

TEST_F(MenuCommandsTest, DefinitionOfTheSelectedRow)
{
    dialog->Ui().m_actDefinition->trigger();
    // With no selected row, the command must open nothing.
    EXPECT_TRUE(recorder.urls.isEmpty()) << "no row selected";

    ASSERT_TRUE(dialog->OpenBoardFile(QStringLiteral(TP_SAMPLES_DIR "/sample.qwr")));
    dialog->Ui().m_edtLetters->setText(QStringLiteral("tearing?"));
    dialog->OnSolve();
    CSortListCtrl& list = *dialog->Ui().m_lstResults;
    ASSERT_GT(list.ItemCount(), 0);
    int withBlank = -1;
    // Takes the first result whose column 1 text holds '(', so the address must drop the
    // parenthesised part.
    for (int item = 0; item < list.ItemCount() && withBlank < 0; ++item)
        if (list.ItemText(item, 1).contains(QLatin1Char('(')))
            withBlank = item;
    ASSERT_GE(withBlank, 0);
    list.SelectItem(withBlank);
    dialog->Ui().m_actDefinition->trigger();
    ASSERT_EQ(recorder.urls.size(), 1);
    const QString listed = list.ItemText(withBlank, 1);
    // Text before the first space, lowercased, is the same rule DefinitionAddress was tested
    // against above.
    const QString word = listed.left(listed.indexOf(QLatin1Char(' '))).toLower();
    EXPECT_EQ(recorder.urls[0], kDefinitionSearch + word);
}

TEST_F(MenuCommandsTest, HelpCommandsOpenTheirPages)
{
    dialog->Ui().m_actWebsite->trigger();
    dialog->Ui().m_actInstructions->trigger();
    dialog->Ui().m_actRequestFeature->trigger();
    dialog->Ui().m_actBugReport->trigger();
    ASSERT_EQ(recorder.urls.size(), 4);
    EXPECT_EQ(recorder.urls[0], MakerAddress(kForumPath));
    const QUrl help(recorder.urls[1]);
    // The instructions open a local file, which must exist on disk.
    EXPECT_TRUE(help.isLocalFile());
    EXPECT_TRUE(QFile::exists(help.toLocalFile())) << help.toLocalFile().toStdString();
    EXPECT_EQ(recorder.urls[2], MakerAddress(kFeatureRequestPath));
    EXPECT_EQ(recorder.urls[3], MakerAddress(kBugReportPath) + QStringLiteral("?origin=hlpmenu"));
}

TEST_F(MenuCommandsTest, AboutBoxLinksOpenTheirPagesAndNothingElseDoes)
{
    // The callback runs on the next modal CAboutDlg; seen is read after the trigger returns to
    // confirm it ran.
    auto seen = OnNextModal<CAboutDlg>([](CAboutDlg& about) {
        QTest::mouseClick(about.m_lnkWebsite, Qt::LeftButton);
        QTest::mouseClick(about.m_lnkContact, Qt::LeftButton);
        // A click on the dialog body away from the links must add nothing, so only two addresses
        // are expected.
        QTest::mouseClick(&about, Qt::LeftButton, {}, QPoint(2, 2));
        // Accepting closes the modal box, which lets trigger() return.
        about.accept();
    });
    dialog->Ui().m_actAbout->trigger();
    ASSERT_TRUE(*seen);
    EXPECT_EQ(recorder.urls, (QStringList{MakerAddress(""), MakerAddress(kContactPath)}));
    EXPECT_EQ(dialog->Ui().m_actAbout->text(), QStringLiteral("&About Tavrin Pello..."));
}

}  // namespace
