#pragma once

#include <QString>

// Every web address the program opens or fetches.

// The game site; the rooms are pages of it.
inline constexpr const char* kGameSite = "https://www.pogo.com";
// The word-definition site; a word is looked up at "/search?q=<word>".
inline constexpr const char* kDefinitionSite = "https://www.dictionary.com";
// The program's own pages: home, contact, forum, requests and reports, and the news file.
// A reserved domain stands in until the program has a home of its own.
inline constexpr const char* kMakerSite = "https://tavrin-pello.example";
inline constexpr const char* kContactPath = "/contact-support.php";
inline constexpr const char* kForumPath = "/forum";
inline constexpr const char* kFeatureRequestPath = "/request-a-feature";
inline constexpr const char* kBugReportPath = "/bug-report";
inline constexpr const char* kTickerPath = "/tickertext/ticker.txt";

// The room pages in menu order: Social, Beginner, Intermediate, Advanced, Expert, Master.
inline constexpr int kRoomCount = 6;
inline constexpr const char* kRoomNames[kRoomCount] = {"Social", "Beginner", "Intermediate",
                                                       "Advanced", "Expert", "Master"};

QString RoomAddress(int room);
// The definition page of a results-list word: the word alone, without its blank marks " (X)",
// lower-cased and percent-encoded. Empty when no word is left.
QString DefinitionAddress(const QString& listedWord);
QString MakerAddress(const char* path);
