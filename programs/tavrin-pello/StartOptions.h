#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "common/CommandLine.h"

// What the window takes on its command line: --help and --version, answered before Qt starts
// (they need no display), and Qt's own options, which Qt takes out of the list.
const ProgramInfo& WindowProgram();

// --help or --version among the arguments (before any "--"): the exit code after answering
// on out; one of them given a value: exit code 2 after one line on err.
std::optional<int> AnswerBeforeQt(int argc, char** argv, std::ostream& out, std::ostream& err);

// What is left once Qt has taken its options is not for anyone: exit code 2 and one line.
std::optional<int> RejectLeftoverArguments(int argc, char** argv, std::ostream& err);

// No display to open the window on (DISPLAY and WAYLAND_DISPLAY empty, no platform plug-in
// chosen by QT_QPA_PLATFORM or -platform): exit code 2 and one line for an argument that is not
// ours, else 1 and one line saying why. Nothing when the window can start.
std::optional<int> RefuseWithoutDisplay(int argc, char** argv, const char* display, const char* waylandDisplay,
                                        const char* qtPlatform, std::ostream& err);

// The Qt platform plug-in the window must run on, or nothing to keep Qt's own choice. On a
// Wayland session that offers XWayland (both variables set) the window is an X11 client, as
// the game window and the desktop access are X11's; an explicit non-Wayland choice stays.
std::optional<std::string> ForcedQtPlatform(const char* waylandDisplay, const char* display,
                                            const char* qtPlatform);
