#include <gtest/gtest.h>

#include <string>

#include "platform/win32/RegistrySettingsStore.h"
#include "settings/SettingsModel.h"

#include <windows.h>

namespace {

// A key of the test's own beside the program's, removed before and after.
class RegistryStore : public ::testing::Test
{
protected:
    void SetUp() override { Remove(); }
    void TearDown() override { Remove(); }
    void Remove() { ::RegDeleteTreeW(HKEY_CURRENT_USER, kWidePath); }
    HKEY Open()
    {
        HKEY key = nullptr;
        ::RegCreateKeyExW(HKEY_CURRENT_USER, kWidePath, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
        return key;
    }

    static constexpr const wchar_t* kWidePath = L"Software\\Tavrin Pello Test";
    CRegistrySettingsStore m_store{"Software\\Tavrin Pello Test"};
};

TEST_F(RegistryStore, AMissingKeyReadsAsMissingAndAWriteCreatesIt)
{
    SettingValues values{{"stale", "x"}};
    EXPECT_FALSE(m_store.ReadKey(values));
    ProgramSettings settings;
    settings.m_bAlwaysOnTop = 0;
    settings.m_nClickDelay = 1500;
    settings.m_strDictionarySource = "C:\\Users\\Zo\xC3\xAB\\mots \xC3\xA9t\xC3\xA9.dic";
    ASSERT_TRUE(m_store.WriteValues(FormatProgramSettings(settings)));
    ASSERT_TRUE(m_store.ReadKey(values));
    const ProgramSettings back = ReadProgramSettings(values);
    EXPECT_EQ(back.m_bAlwaysOnTop, 0);
    EXPECT_EQ(back.m_nClickDelay, 1500);
    EXPECT_EQ(back.m_strDictionarySource, settings.m_strDictionarySource);
    // REG_SZ texts under the very names the settings use.
    DWORD type = 0;
    wchar_t text[8] = {};
    DWORD bytes = sizeof text;
    ASSERT_EQ(::RegGetValueW(HKEY_CURRENT_USER, kWidePath, L"ClickDelay", RRF_RT_ANY, &type, text, &bytes), ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(std::wstring(text), L"1500");
}

// What another program or an older version left in the key: other values survive every
// write, a value of another type or one too long for its buffer keeps the default.
TEST_F(RegistryStore, ForeignValuesSurviveAndOnlyFittingTextsAreRead)
{
    const HKEY key = Open();
    ASSERT_NE(key, nullptr);
    const DWORD number = 1;
    ::RegSetValueExW(key, L"AlwaysPlayAgain", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
    const std::wstring tooLong = L"30000";  // 5 characters: its zero does not fit in 5 bytes
    ::RegSetValueExW(key, L"ClickDelay", 0, REG_SZ, reinterpret_cast<const BYTE*>(tooLong.c_str()),
                     static_cast<DWORD>((tooLong.size() + 1) * sizeof(wchar_t)));
    const std::wstring noZero = L"0";  // stored without its terminating zero
    ::RegSetValueExW(key, L"alwaysontop", 0, REG_SZ, reinterpret_cast<const BYTE*>(noZero.c_str()),
                     static_cast<DWORD>(noZero.size() * sizeof(wchar_t)));
    const std::wstring foreign = L"keep me";
    ::RegSetValueExW(key, L"Foreign", 0, REG_SZ, reinterpret_cast<const BYTE*>(foreign.c_str()),
                     static_cast<DWORD>((foreign.size() + 1) * sizeof(wchar_t)));
    ::RegCloseKey(key);

    SettingValues values;
    ASSERT_TRUE(m_store.ReadKey(values));
    const ProgramSettings settings = ReadProgramSettings(values);
    EXPECT_EQ(settings.m_bAlwaysPlayAgain, ProgramSettings{}.m_bAlwaysPlayAgain);
    EXPECT_EQ(settings.m_nClickDelay, ProgramSettings{}.m_nClickDelay);
    EXPECT_EQ(settings.m_bAlwaysOnTop, 0);  // names compare without case

    ASSERT_TRUE(m_store.WriteValues({{"ClickDelay", "200"}}));
    ASSERT_TRUE(m_store.ReadKey(values));
    std::string text;
    EXPECT_TRUE(ReadSettingText(values, "Foreign", kPathReadBuffer, text));
    EXPECT_EQ(text, "keep me");
    EXPECT_EQ(ReadProgramSettings(values).m_nClickDelay, 200);
}

// A write that fails part of the way leaves the key as it was.
TEST_F(RegistryStore, AFailedWriteTakesBackWhatItWrote)
{
    ASSERT_TRUE(m_store.WriteValues({{"ClickDelay", "100"}}));
    // A value name longer than the registry allows (16383 characters) fails its write.
    const std::string tooLongName(20000, 'n');
    EXPECT_FALSE(m_store.WriteValues({{"ClickDelay", "900"}, {"WaveSource", "new.wav"}, {tooLongName, "x"}}));
    SettingValues values;
    ASSERT_TRUE(m_store.ReadKey(values));
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0].name, "ClickDelay");
    EXPECT_EQ(values[0].text, "100");
}

}  // namespace
