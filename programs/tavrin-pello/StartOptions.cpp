/*
 * Decides, before and after Qt reads the command line, whether the process should stop. Each
 * function returns an exit code to end with, or nullopt to go on. AnswerBeforeQt hands only --help
 * and --version to the shared parser described by WindowProgram. RefuseWithoutDisplay stops a
 * start that has no display, ForcedQtPlatform picks xcb on a Wayland session with XWayland, and
 * RejectLeftoverArguments reports what remains in argv.
 */
#include "programs/tavrin-pello/StartOptions.h"

#include <string_view>
#include <vector>

namespace {

// The same list both filters the arguments and describes the options, so every option recognised
// is also in the help text.
constexpr OptionSpec kSpecs[] = {kHelpOption, kVersionOption};

}  // namespace

const ProgramInfo& WindowProgram()
{
    // A function-local static, built on the first call and shared by every later one.
    static const ProgramInfo program = DescribeProgram(
        "tavrin-pello", kSpecs,
        {"[OPTION]...",
         "The desktop assistant for the tile word game Qwerty: reads the game table from the screen,\n"
         "lists every playable move and plays the chosen one.\n",
         "  Qt's standard options (-platform NAME, -style NAME, -reverse, ...) are taken too.\n"
         "\n"
         "Wayland:\n"
         "  On a Wayland session the window runs as an X11 client through XWayland and reads a game\n"
         "  whose browser is an X11 client too. A browser running as a native Wayland client cannot\n"
         "  be seen: the status line says so; start the browser as an X11 client, or log in to an X11\n"
         "  session.\n"
         "\n"
         "Files:\n"
         "  ~/.config/Tavrin Pello/settings.ini\n"
         "                       the options, section [Software\\Tavrin Pello]\n"
         "  dictionary.dat, help/index.html, Brindle.wav\n"
         "                       beside the program, else in ../share/tavrin-pello, else in\n"
         "                       tavrin-pello under each folder of $XDG_DATA_DIRS\n"});
    return program;
}

std::optional<int> AnswerBeforeQt(int argc, char** argv, std::ostream& out, std::ostream& err)
{
    // Only our own options go through the shared parser; Qt's options are Qt's to read.
    std::vector<std::string> ours;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // Arguments after "--" are operands, not options.
        if (argument == "--")
            break;
        // "--help=x" gives the name "--help", so an option given a value still reaches the parser,
        // which refuses it.
        const std::string_view name = argument.substr(0, argument.find('='));
        for (const OptionSpec& spec : kSpecs)
            if (name == "--" + std::string(spec.name) || argument == std::string{'-', spec.shortName})
                ours.emplace_back(argument);
    }
    // The parsed result is discarded; only the parser's exit decision matters here.
    ParsedCommandLine parsed;
    return ParseProgramArguments(ours, WindowProgram(), parsed, out, err);
}

std::optional<int> RejectLeftoverArguments(int argc, char** argv, std::ostream& err)
{
    // With "prog -- file", first is 2, so "file" is reported as an unexpected argument even if it
    // begins with a dash.
    const int first = argc > 1 && std::string_view(argv[1]) == "--" ? 2 : 1;
    // Only the first leftover argument is reported.
    if (argc <= first)
        return std::nullopt;
    const std::string_view argument = argv[first];
    // After "--", a word led by a dash counts as an argument, and a lone "-" is always an
    // argument.
    const bool option = first == 1 && argument.size() > 1 && argument.front() == '-';
    return ReportUsageError(WindowProgram(), (option ? "unknown option " : "unexpected argument ") + std::string(argument),
                            err);
}

std::optional<int> RefuseWithoutDisplay(int argc, char** argv, const char* display, const char* waylandDisplay,
                                        const char* qtPlatform, std::ostream& err)
{
    const auto given = [](const char* value) { return value && *value; };
    // Any of the three holding non-empty text lets Qt try to start.
    if (given(display) || given(waylandDisplay) || given(qtPlatform))
        return std::nullopt;
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "-platform" || std::string_view(argv[i]).starts_with("-platform="))
            return std::nullopt;
    // Leftovers are checked first, so a bad argument gives exit code 2 whether or not a display
    // exists.
    if (const auto rejected = RejectLeftoverArguments(argc, argv, err))
        return rejected;
    err << WindowProgram().name << ": no display to open the window on (DISPLAY and WAYLAND_DISPLAY are empty)\n";
    return 1;
}

std::optional<std::string> ForcedQtPlatform(const char* waylandDisplay, const char* display, const char* qtPlatform)
{
    const bool wayland = waylandDisplay && *waylandDisplay;
    const bool xwayland = display && *display;
    // Both must be set, since Wayland alone offers no X server to run on.
    if (!wayland || !xwayland)
        return std::nullopt;
    const std::string_view chosen = qtPlatform ? qtPlatform : "";
    // QT_QPA_PLATFORM=offscreen stays as chosen, while "wayland-egl" or an unset variable becomes
    // xcb.
    if (!chosen.empty() && !chosen.starts_with("wayland"))
        return std::nullopt;
    return std::string("xcb");
}
