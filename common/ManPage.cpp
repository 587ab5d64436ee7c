/*
 * Turns a program's help text into a roff manual page. The text is split into lines; the leading
 * usage lines become SYNOPSIS, the next line the NAME summary, and the rest is walked with a
 * section flag and a paragraph flag. Headings become .SH, list entries .TP with a bold item, and
 * other lines paragraphs opened with .PP. Every piece of help text passes through Roff, and
 * Trimmed and Indent count spaces only.
 */
#include "common/ManPage.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Text for roff: backslashes, hyphens and a leading control character made literal.
std::string Roff(std::string_view text)
{
    std::string out;
    // A line starting with '.' or '\'' would be read as a request; the zero-width \& makes it
    // text.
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
    // first was found, so find_last_not_of cannot be npos: "  ab " gives first 2, last 3, hence
    // "ab".
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::size_t Indent(std::string_view line)
{
    const std::size_t first = line.find_first_not_of(' ');
    // An all-space line's indent is its whole length.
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

}  // namespace

bool WriteManPage(std::string_view name, std::string_view version, std::string_view usageText, std::ostream& out,
                  std::string& error)
{
    std::vector<std::string_view> lines;
    // A final "\n" adds no empty last line, while "a\n\nb" gives "a", "", "b".
    for (std::size_t start = 0; start < usageText.size();) {
        const std::size_t end = std::min(usageText.find('\n', start), usageText.size());
        lines.push_back(usageText.substr(start, end - start));
        start = end + 1;
    }
    const std::string usage = "Usage: " + std::string(name);
    std::size_t at = 0;
    std::vector<std::string> synopsis;
    // A continuation line counts only after a first usage line, indented at least as far as
    // "Usage: " is long and starting with the name.
    while (at < lines.size() && (lines[at].starts_with(usage) || (!synopsis.empty() && Indent(lines[at]) >= 7
                                                                   && Trimmed(lines[at]).starts_with(name)))) {
        // "Usage: " is 7 characters, so "Usage: tool -x" keeps "tool -x".
        synopsis.emplace_back(Trimmed(std::string_view(lines[at]).substr(lines[at].starts_with(usage) ? 7 : 0)));
        ++at;
    }
    // A summary line must follow the synopsis.
    if (synopsis.empty() || at >= lines.size()) {
        error = "the help text does not start with \"" + usage + "\" and a summary";
        return false;
    }
    std::string summary = std::string(Trimmed(lines[at++]));
    if (summary.ends_with('.'))
        summary.pop_back();

    // Title is the name in capitals, section 1, empty date, source "name version".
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
        // "Options:" at column 0 becomes ".SH OPTIONS".
        if (Indent(line) == 0 && line.ends_with(':')) {
            out << ".SH " << Roff(Upper(line.substr(0, line.size() - 1))) << '\n';
            section = true;
            paragraph = false;
            continue;
        }
        // Prose before the first heading goes under DESCRIPTION.
        if (!section) {
            out << ".SH DESCRIPTION\n";
            section = true;
        }
        const std::size_t gap = text.find("  ");
        // A non-blank next line indented more than two spaces deeper makes an item with no text on
        // its own line.
        const bool nextDeeper = at + 1 < lines.size() && Indent(lines[at + 1]) > Indent(line) + 2
                                && !Trimmed(lines[at + 1]).empty();
        if (Indent(line) == 2 && (gap != std::string_view::npos || nextDeeper)) {
            // With no gap, substr(0, npos) makes the whole text the item: "  -v  verbose" gives
            // ".TP", ".B \-v" and "verbose".
            out << ".TP\n.B " << Roff(text.substr(0, gap)) << '\n';
            if (gap != std::string_view::npos)
                out << Roff(Trimmed(text.substr(gap))) << '\n';
            paragraph = true;
            continue;
        }
        // A deeper line continues the item or paragraph above; only a line at indent 2 or less
        // after a blank line or heading opens .PP.
        if (!paragraph && Indent(line) <= 2)
            out << ".PP\n";
        out << Roff(text) << '\n';
        paragraph = true;
    }
    return true;
}

