#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The program settings (the six, and the ranking): their value names, stored texts, defaults
// and read limits.

// Every value lives under this key (on Linux, the name of its INI section).
inline constexpr std::string_view kSettingsKeyPath = "Software\\Tavrin Pello";

inline constexpr std::string_view kAlwaysOnTopName = "AlwaysOnTop";
inline constexpr std::string_view kAlwaysPlayAgainName = "AlwaysPlayAgain";
inline constexpr std::string_view kPlaySoundOnStartupName = "PlaySoundOnStartup2";
inline constexpr std::string_view kClickDelayName = "ClickDelay";
inline constexpr std::string_view kWaveSourceName = "WaveSource";
inline constexpr std::string_view kDictionarySourceName = "DictionarySource";
// The ranking: "1" ranks moves by score and leave, "0" by score alone.
inline constexpr std::string_view kRankMovesName = "RankMoves";
// Not one of the six: an address for the news file that replaces the built-in one.
inline constexpr std::string_view kTickerSourceName = "TickerSource";
// Not one of the six: what the desktop's screen sharing gave back to skip its dialog at the
// next start (GNOME and KDE on Wayland); read through kPathReadBuffer.
inline constexpr std::string_view kScreenShareTokenName = "ScreenShareRestoreToken";

// Bytes offered when a value is read, its terminating zero included: a stored text of this
// length or longer does not fit and the setting keeps its default.
inline constexpr std::size_t kFlagReadBuffer = 2;
inline constexpr std::size_t kClickDelayReadBuffer = 5;
inline constexpr std::size_t kPathReadBuffer = 261;

inline constexpr int kMaxClickDelayMs = 3000;

struct SettingValue
{
    std::string name;
    std::string text;
};
using SettingValues = std::vector<SettingValue>;

struct ProgramSettings
{
    int m_bAlwaysOnTop = 1;
    int m_bAlwaysPlayAgain = 1;
    int m_bPlaySoundOnStartup = 0;
    int m_nClickDelay = 0;
    std::string m_strWaveSource;
    std::string m_strDictionarySource;
    int m_bRankByEquity = 0;
};

// The text of a value as read through a buffer of bufferSize bytes; false when the value is
// missing or does not fit. Value names compare without regard to case.
bool ReadSettingText(const SettingValues& key, std::string_view name, std::size_t bufferSize, std::string& text);

// Leading decimal digits after optional blanks and a sign; 0 without digits. Saturates instead
// of overflowing.
int ParseSettingNumber(std::string_view text);

// The key's values over the defaults; each value missing or too long keeps its default. Flags
// read as 0 or 1 and the click delay is held to 0..3000 ms, the range the options can show.
ProgramSettings ReadProgramSettings(const SettingValues& key);

// The values in the order they are written (the six, then the ranking): flags as "1" / "0", the delay in decimal.
SettingValues FormatProgramSettings(const ProgramSettings& settings);

// Click delay of a trackbar position (0..3000, the left end slowest) and the reverse.
int ClickDelayOfPosition(int trackbarPosition);
int PositionOfClickDelay(int clickDelayMs);
// "Delay %3.1f second" of the position's delay in seconds.
std::string DelayLabelText(int trackbarPosition);
