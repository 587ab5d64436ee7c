#pragma once

#include <cstddef>
#include <string_view>

// Word forms shared by the word list, the solver and the dialogs. Inside the program the
// game's single "Qu" tile is the letter q; edit boxes and lists show the unfolded form.

// Copies source to destination, leaving out every lower-case u that follows a lower-case q.
// The result is never longer than the source; destinationSize bounds the write (NUL included).
void FoldQu(const char* source, char* destination, std::size_t destinationSize);

// Copies source to destination, writing a u after every lower-case q not already followed by
// one. The result may be twice as long as the source; destinationSize bounds the write.
void UnfoldQu(const char* source, char* destination, std::size_t destinationSize);

// How a word list writes the "Qu" tile. Lists are saved spelled out ("queen"); lists saved by
// earlier versions hold the folded form ("qeen") only.
enum class QuSpelling
{
    NoQ,         // no q at all: the question does not arise
    SpelledOut,  // "qu" appears somewhere: a q without its u is no word the game can play
    Folded,      // q words but never "qu": each q stands for "qu"
};

// Which spelling a whole list uses; "qu" is looked for in either case.
QuSpelling QuSpellingOf(std::string_view text);

// True for 2 to 15 bytes, each an ASCII letter, with no bare q (see HasBareQ) unless the word
// comes from a folded list, where every q is the "Qu" tile.
bool IsAcceptableWord(const char* word, QuSpelling spelling = QuSpelling::SpelledOut);

// True when a q (either case) is not followed by a u (either case): the game's only q tile
// is "Qu", so such a word cannot be played, and folding would turn it into another word.
// Meant for the spelled-out form ("queen"), not the folded one ("qeen").
bool HasBareQ(const char* word);

// ASCII-only case folding; bytes outside A-Z are returned unchanged (no locale, no UB on
// negative chars).
inline char AsciiLower(char ch)
{
    return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch;
}
inline char AsciiUpper(char ch)
{
    return (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch;
}
inline bool IsAsciiLetter(int ch)
{
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
}

// Case-insensitive ASCII order of the word list: bytes lowered, compared unsigned, a prefix
// sorts first. Returns <0, 0 or >0.
int CompareNoCase(const char* left, const char* right);
