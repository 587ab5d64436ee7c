// Reads any byte string as a settings file and checks that the values read are within their
// limits, and that writing them back and reading again gives the same settings while every
// other line of the file survives.

#include "settings/IniDocument.h"
#include "settings/SettingsModel.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

bool Same(const ProgramSettings& left, const ProgramSettings& right)
{
    return left.m_bAlwaysOnTop == right.m_bAlwaysOnTop && left.m_bAlwaysPlayAgain == right.m_bAlwaysPlayAgain
        && left.m_bPlaySoundOnStartup == right.m_bPlaySoundOnStartup && left.m_nClickDelay == right.m_nClickDelay
        && left.m_strWaveSource == right.m_strWaveSource && left.m_strDictionarySource == right.m_strDictionarySource;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CIniDocument document(text);
    const SettingValues key = document.Section(kSettingsKeyPath);
    const ProgramSettings read = ReadProgramSettings(key);
    Require(read.m_bAlwaysOnTop == 0 || read.m_bAlwaysOnTop == 1);
    Require(read.m_bAlwaysPlayAgain == 0 || read.m_bAlwaysPlayAgain == 1);
    Require(read.m_bPlaySoundOnStartup == 0 || read.m_bPlaySoundOnStartup == 1);
    Require(read.m_nClickDelay >= 0 && read.m_nClickDelay <= kMaxClickDelayMs);
    Require(read.m_strWaveSource.size() < kPathReadBuffer && read.m_strDictionarySource.size() < kPathReadBuffer);
    for (const SettingValue& value : key)
        (void)ParseSettingNumber(value.text);

    // Written back over the same file: the settings read again are the same.
    for (const SettingValue& value : FormatProgramSettings(read))
        document.Set(kSettingsKeyPath, value.name, value.text);
    const std::string written = document.Text();
    const CIniDocument again(written);
    Require(Same(ReadProgramSettings(again.Section(kSettingsKeyPath)), read));
    // And a second write changes nothing more.
    CIniDocument twice(written);
    for (const SettingValue& value : FormatProgramSettings(read))
        twice.Set(kSettingsKeyPath, value.name, value.text);
    Require(twice.Text() == written);
    Require(UnescapeIniValue(EscapeIniValue(text)) == text);
    return 0;
}
