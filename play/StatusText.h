#pragma once

#include <string>
#include <utility>

// A status line as the logic says it. The window sets a padded text one blank in from the
// frame of its status line, as its texts have always stood; a console prints every text as
// it is. The texts themselves carry no padding.
struct StatusText
{
    StatusText() = default;
    StatusText(std::string plain) : text(std::move(plain)) {}
    StatusText(const char* plain) : text(plain) {}

    std::string text;
    bool padded = false;
};

inline StatusText Padded(std::string text)
{
    StatusText status(std::move(text));
    status.padded = true;
    return status;
}

// Said by the scan (padded) and by the play (not), as each has always said it.
inline constexpr const char* kGameNotValidText = "Either the selected game is closed or no longer valid";

// The text as the window's status line shows it.
inline std::string FramedText(const StatusText& status)
{
    return status.padded ? " " + status.text : status.text;
}
