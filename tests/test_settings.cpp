/*
 * Tests settings handling: reading, clamping and formatting the program's values, editing an INI
 * text, and the file-backed and in-memory stores that persist those values. Tests that touch disk
 * use SettingsFileTest, which gives each test its own temporary folder and deletes it before and
 * after the test. The file stores go from a missing file to a written one and back through a
 * second store. Failing writes are checked to leave the file's bytes untouched. The last test maps
 * the desktop's config variables and home folder to the settings path.
 */
#include "settings/IniDocument.h"
#include "settings/IniSettingsStore.h"
#include "settings/MemorySettingsStore.h"
#include "settings/SettingsFileLocation.h"
#include "settings/SettingsModel.h"
#include "tests/OrdinaryUser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;

// Binary mode keeps CR and LF bytes as stored, so comparisons of file text see exactly what the
// store wrote.
std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteText(const fs::path& path, const std::string& text)
{
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the caller reads it back.
    std::ofstream(path, std::ios::binary) << text;
}

class SettingsFileTest : public ::testing::Test
{
protected:
    fs::path folder;
    fs::path file;

    void SetUp() override
    {
        // The process id and the test name keep the folder apart for each run and each test.
        // remove_all then clears anything an earlier run with the same id left behind.
        folder = fs::temp_directory_path()
               / ("tp-settings-" + std::to_string(::getpid()) + "-"
                  + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        // Neither the folder nor its "config" subfolder is created here, so a write must create
        // the folders itself.
        file = folder / "config" / "settings.ini";
    }
    void TearDown() override
    {
        std::error_code error;
        // Owner rights are added back first, because a test may leave the config folder read-only
        // and remove_all could then fail. The error_code overloads keep teardown from throwing
        // when the paths never existed.
        fs::permissions(file.parent_path(), fs::perms::owner_all, fs::perm_options::add, error);
        fs::remove_all(folder, error);
    }
};

TEST(SettingsModel, MissingKeyOrValuesGiveTheDefaults)
{
    // An empty value list yields every default: both "always" flags 1, startup sound 0, no delay
    // and empty paths.
    const ProgramSettings settings = ReadProgramSettings({});
    EXPECT_EQ(settings.m_bAlwaysOnTop, 1);
    EXPECT_EQ(settings.m_bAlwaysPlayAgain, 1);
    EXPECT_EQ(settings.m_bPlaySoundOnStartup, 0);
    EXPECT_EQ(settings.m_nClickDelay, 0);
    EXPECT_EQ(settings.m_strWaveSource, "");
    EXPECT_EQ(settings.m_strDictionarySource, "");
}

// Each value has a fixed read buffer. One character fits a flag, four digits fit the delay, and
// 260 characters fit a path. A value that just fits is read. One character more leaves only that
// field at its default.
TEST(SettingsModel, EachValueTooLongForItsBufferKeepsItsDefault)
{
    const std::string path260(260, 'p');
    struct Case { const char* name; std::string text; bool kept; };
    const Case cases[] = {
        {"AlwaysOnTop", "0", true},        {"AlwaysOnTop", "00", false},
        {"AlwaysPlayAgain", "0", true},    {"AlwaysPlayAgain", "10", false},
        {"PlaySoundOnStartup2", "1", true}, {"PlaySoundOnStartup2", "11", false},
        {"ClickDelay", "1500", true},      {"ClickDelay", "12345", false},
        {"WaveSource", path260, true},      {"WaveSource", path260 + "x", false},
        {"DictionarySource", path260, true}, {"DictionarySource", path260 + "x", false},
    };
    const ProgramSettings defaults;
    for (const Case& c : cases) {
        const ProgramSettings read = ReadProgramSettings({{c.name, c.text}});
        const SettingValues formatted = FormatProgramSettings(read);
        const SettingValues standard = FormatProgramSettings(defaults);
        // Both lists are compared index by index, which assumes FormatProgramSettings always emits
        // the fields in the same order. Every field other than the case's own must equal the
        // default text.
        for (std::size_t i = 0; i < formatted.size(); ++i) {
            const bool isCase = formatted[i].name == c.name;
            const std::string expected = isCase && c.kept ? c.text : standard[i].text;
            EXPECT_EQ(formatted[i].text, expected) << c.name << "=" << c.text.size() << " chars";
        }
    }
}

TEST(SettingsModel, NumbersReadTheirLeadingDigits)
{
    struct Case { const char* text; int value; };
    // Parsing skips leading spaces, takes an optional sign and the leading digits, stops at the
    // first other character, and saturates at the int limits. Text starting with a non-digit, or
    // empty text, gives 0.
    for (const Case& c : {Case{"1500", 1500}, Case{"15x", 15}, Case{"x15", 0}, Case{"", 0}, Case{" 7", 7},
                          Case{"-40", -40}, Case{"99999999999999999999", 2147483647},
                          Case{"-99999999999999999999", -2147483647 - 1}})
        EXPECT_EQ(ParseSettingNumber(c.text), c.value) << c.text;
    // Out-of-range delays and flags are brought into what the options can show.
    EXPECT_EQ(ReadProgramSettings({{"ClickDelay", "9999"}}).m_nClickDelay, 3000);
    // A negative delay is raised to 0, just as 9999 is lowered to 3000.
    EXPECT_EQ(ReadProgramSettings({{"ClickDelay", "-5"}}).m_nClickDelay, 0);
    // Any non-zero flag reads as 1, so 7 becomes 1.
    EXPECT_EQ(ReadProgramSettings({{"AlwaysOnTop", "7"}}).m_bAlwaysOnTop, 1);
    // Key names match without regard to case.
    EXPECT_EQ(ReadProgramSettings({{"alwaysontop", "0"}}).m_bAlwaysOnTop, 0);
}

TEST(SettingsModel, TrackbarPositionsAndTheirLabels)
{
    // A trackbar position p stands for a delay of 3000 - p milliseconds, and the label shows that
    // delay in seconds. For example, position 1750 gives 1250 ms, shown as "1.2".
    EXPECT_EQ(DelayLabelText(0), "Delay 3.0 second");
    EXPECT_EQ(ClickDelayOfPosition(0), 3000);
    EXPECT_EQ(DelayLabelText(3000), "Delay 0.0 second");
    EXPECT_EQ(ClickDelayOfPosition(3000), 0);
    EXPECT_EQ(DelayLabelText(1750), "Delay 1.2 second");
    EXPECT_EQ(PositionOfClickDelay(1500), 1500);
    EXPECT_EQ(PositionOfClickDelay(250), 2750);
}

TEST(IniDocument, SetKeepsForeignLinesAndReplacesInPlace)
{
    CIniDocument document("; mine\n[Other]\nAlwaysOnTop=0\n\n[software\\tavrin pello]\nClickDelay=5\n"
                          "junk line\n\n[Last]\nx=1");
    // The section is found without regard to case. An existing key is replaced on its own line. A
    // new key goes after the section's last line (here "junk line"), before the blank line.
    // Backslash and newline in a value are written as escapes, and the unterminated last line
    // gains a newline.
    document.Set(kSettingsKeyPath, "ClickDelay", "100");
    document.Set(kSettingsKeyPath, "WaveSource", "a\\b\nc");
    EXPECT_EQ(document.Text(), "; mine\n[Other]\nAlwaysOnTop=0\n\n[software\\tavrin pello]\nClickDelay=100\n"
                               "junk line\nWaveSource=a\\\\b\\nc\n\n[Last]\nx=1\n");
    // Reading the text back undoes the escapes, and a line without '=' is not a value, so exactly
    // two values remain.
    const SettingValues values = CIniDocument(document.Text()).Section(kSettingsKeyPath);
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[1].text, "a\\b\nc");
    // Only a whole section name matches, not a prefix of it.
    EXPECT_FALSE(document.HasSection("Software"));
}

TEST_F(SettingsFileTest, RoundTripThroughTheFile)
{
    CIniSettingsStore store(file.string());
    SettingValues values;
    // Before any write there is no file, so ReadKey fails.
    EXPECT_FALSE(store.ReadKey(values)) << "no file yet: the key is missing";

    ProgramSettings settings;
    settings.m_bAlwaysOnTop = 0;
    settings.m_bPlaySoundOnStartup = 1;
    settings.m_nClickDelay = 2750;
    settings.m_strWaveSource = "/home/me/My Sounds/ding=1.wav";
    settings.m_strDictionarySource = "C:\\words\\list.dic";
    ASSERT_TRUE(store.WriteValues(FormatProgramSettings(settings)));
    // The store writes the section header in its own spelling, followed first by AlwaysOnTop.
    EXPECT_NE(ReadText(file).find("[Software\\Tavrin Pello]\nAlwaysOnTop=0\n"), std::string::npos);

    // A fresh store reads what is on disk, so the round trip does not depend on state held by the
    // first store.
    CIniSettingsStore again(file.string());
    ASSERT_TRUE(again.ReadKey(values));
    const ProgramSettings read = ReadProgramSettings(values);
    EXPECT_EQ(FormatProgramSettings(read)[0].text, "0");
    EXPECT_EQ(read.m_bPlaySoundOnStartup, 1);
    EXPECT_EQ(read.m_nClickDelay, 2750);
    // Spaces, '=' and backslashes in paths survive the write and the read.
    EXPECT_EQ(read.m_strWaveSource, settings.m_strWaveSource);
    EXPECT_EQ(read.m_strDictionarySource, settings.m_strDictionarySource);
}

TEST_F(SettingsFileTest, ABrokenFileKeepsItsOtherValuesThroughAWrite)
{
    fs::create_directories(file.parent_path());
    // The explicit length keeps all eleven leading bytes as given. After them come an unknown key,
    // a line with no key and an unclosed section header.
    const std::string broken = std::string("\x01\xff\0garbage", 11) + "\n[Software\\Tavrin Pello]\nAlwaysOnTop=0\n"
                             + "TickerSource=http://127.0.0.1/t.txt\n=novalue\n[x";
    WriteText(file, broken);
    CIniSettingsStore store(file.string());
    // Writing one value merges it into what the file already holds instead of replacing the
    // section.
    ASSERT_TRUE(store.WriteValues({{"DictionarySource", "/tmp/new.dic"}}));

    SettingValues values;
    ASSERT_TRUE(store.ReadKey(values));
    std::string text;
    // ReadSettingText reads any key by name, here one the model does not know, with the path-sized
    // buffer.
    EXPECT_TRUE(ReadSettingText(values, "TickerSource", kPathReadBuffer, text));
    EXPECT_EQ(text, "http://127.0.0.1/t.txt");
    EXPECT_EQ(ReadProgramSettings(values).m_bAlwaysOnTop, 0);
    EXPECT_EQ(ReadProgramSettings(values).m_strDictionarySource, "/tmp/new.dic");
    // The bytes before the section come back unchanged.
    EXPECT_EQ(ReadText(file).substr(0, 11), broken.substr(0, 11));
}

TEST_F(SettingsFileTest, AnUnwritableOrUnreadableFileIsLeftAsItWas)
{
    fs::create_directories(file.parent_path());
    WriteText(file, "[Software\\Tavrin Pello]\nClickDelay=100\n");
    ordinary_user::Run(folder, [&] {
        // With the folder read-only the store cannot write its file. Later, with the file itself
        // unreadable, the write fails too. Rights are restored before the check so the file can be
        // read.
        fs::permissions(file.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
        CIniSettingsStore store(file.string());
        EXPECT_FALSE(store.WriteValues({{"ClickDelay", "200"}}));
        fs::permissions(file.parent_path(), fs::perms::owner_all);
        fs::permissions(file, fs::perms::none);
        EXPECT_FALSE(store.WriteValues({{"ClickDelay", "300"}}));
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(ReadText(file), "[Software\\Tavrin Pello]\nClickDelay=100\n");
    });
}

TEST_F(SettingsFileTest, AFolderInThePathOfTheFileFailsTheWrite)
{
    // Works as root too: a plain file where the folder should be.
    fs::create_directories(folder);
    WriteText(folder / "config", "not a folder");
    // "config" is a plain file, so the folders for the settings file cannot be made, and the write
    // must fail without touching it.
    CIniSettingsStore store(file.string());
    EXPECT_FALSE(store.WriteValues({{"ClickDelay", "200"}}));
    EXPECT_EQ(ReadText(folder / "config"), "not a folder");
}

TEST(MemorySettingsStore, MergesLikeTheFile)
{
    CMemorySettingsStore store;
    SettingValues values;
    EXPECT_FALSE(store.ReadKey(values));
    ASSERT_TRUE(store.WriteValues({{"A", "1"}, {"B", "2"}}));
    // Keys merge without regard to case: "b" replaces the value of "B" in its place, so the count
    // stays at two.
    ASSERT_TRUE(store.WriteValues({{"b", "3"}}));
    ASSERT_TRUE(store.ReadKey(values));
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[1].text, "3");
    store.m_bWritable = false;
    EXPECT_FALSE(store.WriteValues({{"A", "9"}}));
    // Only successful writes are counted, so the refused write leaves the count at 2.
    EXPECT_EQ(store.m_nWrites, 2);
}

}  // namespace

namespace {

TEST(SettingsFileLocation, TheCommandLineToolsFindTheWindowsFile)
{
    struct Case { const char* configHome; const char* home; std::string expected; };
    const Case cases[] = {
        {"/cfg", "/home/u", "/cfg/Tavrin Pello/settings.ini"},
        {nullptr, "/home/u", "/home/u/.config/Tavrin Pello/settings.ini"},
        // A relative XDG_CONFIG_HOME is ignored, as the desktop's own rule says.
        {"cfg", "/home/u", "/home/u/.config/Tavrin Pello/settings.ini"},
        {"", "/home/u", "/home/u/.config/Tavrin Pello/settings.ini"},
        {nullptr, nullptr, ""},
        {"", "", ""},
    };
    // An absolute XDG_CONFIG_HOME is used directly. An unset, empty or relative one falls back to
    // .config under the home folder. With no usable home either, the result is empty.
    for (const Case& c : cases)
        EXPECT_EQ(UserSettingsFile(c.configHome, c.home), c.expected) << (c.configHome ? c.configHome : "(unset)");
}

}  // namespace
