/*
 * Turns the key's name/text pairs into ProgramSettings and back, and maps the options trackbar to
 * click delays. ReadProgramSettings looks up each value through ReadSettingText, which acts like a
 * fixed read buffer, so an overlong text leaves the default. ParseSettingNumber then reduces flags
 * to 0 or 1 and gives the delay, which is clamped. FormatProgramSettings writes the same names
 * back in a fixed order.
 */
#include "settings/SettingsModel.h"

#include <algorithm>
#include <climits>
#include <cstdio>

namespace {

bool SameNameNoCase(std::string_view left, std::string_view right)
{
    if (left.size() != right.size())
        return false;
    for (std::size_t i = 0; i < left.size(); ++i) {
        // Only ASCII letters fold; every other byte, UTF-8 included, must match exactly.
        const auto lower = [](char ch) { return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch; };
        if (lower(left[i]) != lower(right[i]))
            return false;
    }
    return true;
}

void ReadFlag(const SettingValues& key, std::string_view name, int& flag)
{
    std::string text;
    // With a buffer of 2 only a one-character text fits: "x" or "0" turns the flag off, any digit
    // 1-9 turns it on.
    if (ReadSettingText(key, name, kFlagReadBuffer, text))
        flag = ParseSettingNumber(text) != 0 ? 1 : 0;
}

}  // namespace

bool ReadSettingText(const SettingValues& key, std::string_view name, std::size_t bufferSize, std::string& text)
{
    // The first value with a matching name decides; a later duplicate is never seen, even when the
    // first is too long.
    for (const SettingValue& value : key) {
        if (!SameNameNoCase(value.name, name))
            continue;
        // The terminating zero needs its byte too.
        if (value.text.size() + 1 > bufferSize)
            return false;
        text = value.text;
        return true;
    }
    return false;
}

int ParseSettingNumber(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
        negative = text[at] == '-';
        ++at;
    }
    long long value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
        value = std::min<long long>(value * 10 + (text[at] - '0'), static_cast<long long>(INT_MAX) + 1);
    if (negative)
        return static_cast<int>(std::max<long long>(-value, INT_MIN));
    return static_cast<int>(std::min<long long>(value, INT_MAX));
}

ProgramSettings ReadProgramSettings(const SettingValues& key)
{
    ProgramSettings settings;
    ReadSettingText(key, kWaveSourceName, kPathReadBuffer, settings.m_strWaveSource);
    ReadSettingText(key, kDictionarySourceName, kPathReadBuffer, settings.m_strDictionarySource);
    ReadFlag(key, kAlwaysOnTopName, settings.m_bAlwaysOnTop);
    ReadFlag(key, kAlwaysPlayAgainName, settings.m_bAlwaysPlayAgain);
    ReadFlag(key, kPlaySoundOnStartupName, settings.m_bPlaySoundOnStartup);
    ReadFlag(key, kRankMovesName, settings.m_bRankByEquity);
    std::string delay;
    // The buffer of 5 takes at most four characters: "3000" fits, while "10000" keeps the default
    // 0 instead of clamping to 3000.
    if (ReadSettingText(key, kClickDelayName, kClickDelayReadBuffer, delay))
        settings.m_nClickDelay = std::clamp(ParseSettingNumber(delay), 0, kMaxClickDelayMs);
    return settings;
}

SettingValues FormatProgramSettings(const ProgramSettings& settings)
{
    // Any nonzero value is written as "1".
    const auto flag = [](int value) { return std::string(value ? "1" : "0"); };
    return {
        {std::string(kAlwaysOnTopName), flag(settings.m_bAlwaysOnTop)},
        {std::string(kAlwaysPlayAgainName), flag(settings.m_bAlwaysPlayAgain)},
        {std::string(kPlaySoundOnStartupName), flag(settings.m_bPlaySoundOnStartup)},
        {std::string(kClickDelayName), std::to_string(settings.m_nClickDelay)},
        {std::string(kWaveSourceName), settings.m_strWaveSource},
        {std::string(kDictionarySourceName), settings.m_strDictionarySource},
        {std::string(kRankMovesName), flag(settings.m_bRankByEquity)},
    };
}

int ClickDelayOfPosition(int trackbarPosition)
{
    // Position 0 gives 3000 ms and position 3000 gives 0; positions outside the range clamp first,
    // so -5 also gives 3000.
    return kMaxClickDelayMs - std::clamp(trackbarPosition, 0, kMaxClickDelayMs);
}

int PositionOfClickDelay(int clickDelayMs)
{
    // The same mirror, its own inverse within 0..3000: 500 ms maps to position 2500, and position
    // 2500 gives 500 ms.
    return kMaxClickDelayMs - std::clamp(clickDelayMs, 0, kMaxClickDelayMs);
}

std::string DelayLabelText(int trackbarPosition)
{
    char text[32];
    // Position 500 gives 2500 ms, printed as "Delay 2.5 second"; 32 bytes hold every clamped
    // value.
    std::snprintf(text, sizeof text, "Delay %3.1f second", ClickDelayOfPosition(trackbarPosition) / 1000.0);
    return text;
}
