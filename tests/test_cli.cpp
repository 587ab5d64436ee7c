/*
 * Runs the built command-line programs as child processes through the shell and checks their exit
 * codes, standard output and standard error. Each test gets its own folder under the system
 * temporary directory, named by process id and test name, holding a small word list and a one-line
 * board file, and removed afterwards. RunProgram builds a shell command that sets the environment,
 * sends standard error to a file in that folder and takes standard input from a given file or
 * /dev/null, then reads standard output through a pipe. The cases cover usage errors, formats,
 * ordering and filters, engine agreement, equity ranking, repeatable duels and conventions every
 * program shares.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "common/AtomicFile.h"

namespace {

namespace fs = std::filesystem;

struct RunResult
{
    // Stays -1 when the command could not be started or did not exit normally.
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Wraps text in single quotes for the shell and writes each embedded quote as close, escaped
// quote, reopen: it's becomes 'it'\''s'.
std::string Quoted(const std::string& text)
{
    std::string quoted = "'";
    for (char ch : text)
        quoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    return quoted + "'";
}

class SolveCli : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Process id plus test name keeps concurrent runs and different tests out of each other's
        // folders.
        m_dir = fs::temp_directory_path() / ("tavrin-cli-" + std::to_string(::getpid()) + "-"
                                             + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_dir);
        // The list repeats cat and also holds CAT and queen, which the JSON and ordering tests
        // rely on.
        Write("words.dic", "cat\nat\nta\nqueen\nCAT\ncat\ncab\nox\n");
        // This board gives rack x its only move, ox, which several tests expect.
        Write("board.qwr", "014,000,o,B\n");
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string Write(const std::string& name, const std::string& content)
    {
        const std::string path = (m_dir / name).string();
        // Binary mode writes the newlines exactly as given.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
    std::string PathOf(const std::string& name) const { return (m_dir / name).string(); }

    RunResult Run(const std::vector<std::string>& arguments, const std::string& input = "") const
    {
        return RunProgram("tavrin-solve", arguments, input);
    }

    // input: a file name for standard input; empty: none.
    // environment: what the command starts with.
    RunResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& input = "", const std::string& environment = "QT_QPA_PLATFORM=offscreen") const
    {
        // The window's arguments are checked once Qt has taken its own: no display needed.
        const fs::path runtime = m_dir / "runtime";
        fs::create_directories(runtime);
        // Owner-only access, as Qt expects of XDG_RUNTIME_DIR.
        fs::permissions(runtime, fs::perms::owner_all);
        // The word-list cache goes to the test's own folder, not the user's.
        std::string command = environment + " XDG_RUNTIME_DIR=" + Quoted(runtime.string())
            + " XDG_CACHE_HOME=" + Quoted((m_dir / "cache").string()) + " "
            + Quoted(TP_BIN_DIR "/" + program);
        for (const auto& argument : arguments)
            command += " " + Quoted(argument);
        const std::string errPath = (m_dir / "stderr.txt").string();
        // Standard error goes to a file rather than the pipe so the two streams stay apart; with
        // no input file the child reads /dev/null and cannot wait on the terminal.
        command += " 2>" + Quoted(errPath) + " <" + (input.empty() ? std::string("/dev/null") : Quoted(input));
        RunResult result;
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe)
            return result;
        char buffer[4096];
        std::size_t got = 0;
        // Reads to end of file so the whole output is captured before pclose waits for the child.
        while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            result.out.append(buffer, got);
        const int status = ::pclose(pipe);
        // A child ended by a signal gives -1, which no test accepts as success.
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        // An unreadable error file yields a placeholder that fails any test comparing the text.
        if (!ReadWholeFile(errPath, result.err))
            result.err = "<standard error not captured>";
        return result;
    }

    fs::path m_dir;
};

TEST_F(SolveCli, BadUsageGivesOneClearLineAndExitTwo)
{
    struct Case { std::vector<std::string> arguments; std::string message; };
    // Each case must exit 2, write nothing to standard output and print one error line that starts
    // with the program name.
    const std::vector<Case> cases = {
        {{}, "no rack given"},
        {{"ca1"}, "rack \"ca1\" may hold only letters and ? for a blank"},
        {{"abcdefghi"}, "rack \"abcdefghi\" has more than 8 tiles"},
        {{"cat", "dog"}, "only one rack may be given (\"dog\" is extra)"},
        {{"--frobnicate", "1", "cat"}, "unknown option --frobnicate"},
        {{"--colour", "3", "cat"}, "bad value \"3\" for --colour"},
        {{"--cell", "15,0", "cat"}, "bad value \"15,0\" for --cell"},
        {{"--length", "1", "cat"}, "bad value \"1\" for --length"},
        {{"--format", "xml", "cat"}, "bad value \"xml\" for --format"},
        {{"--engine", "quick", "cat"}, "bad value \"quick\" for --engine"},
        {{"--rank", "leave", "cat"}, "bad value \"leave\" for --rank"},
        {{"--rank", "equity", "--leaves", "/nonexistent/leaves.dat", "cat"}, "Can't read leave values: /nonexistent/leaves.dat"},
        {{"cat", "--top"}, "option --top needs a value"},
        {{"--dict", "/nonexistent/words.dic", "cat"}, "Can't read dictionary: /nonexistent/words.dic"},
        {{"--board", "/nonexistent/board.qwr", "cat"}, "File could not be opened: /nonexistent/board.qwr"},
    };
    for (const Case& c : cases) {
        const RunResult result = Run(c.arguments);
        EXPECT_EQ(result.exitCode, 2) << c.message;
        EXPECT_NE(result.err.find("tavrin-solve: " + c.message), std::string::npos) << result.err;
        // Counting newlines checks the message is exactly one line.
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        EXPECT_EQ(result.out, "") << c.message;
    }
}

TEST_F(SolveCli, JsonListsTheHeldRecordsFieldForField)
{
    // ? in the rack is a blank; slot order keeps moves in the order they were found.
    const RunResult result = Run({"--dict", PathOf("words.dic"), "--format", "json", "--order", "slot", "CA?"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // Length 3 first in word-list order (cab, cat, CAT, cat), both start lines each, then at
    // and ta; CAT would need three blanks.
    const std::string expectedStart =
        "{\"found\": 10, \"stored\": 10, \"moves\": [\n"
        "  {\"slot\": 0, \"row\": 14, \"col\": 0, \"vertical\": false, \"word\": \"caB\", \"placed\": \"caB\", "
        "\"line\": \"   \", \"subwords\": \"\", \"score\": 30, \"subscore\": 0, \"total\": 30, "
        "\"display\": \"caB (B)\", \"display_subwords\": \"\"},\n"
        "  {\"slot\": 1, \"row\": 12, \"col\": 0, \"vertical\": true, \"word\": \"caB\"";
    // A letter from the blank is shown in capitals, as in caB; only the start of the output is
    // compared.
    EXPECT_EQ(result.out.substr(0, expectedStart.size()), expectedStart);
    int caT = 0;
    for (auto at = result.out.find("\"word\": \"caT\""); at != std::string::npos; at = result.out.find("\"word\": \"caT\"", at + 1))
        ++caT;
    // Duplicates in the list are not merged: two copies of cat at two slots each gives four
    // matches.
    EXPECT_EQ(caT, 4) << "a word listed twice is found twice";
    EXPECT_EQ(result.out.find("\"CAT\""), std::string::npos);
    // Standard error must hold only the summary line, with the time given to three decimals.
    EXPECT_TRUE(std::regex_search(result.err, std::regex("^Found 10 words in [0-9]+\\.[0-9]{3} seconds\n$")))
        << result.err;
}

TEST_F(SolveCli, SkippedWordListLinesAreReportedAndTheCacheServesTheSameMoves)
{
    // Spelled out ("quit"), so the bare q of "qi" is no word; folded (no "qu"), so it is "qui".
    struct Case
    {
        const char* list;
        const char* skipped;
        bool playsQi;
    };
    const Case cases[] = {
        {"cat\nqi\nat\nx-ray\nquit\n",
         ": 2 lines skipped (not a word the game can play; the list spells out qu, so a q without its u is skipped)\n",
         false},
        {"cat\nqi\nat\nx-ray\n", ": 1 line skipped (not a word the game can play; the list holds no qu, so every q is read as qu)\n",
         true},
    };
    for (const Case& c : cases) {
        const std::string dict = Write("own.dic", c.list);
        // The second run of each list finds the word list cached by the first, and must report the
        // same skipped lines and moves.
        for (int run = 0; run < 2; ++run) {
            const RunResult result = Run({"--dict", dict, "--format", "tsv", "--order", "slot", "catqi"});
            ASSERT_EQ(result.exitCode, 0) << result.err;
            EXPECT_NE(result.err.find("tavrin-solve: " + dict + c.skipped), std::string::npos)
                << "run " << run << ": " << result.err;
            EXPECT_NE(result.out.find("\tcat\tcat\t"), std::string::npos) << "run " << run;
            EXPECT_EQ(result.out.find("\tqi\t") != std::string::npos, c.playsQi) << c.list << result.out;
        }
    }
    // The cache sits under the XDG_CACHE_HOME that RunProgram set.
    EXPECT_FALSE(fs::is_empty(m_dir / "cache" / "tavrin-pello"));
}

TEST_F(SolveCli, OrdersFiltersAndFormats)
{
    const std::string dict = PathOf("words.dic");
    const RunResult tsv = Run({"--dict", dict, "--board", PathOf("board.qwr"), "--format", "tsv", "--top", "2", "x"});
    ASSERT_EQ(tsv.exitCode, 0) << tsv.err;
    // Even with --top 2 only one move exists, so one row follows the header that names every
    // column.
    EXPECT_EQ(tsv.out,
              "slot\trow\tcol\tvertical\tword\tplaced\tline\tsubwords\tscore\tsubscore\ttotal\tdisplay\tdisplay_subwords\n"
              "0\t14\t0\t0\tox\tx\to \t\t30\t0\t30\tox\t\n");

    // By score, highest first, equal totals in slot order; the length filter keeps 2 letters.
    const RunResult byScore = Run({"--dict", dict, "--format", "tsv", "--order", "score", "qeenat"});
    ASSERT_EQ(byScore.exitCode, 0) << byScore.err;
    const std::string best = "0\t14\t0\t0\tqeen\tqeen\t    \t\t60\t0\t60\t";
    // Skips the header line and compares the start of the first data row.
    EXPECT_EQ(byScore.out.substr(byScore.out.find('\n') + 1, best.size()), best);
    const RunResult twoLetters = Run({"--dict", dict, "--length", "2", "--format", "tsv", "qeenat"});
    ASSERT_EQ(twoLetters.exitCode, 0) << twoLetters.err;
    EXPECT_NE(twoLetters.out.find("\tat\t"), std::string::npos);
    // The list spells queen, yet the move appears as qeen, its q tile standing for qu, and is
    // dropped by the 2-letter filter.
    EXPECT_EQ(twoLetters.out.find("qeen"), std::string::npos);

    // The cell counts from 0; the start filter keeps only moves beginning there, here cat down
    // from row 12, so the row 14 plays are gone.
    const RunResult cell = Run({"--dict", dict, "--cell", "12,0", "--cell-filter", "start", "--format", "json", "cat"});
    ASSERT_EQ(cell.exitCode, 0) << cell.err;
    EXPECT_NE(cell.out.find("\"row\": 12, \"col\": 0, \"vertical\": true, \"word\": \"cat\""), std::string::npos) << cell.out;
    EXPECT_EQ(cell.out.find("\"row\": 14"), std::string::npos) << cell.out;

    const RunResult text = Run({"--dict", dict, "--top", "1", "QEEN"});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    // Text output is an aligned table and prints the word as queen where tsv prints qeen.
    EXPECT_EQ(text.out, "Word   Subword  Score  Row  Col  Direction\n"
                        "queen" + std::string(14, ' ') + "60   14    0  across\n");
}

TEST_F(SolveCli, BothEnginesWriteTheSameJson)
{
    const std::string board = TP_SOURCE_DIR "/resources/samples/sample.qwr";
    std::string outputs[2];
    const char* engines[2] = {"reference", "fast"};
    for (int i = 0; i < 2; ++i) {
        const RunResult result = Run({"--board", board, "--engine", engines[i], "--format", "json", "--order", "slot",
                                      "tearing?"});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        outputs[i] = result.out;
    }
    // A size floor keeps two empty outputs from passing as agreement.
    EXPECT_GT(outputs[0].size(), 1000u) << outputs[0];
    EXPECT_EQ(outputs[0], outputs[1]);
}

// The top score keeps v, w and k; ten points fewer play them.
TEST_F(SolveCli, RankByEquityPrefersTheMoveThatLeavesEasyTiles)
{
    const std::string words = Write("vwk.dic", "rext\nkwev\n");
    const std::string leaves = Write("leaves.dat", "drawing tile v -15\ndrawing tile w -15\ndrawing tile k -15\n");
    // Ranked by score alone, rext comes first and the output carries no equity field.
    const RunResult byScore = Run({"--dict", words, "--format", "json", "--top", "1", "xevwkrst"});
    ASSERT_EQ(byScore.exitCode, 0) << byScore.err;
    EXPECT_NE(byScore.out.find("\"word\": \"rext\""), std::string::npos) << byScore.out;
    EXPECT_EQ(byScore.out.find("\"equity\""), std::string::npos) << byScore.out;

    const RunResult byEquity =
        Run({"--dict", words, "--rank", "equity", "--leaves", leaves, "--format", "json", "--top", "1", "xevwkrst"});
    ASSERT_EQ(byEquity.exitCode, 0) << byEquity.err;
    EXPECT_NE(byEquity.out.find("\"word\": \"kwev\""), std::string::npos) << byEquity.out;
    // kwev scores 40 and keeps x, r, s and t, which cost nothing, so its equity is 40; rext scores
    // 50 but keeps v, w and k at -15 each, giving 50 - 45 = 5.
    EXPECT_NE(byEquity.out.find("\"total\": 40, \"leave\": 0, \"equity\": 40"), std::string::npos) << byEquity.out;

    const RunResult text = Run({"--dict", words, "--rank", "equity", "--leaves", leaves, "xevwkrst"});
    // Ranking by equity adds an Equity column to the text table.
    EXPECT_NE(text.out.find("Score  Equity  Row"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("rext              50       5   14    0  across"), std::string::npos) << text.out;
    // The shipped values serve by default.
    EXPECT_EQ(Run({"--dict", words, "--rank", "equity", "xevwkrst"}).exitCode, 0);
}

TEST_F(SolveCli, DuelGivesTheSameGamesForTheSameSeed)
{
    const std::string words = Write("tiny.dic", "at\nta\nan\nna\nit\nti\nin\non\nno\nto\nten\nnet\nrat\ntar\n");
    const std::vector<std::string> arguments = {"--dict", words, "--games", "6", "--seed", "3", "--format", "json"};
    const RunResult first = RunProgram("tavrin-duel", arguments);
    const RunResult second = RunProgram("tavrin-duel", arguments);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    // Output is compared only up to games_per_second, which depends on timing.
    const std::string games = first.out.substr(0, first.out.find("\"games_per_second\""));
    EXPECT_NE(games.find("{\"games\": 6, \"deals\": 3, \"players\": 2, \"seed\": 3, \"a\": \"score\", \"b\": \"equity\""),
              std::string::npos) << first.out;
    EXPECT_EQ(second.out.substr(0, second.out.find("\"games_per_second\"")), games);
    // Endgame weighing is the default; --endgame none turns it off and the header says so.
    EXPECT_NE(games.find("\"endgame\": \"weigh\""), std::string::npos) << first.out;
    std::vector<std::string> asTheWindow = arguments;
    asTheWindow.insert(asTheWindow.end(), {"--endgame", "none"});
    const RunResult unweighed = RunProgram("tavrin-duel", asTheWindow);
    EXPECT_NE(unweighed.out.find("\"b\": \"equity\", \"endgame\": \"none\""), std::string::npos) << unweighed.out;
    const RunResult refused = RunProgram("tavrin-duel", {"--players", "4"});
    EXPECT_EQ(refused.exitCode, 2);
    // rfind from position 0 checks that the error starts with this text.
    EXPECT_EQ(refused.err.rfind("tavrin-duel: bad value \"4\" for --players", 0), 0u) << refused.err;
}

TEST_F(SolveCli, EveryProgramKeepsTheSameConventions)
{
    // The window programs join the list only when they were built.
    std::vector<std::string> programs = {"tavrin-solve", "tavrin-scan", "qwerty-table", "tavrin-duel"};
#ifdef TP_HAVE_WINDOW
    programs.push_back("tavrin-pello");
    programs.push_back("tavrin-play");
#endif
    for (const std::string& program : programs) {
        const RunResult help = RunProgram(program, {"--help"});
        EXPECT_EQ(help.exitCode, 0) << program;
        EXPECT_EQ(help.out.rfind("Usage: " + program + " ", 0), 0u) << help.out;
        // Help goes to standard output only, and -h gives the same text.
        EXPECT_EQ(help.err, "") << program;
        EXPECT_EQ(RunProgram(program, {"-h"}).out, help.out);

        const RunResult version = RunProgram(program, {"--version"});
        EXPECT_EQ(version.exitCode, 0) << program;
        // The version is the program name, a space and a dotted number on one line.
        EXPECT_TRUE(std::regex_match(version.out, std::regex(program + " [0-9]+\\.[0-9]+(\\.[0-9]+)*\n"))) << version.out;

        // An unknown option and a value attached to --help are refused alike: exit 2, nothing on
        // standard output, one error line naming the program and pointing at --help.
        for (const std::vector<std::string>& bad : {std::vector<std::string>{"--bogus"}, {"--help=yes"}}) {
            const RunResult refused = RunProgram(program, bad);
            EXPECT_EQ(refused.exitCode, 2) << program << " " << bad[0];
            EXPECT_EQ(refused.out, "") << program;
            EXPECT_EQ(refused.err.rfind(program + ": ", 0), 0u) << refused.err;
            EXPECT_NE(refused.err.find(program + " --help"), std::string::npos) << refused.err;
            EXPECT_EQ(std::count(refused.err.begin(), refused.err.end(), '\n'), 1) << refused.err;
        }
    }
    // Missing values are told apart from operands in every program.
    EXPECT_EQ(RunProgram("tavrin-scan", {"--format"}).err,
              "tavrin-scan: option --format needs a value (tavrin-scan --help shows the usage)\n");
    // --seed at the end has no value, which is refused rather than read as an operand.
    EXPECT_EQ(RunProgram("qwerty-table", {"--screenshot", "x.png", "--seed"}).exitCode, 2);
#ifdef TP_HAVE_WINDOW
    // The player refuses bad values before it looks for a desktop.
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"--turns", "0"}, {"--turns", "x"},
                                                {"--length", "1"}, {"--click-delay", "3001"}, {"--rank", "leave"}, {"--title", ""},
                                                {"extra"}}) {
        const RunResult refused = RunProgram("tavrin-play", bad);
        EXPECT_EQ(refused.exitCode, 2) << bad[0];
        EXPECT_EQ(refused.err.rfind("tavrin-play: ", 0), 0u) << refused.err;
    }
#endif
}

#ifdef TP_HAVE_WINDOW
// With no display at all the window cannot start: one line says why (and a bad argument is
// refused as on a display), where Qt would abort.
TEST_F(SolveCli, TheWindowWithoutADisplaySaysWhyInOneLine)
{
    // env -u removes every display variable, so no platform can be found.
    const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM";
    // Arguments are checked first, so a bad option still exits 2 without a display.
    const RunResult bogus = RunProgram("tavrin-pello", {"--bogus"}, "", noDisplay);
    EXPECT_EQ(bogus.exitCode, 2);
    EXPECT_EQ(bogus.err, "tavrin-pello: unknown option --bogus (tavrin-pello --help shows the usage)\n");
    const RunResult plain = RunProgram("tavrin-pello", {}, "", noDisplay);
    // Exit 1, not 2, when the arguments are fine but no display exists.
    EXPECT_EQ(plain.exitCode, 1);
    EXPECT_EQ(plain.err, "tavrin-pello: no display to open the window on (DISPLAY and WAYLAND_DISPLAY are empty)\n");
    EXPECT_EQ(RunProgram("tavrin-pello", {"--version"}, "", noDisplay).exitCode, 0);
}
#endif

TEST_F(SolveCli, BoardFromStandardInputAndOperandsAfterTheOptions)
{
    const std::string dict = PathOf("words.dic");
    const RunResult fromFile = Run({"--dict", dict, "--board", PathOf("board.qwr"), "--format", "tsv", "x"});
    // "-" reads the board from standard input, here fed from the same file, so the output must
    // match.
    const RunResult fromInput = Run({"--dict", dict, "--board", "-", "--format", "tsv", "x"}, PathOf("board.qwr"));
    ASSERT_EQ(fromInput.exitCode, 0) << fromInput.err;
    EXPECT_EQ(fromInput.out, fromFile.out);
    EXPECT_NE(fromInput.out.find("\tox\t"), std::string::npos) << fromInput.out;
    // One byte over 1 MiB of input is refused with exit 2.
    const RunResult huge = Run({"--dict", dict, "--board", "-", "x"}, Write("huge.qwr", std::string((1 << 20) + 1, '\n')));
    EXPECT_EQ(huge.exitCode, 2);
    EXPECT_EQ(huge.err, "tavrin-solve: standard input: more than 1 MiB, the largest board file this tool reads\n");

    // After "--" a rack that looks like an option is a rack, and is checked as one.
    EXPECT_EQ(Run({"--dict", dict, "--", "--top"}).err,
              "tavrin-solve: rack \"--top\" may hold only letters and ? for a blank "
              "(tavrin-solve --help shows the usage)\n");
    // After "--" an ordinary rack still runs normally.
    const RunResult ended = Run({"--dict", dict, "--format", "tsv", "--", "x"});
    EXPECT_EQ(ended.exitCode, 0) << ended.err;
}

TEST_F(SolveCli, ShippedWordListIsTheDefault)
{
    // With no --dict the shipped word list is used, and it must know retains.
    const RunResult result = Run({"retains"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("retains"), std::string::npos) << result.out;
}

}  // namespace
