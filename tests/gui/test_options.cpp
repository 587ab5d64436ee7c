/*
 * Tests the options dialog on its own and the main dialog's handling of settings. The main dialog
 * is checked for reading stored values at start, writing them on OK, reloading the dictionary only
 * when its path really changes, reporting failed writes and playing the start-up sound.
 * OptionsTest builds DialogPrompts whose file chooser returns fileAnswer and records each filter,
 * and whose message box appends to messages. This lets tests script answers and inspect what was
 * shown. Dialogs made from the same recorder share its store and sound player, so what one dialog
 * writes or plays is seen through the next.
 */
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include "ServiceRecorder.h"
#include "gui/main/GridlarkDlg.h"
#include "common/ProgramFolder.h"
#include "gui/widgets/KorvelButton.h"
#include "settings/IniSettingsStore.h"
#include "gui/dialogs/OptionDlg.h"
#include "gui/widgets/RackEdit.h"
#include "gui/widgets/SortListCtrl.h"
#include "solver/BoardCombinationBag.h"

namespace {

// Exact text expected in messages when the store refuses a write.
const QString kCannotSave = QStringLiteral("Options setting could not be saved in registry file");

// Returns the text of the first entry with that name, or "<missing>". An absent key therefore
// fails a comparison against "" instead of matching it.
std::string Value(const SettingValues& values, const std::string& name)
{
    for (const SettingValue& value : values)
        if (value.name == name)
            return value.text;
    return "<missing>";
}

class OptionsTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    ServiceRecorder recorder;
    QStringList messages;
    QString fileAnswer;
    QStringList fileFilters;
    std::string defaultList = ProgramFolder() + "/dictionary.dat";

    DialogPrompts Prompts()
    {
        DialogPrompts prompts;
        // The chooser's third argument is ignored; each call logs its filter and hands back
        // whatever fileAnswer holds at that moment.
        prompts.askOpenFile = [this](QWidget*, const QString& filter, const QString&) {
            fileFilters.append(filter);
            return fileAnswer;
        };
        prompts.showMessage = [this](QWidget*, const QString& text) { messages.append(text); };
        return prompts;
    }

    std::unique_ptr<CGridlarkDlg> MakeDialog(ProgramServices services)
    {
        // processEvents after show() lets pending start-up events run before the test inspects the
        // dialog.
        auto dialog = std::make_unique<CGridlarkDlg>(Prompts(), defaultList, std::move(services));
        dialog->show();
        QCoreApplication::processEvents();
        return dialog;
    }

    // A copy of the shipped list under another name, so a path change is a real reload.
    std::string CopyOfList(const QString& name)
    {
        const QString path = dir.filePath(name);
        QFile::copy(QString::fromStdString(defaultList), path);
        return path.toStdString();
    }
};

// The member fields set before show() must appear in the controls, and accept() must copy the
// controls back into the fields.
TEST_F(OptionsTest, DialogShowsTheFieldsAndOkReadsTheControls)
{
    RecordingSoundPlayer player;
    COptionDlg options(Prompts(), &player);
    options.m_bAlwaysOnTop = 1;
    options.m_bAlwaysPlayAgain = 0;
    options.m_bPlaySoundOnStartup = 1;
    options.m_nClickDelay = 1500;
    options.m_strWaveSource = "/sounds/start.wav";
    options.m_strDictionarySource = "/words/list.dic";
    options.show();

    EXPECT_TRUE(options.m_chkAlwaysOnTop->isChecked());
    EXPECT_FALSE(options.m_chkAlwaysPlayAgain->isChecked());
    EXPECT_TRUE(options.m_chkPlaySound->isChecked());
    EXPECT_EQ(options.m_edtWaveSource->text(), QStringLiteral("/sounds/start.wav"));
    EXPECT_TRUE(options.m_btnPlayWave->isEnabled());
    EXPECT_EQ(options.m_edtDictionary->text(), QStringLiteral("/words/list.dic"));
    EXPECT_EQ(options.m_sldClickSpeed->value(), 1500);
    EXPECT_EQ(options.m_sldClickSpeed->tickPosition(), QSlider::NoTicks);
    // 1500 ms is shown with one decimal as "Delay 1.5 second".
    EXPECT_EQ(options.m_lblDelay->text(), QStringLiteral("Delay 1.5 second"));

    QTest::mouseClick(options.m_btnPlayWave, Qt::LeftButton);
    EXPECT_EQ(player.played, std::vector<std::string>{"/sounds/start.wav"});
    // Set before the browse click so the chooser returns this path. It is then cleared so the
    // dictionary browse behaves as a cancel and leaves the path as it was.
    fileAnswer = QStringLiteral("/other/ding.wav");
    QTest::mouseClick(options.m_btnBrowseWave, Qt::LeftButton);
    fileAnswer = QString();
    QTest::mouseClick(options.m_btnBrowseDictionary, Qt::LeftButton);  // cancelled: no change
    EXPECT_EQ(fileFilters, (QStringList{QStringLiteral("Sound Files (*.wav)"), QStringLiteral("Dictionary Files (*.dic)")}));

    options.m_chkAlwaysPlayAgain->click();
    // The slider runs opposite to the delay, which equals 3000 minus the slider value: slider 0
    // gives 3000 ms here, and slider 1500 shows 1.5 seconds above.
    options.m_sldClickSpeed->setValue(0);
    EXPECT_EQ(options.m_lblDelay->text(), QStringLiteral("Delay 3.0 second"));
    options.accept();
    EXPECT_EQ(options.result(), QDialog::Accepted);
    EXPECT_EQ(options.m_bAlwaysPlayAgain, 1);
    EXPECT_EQ(options.m_nClickDelay, 3000);
    EXPECT_EQ(options.m_strWaveSource, "/other/ding.wav");
    EXPECT_EQ(options.m_strDictionarySource, "/words/list.dic");
}

TEST_F(OptionsTest, SoundSwitchedOffStoresNoSoundPath)
{
    // No sound player is given because nothing is played in this test.
    COptionDlg options(Prompts(), nullptr);
    options.m_bPlaySoundOnStartup = 1;
    options.m_strWaveSource = "/sounds/start.wav";
    options.show();
    // Unchecking the sound disables the path controls and clears the path, so accept() stores the
    // flag as 0 with an empty path.
    options.m_chkPlaySound->click();
    EXPECT_FALSE(options.m_edtWaveSource->isEnabled());
    EXPECT_FALSE(options.m_btnBrowseWave->isEnabled());
    EXPECT_EQ(options.m_edtWaveSource->text(), QString());
    // Slider 3000 gives 3000 - 3000 = 0 ms.
    options.m_sldClickSpeed->setValue(3000);
    EXPECT_EQ(options.m_lblDelay->text(), QStringLiteral("Delay 0.0 second"));
    options.accept();
    EXPECT_EQ(options.m_bPlaySoundOnStartup, 0);
    EXPECT_EQ(options.m_strWaveSource, "");
    EXPECT_EQ(options.m_nClickDelay, 0);
}

TEST_F(OptionsTest, StartUpReadsTheStoreOverTheDefaults)
{
    // With no stored key, the defaults apply: on top, play again, no delay and the shipped list.
    auto dialog = MakeDialog(recorder.Services());
    EXPECT_EQ(dialog->CurrentSettings().m_bAlwaysOnTop, 1);
    EXPECT_EQ(dialog->CurrentSettings().m_bAlwaysPlayAgain, 1);
    EXPECT_EQ(dialog->CurrentSettings().m_nClickDelay, 0);
    EXPECT_EQ(dialog->Dictionary().m_strFileName, defaultList);
    EXPECT_TRUE(dialog->windowFlags() & Qt::WindowStaysOnTopHint);

    // A present key makes the dialog read these values over the defaults. The dictionary path is a
    // real copy, so it loads without a message.
    recorder.store->m_bKeyExists = true;
    recorder.store->m_values = {{"AlwaysOnTop", "0"}, {"ClickDelay", "12345"}, {"AlwaysPlayAgain", "0"},
                                {"DictionarySource", CopyOfList("mine.dic")}};
    auto second = MakeDialog(recorder.Services());
    EXPECT_EQ(second->CurrentSettings().m_bAlwaysOnTop, 0);
    EXPECT_FALSE(second->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(second->CurrentSettings().m_bAlwaysPlayAgain, 0);
    EXPECT_EQ(second->CurrentSettings().m_nClickDelay, 0) << "too long for its buffer";
    EXPECT_EQ(second->Dictionary().m_strFileName, dir.filePath("mine.dic").toStdString());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(OptionsTest, RankingByScoreAndLeaveIsStoredAndTheListFollowsIt)
{
    auto dialog = MakeDialog(recorder.Services());
    // Ranking by score is the default and keeps the equity column hidden.
    EXPECT_FALSE(dialog->Results().RanksByEquity());
    EXPECT_TRUE(dialog->Ui().m_lstResults->isColumnHidden(CGridlarkDlg::kEquityColumn));
    auto seen = OnNextModal<COptionDlg>([](COptionDlg& options) {
        EXPECT_TRUE(options.m_rdoRankByScore->isChecked());
        options.m_rdoRankByEquity->click();
        options.accept();
    });
    dialog->OnProgramOptions();
    ASSERT_TRUE(*seen);
    SettingValues values;
    ASSERT_TRUE(recorder.store->ReadKey(values));
    EXPECT_EQ(Value(values, "RankMoves"), "1");
    EXPECT_TRUE(dialog->Results().RanksByEquity());
    EXPECT_FALSE(dialog->Ui().m_lstResults->isColumnHidden(CGridlarkDlg::kEquityColumn));

    // The list is ordered by equity, shown beside the score; the top row is what automatic
    // mode plays.
    dialog->Ui().m_edtLetters->setText(QStringLiteral("tearing?"));
    dialog->OnSolve();
    const CSortListCtrl& list = *dialog->Ui().m_lstResults;
    ASSERT_GT(list.ItemCount(), 1);
    bool differs = false;
    for (int item = 0; item < list.ItemCount(); ++item) {
        // ItemKey maps a sorted row back to its index in m_aRecords, so each displayed equity is
        // checked against its own record.
        const CBoardCombination& record = dialog->Results().m_aRecords[static_cast<std::size_t>(list.ItemKey(item))];
        ASSERT_EQ(list.ItemText(item, CGridlarkDlg::kEquityColumn).toInt(), record.Equity());
        if (item > 0) {
            // Equity must not rise from one row to the next.
            ASSERT_GE(list.ItemText(item - 1, CGridlarkDlg::kEquityColumn).toInt(), record.Equity()) << item;
        }
        // At least one record must have an equity that differs from its total; otherwise this
        // check could not tell the two orders apart.
        differs = differs || record.Equity() != record.Total();
    }
    EXPECT_TRUE(differs);

    // Stored, it holds at the next start; back to score, the column goes.
    auto second = MakeDialog(recorder.Services());
    EXPECT_TRUE(second->Results().RanksByEquity());
    OnNextModal<COptionDlg>([](COptionDlg& options) {
        EXPECT_TRUE(options.m_rdoRankByEquity->isChecked());
        options.m_rdoRankByScore->click();
        options.accept();
    });
    second->OnProgramOptions();
    EXPECT_FALSE(second->Results().RanksByEquity());
    EXPECT_TRUE(second->Ui().m_lstResults->isColumnHidden(CGridlarkDlg::kEquityColumn));
}

TEST_F(OptionsTest, CancelWritesAndChangesNothing)
{
    auto dialog = MakeDialog(recorder.Services());
    // Generation is compared before and after; it changes when the dictionary reloads.
    const auto generation = dialog->Dictionary().Generation();
    auto seen = OnNextModal<COptionDlg>([](COptionDlg& options) {
        options.m_chkAlwaysOnTop->click();
        options.m_edtDictionary->setText(QStringLiteral("/elsewhere.dic"));
        options.reject();
    });
    // The menu action leads into the same options flow that OnProgramOptions runs directly.
    dialog->Ui().m_actProgramOptions->trigger();
    EXPECT_TRUE(*seen);
    // A rejected dialog must not write to the store at all.
    EXPECT_EQ(recorder.store->m_nWrites, 0);
    EXPECT_EQ(dialog->CurrentSettings().m_bAlwaysOnTop, 1);
    EXPECT_EQ(dialog->Dictionary().Generation(), generation);
}

TEST_F(OptionsTest, OkWritesAllSixAndReloadsOnlyOnARealPathChange)
{
    auto dialog = MakeDialog(recorder.Services());
    auto generation = dialog->Dictionary().Generation();
    auto seen = OnNextModal<COptionDlg>([](COptionDlg& options) { options.accept(); });
    dialog->OnProgramOptions();
    ASSERT_TRUE(*seen);
    SettingValues values;
    ASSERT_TRUE(recorder.store->ReadKey(values));
    // Seven values are written, one for each name checked below, even with nothing changed.
    EXPECT_EQ(values.size(), 7u);
    EXPECT_EQ(Value(values, "RankMoves"), "0");
    EXPECT_EQ(Value(values, "AlwaysOnTop"), "1");
    EXPECT_EQ(Value(values, "AlwaysPlayAgain"), "1");
    EXPECT_EQ(Value(values, "PlaySoundOnStartup2"), "0");
    EXPECT_EQ(Value(values, "ClickDelay"), "0");
    EXPECT_EQ(Value(values, "WaveSource"), "");
    EXPECT_EQ(Value(values, "DictionarySource"), defaultList);
    EXPECT_EQ(dialog->Dictionary().Generation(), generation) << "no change, no reload";

    // Only the letter case changed: the same list stays loaded.
    const QString upper = QString::fromStdString(defaultList).replace(QStringLiteral("dictionary.dat"),
                                                                      QStringLiteral("DICTIONARY.DAT"));
    OnNextModal<COptionDlg>([upper](COptionDlg& options) {
        options.m_edtDictionary->setText(upper);
        options.accept();
    });
    dialog->OnProgramOptions();
    EXPECT_EQ(dialog->Dictionary().Generation(), generation);
    EXPECT_EQ(dialog->Dictionary().m_strFileName, upper.toStdString());

    const QString other = QString::fromStdString(CopyOfList("other.dic"));
    OnNextModal<COptionDlg>([other](COptionDlg& options) {
        // Slider 1000 gives 3000 - 1000 = 2000 ms, checked both in memory and in the store.
        options.m_sldClickSpeed->setValue(1000);
        options.m_edtDictionary->setText(other);
        options.accept();
    });
    dialog->OnProgramOptions();
    EXPECT_NE(dialog->Dictionary().Generation(), generation);
    EXPECT_EQ(dialog->Dictionary().m_strFileName, other.toStdString());
    EXPECT_EQ(dialog->CurrentSettings().m_nClickDelay, 2000);
    ASSERT_TRUE(recorder.store->ReadKey(values));
    EXPECT_EQ(Value(values, "ClickDelay"), "2000");
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(OptionsTest, AFailedWriteIsReportedAndSkipsTheReloadButKeepsTheValues)
{
    // With writes refused, saving fails and the prompt shows kCannotSave.
    recorder.store->m_bWritable = false;
    auto dialog = MakeDialog(recorder.Services());
    const auto generation = dialog->Dictionary().Generation();
    const QString other = QString::fromStdString(CopyOfList("other.dic"));
    OnNextModal<COptionDlg>([other](COptionDlg& options) {
        options.m_chkAlwaysOnTop->click();
        options.m_edtDictionary->setText(other);
        options.accept();
    });
    dialog->OnProgramOptions();
    EXPECT_EQ(messages, QStringList{kCannotSave});
    EXPECT_EQ(dialog->Dictionary().Generation(), generation);
    // Although the save failed, the new on-top value is kept in memory and applied.
    EXPECT_EQ(dialog->CurrentSettings().m_bAlwaysOnTop, 0);
    // Applied at once, without hiding the window.
    EXPECT_FALSE(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
    ASSERT_NE(dialog->windowHandle(), nullptr);
    // The flag is checked on the native window as well as on the widget's own flags.
    EXPECT_FALSE(dialog->windowHandle()->flags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(OptionsTest, OptionsSurviveARestartThroughTheSettingsFile)
{
    // The config folder does not exist in the fresh temporary dir, so saving must succeed without
    // it being there beforehand.
    const std::string file = dir.filePath(QStringLiteral("config/settings.ini")).toStdString();
    const QString wave = dir.filePath(QStringLiteral("start.wav"));
    {
        ProgramServices services = recorder.Services();
        services.settings = std::make_shared<CIniSettingsStore>(file);
        auto dialog = MakeDialog(services);
        OnNextModal<COptionDlg>([wave](COptionDlg& options) {
            options.m_chkAlwaysOnTop->click();
            options.m_chkPlaySound->click();
            options.m_edtWaveSource->setText(wave);
            // Slider 2500 gives 3000 - 2500 = 500 ms, which the restarted dialog must read back.
            options.m_sldClickSpeed->setValue(2500);
            options.accept();
        });
        dialog->OnProgramOptions();
        ASSERT_TRUE(messages.isEmpty());
    }
    ProgramServices services = recorder.Services();
    services.settings = std::make_shared<CIniSettingsStore>(file);
    auto restarted = MakeDialog(services);
    EXPECT_EQ(restarted->CurrentSettings().m_bAlwaysOnTop, 0);
    EXPECT_EQ(restarted->CurrentSettings().m_bPlaySoundOnStartup, 1);
    EXPECT_EQ(restarted->CurrentSettings().m_strWaveSource, wave.toStdString());
    EXPECT_EQ(restarted->CurrentSettings().m_nClickDelay, 500);
    // The chosen sound cannot be read: the shipped one plays.
    EXPECT_EQ(recorder.sound->played.back(), ProgramFolder() + "/Brindle.wav");
    EXPECT_TRUE(QFile::exists(QString::fromStdString(ProgramFolder() + "/Brindle.wav")));
}

TEST_F(OptionsTest, StartUpSoundPlaysTheChosenFileWhenReadable)
{
    const QString wave = dir.filePath(QStringLiteral("start.wav"));
    // A copy of the shipped sound makes the chosen path readable, so the chosen path itself should
    // be played.
    ASSERT_TRUE(QFile::copy(QString::fromStdString(ProgramFolder() + "/Brindle.wav"), wave));
    recorder.store->m_bKeyExists = true;
    recorder.store->m_values = {{"PlaySoundOnStartup2", "1"}, {"WaveSource", wave.toStdString()}};
    auto dialog = MakeDialog(recorder.Services());
    EXPECT_EQ(recorder.sound->played, std::vector<std::string>{wave.toStdString()});

    recorder.store->m_values = {{"PlaySoundOnStartup2", "0"}, {"WaveSource", wave.toStdString()}};
    auto quiet = MakeDialog(recorder.Services());
    // The count stays at 1 because the player is shared and the quiet dialog plays nothing.
    EXPECT_EQ(recorder.sound->played.size(), 1u);
}

}  // namespace
