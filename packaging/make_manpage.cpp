// make-manpage: turns a program's --help text (standard input) into its manual page
// (standard output), so that the two never differ.
//
// The help text's shape: "Usage: NAME ..." lines, a one-line summary, then blocks. A line
// "Heading:" starts a section; "  ITEM   text" (two spaces in front, two or more between)
// and "  ITEM" followed by deeper-indented text are list entries; other lines are prose.

#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "common/CommandLine.h"

namespace {

constexpr OptionSpec kSpecs[] = {
    {"help", 'h', OptionArity::None},
    {"version", 'V', OptionArity::None},
};

constexpr ProgramInfo kProgram{
    "make-manpage",
    "Usage: make-manpage [OPTION]... NAME VERSION\n"
    "Writes the manual page of program NAME from its --help text on standard input.\n"
    "\n"
    "Options:\n"
    "  -h, --help           show this text and exit\n"
    "  -V, --version        show the version and exit\n"};

// Text for roff: backslashes, hyphens and a leading control character made literal.
std::string Roff(std::string_view text)
{
    std::string out;
    if (!text.empty() && (text.front() == '.' || text.front() == '\''))
        out = "\\&";
    for (const char ch : text) {
        if (ch == '\\')
            out += "\\e";
        else if (ch == '-')
            out += "\\-";
        else
            out += ch;
    }
    return out;
}

std::string_view Trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::size_t Indent(std::string_view line)
{
    const std::size_t first = line.find_first_not_of(' ');
    return first == std::string_view::npos ? line.size() : first;
}

std::string Upper(std::string_view text)
{
    std::string out(text);
    for (char& ch : out)
        if (ch >= 'a' && ch <= 'z')
            ch = static_cast<char>(ch - 'a' + 'A');
    return out;
}

int Write(const std::string& name, const std::string& version, const std::vector<std::string>& lines,
          std::ostream& out)
{
    const std::string usage = "Usage: " + name;
    std::size_t at = 0;
    std::vector<std::string> synopsis;
    while (at < lines.size() && (lines[at].starts_with(usage) || (!synopsis.empty() && Indent(lines[at]) >= 7
                                                                   && Trimmed(lines[at]).starts_with(name)))) {
        synopsis.emplace_back(Trimmed(std::string_view(lines[at]).substr(lines[at].starts_with(usage) ? 7 : 0)));
        ++at;
    }
    if (synopsis.empty() || at >= lines.size()) {
        std::cerr << "make-manpage: the help text does not start with \"" << usage << "\" and a summary\n";
        return 1;
    }
    std::string summary = std::string(Trimmed(lines[at++]));
    if (summary.ends_with('.'))
        summary.pop_back();

    out << ".TH " << Upper(name) << " 1 \"\" \"" << name << ' ' << version << "\" \"User Commands\"\n"
        << ".SH NAME\n" << Roff(name) << " \\- " << Roff(summary) << "\n.SH SYNOPSIS\n";
    for (const std::string& line : synopsis)
        out << ".B " << Roff(name) << '\n' << Roff(Trimmed(std::string_view(line).substr(name.size()))) << "\n.br\n";
    bool section = false;
    bool paragraph = false;
    for (; at < lines.size(); ++at) {
        const std::string_view line = lines[at];
        const std::string_view text = Trimmed(line);
        if (text.empty()) {
            paragraph = false;
            continue;
        }
        if (Indent(line) == 0 && line.ends_with(':')) {
            out << ".SH " << Roff(Upper(line.substr(0, line.size() - 1))) << '\n';
            section = true;
            paragraph = false;
            continue;
        }
        if (!section) {
            out << ".SH DESCRIPTION\n";
            section = true;
        }
        const std::size_t gap = text.find("  ");
        const bool nextDeeper = at + 1 < lines.size() && Indent(lines[at + 1]) > Indent(line) + 2
                                && !Trimmed(lines[at + 1]).empty();
        if (Indent(line) == 2 && (gap != std::string_view::npos || nextDeeper)) {
            out << ".TP\n.B " << Roff(text.substr(0, gap)) << '\n';
            if (gap != std::string_view::npos)
                out << Roff(Trimmed(text.substr(gap))) << '\n';
            paragraph = true;
            continue;
        }
        if (!paragraph && Indent(line) <= 2)
            out << ".PP\n";
        out << Roff(text) << '\n';
        paragraph = true;
    }
    return out.good() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    ParsedCommandLine parsed;
    if (const auto done = ParseProgramArguments(std::vector<std::string>(argv + 1, argv + argc), kSpecs, kProgram,
                                                parsed, std::cout, std::cerr))
        return *done;
    if (parsed.operands.size() != 2)
        return ReportUsageError(kProgram, "NAME and VERSION are needed", std::cerr);
    std::vector<std::string> lines;
    for (std::string line; std::getline(std::cin, line);)
        lines.push_back(line);
    return Write(parsed.operands[0], parsed.operands[1], lines, std::cout);
}
