/*
 * Holds an INI file as its list of lines and reads or changes values in it, so lines it never
 * edits are written back byte for byte. Section and value names match without regard to ASCII
 * case, and the first match wins. Values are escaped on writing and unescaped on reading, so
 * newlines and CRs stay on one line. Set edits one line in place or inserts a new one; Text joins
 * the lines back with LF.
 */
#include "settings/IniDocument.h"

#include <string>

namespace {

// The same not-found value marks a missing section for FindSection and a missing '=' for find.
constexpr std::size_t kNone = std::string::npos;

// Only spaces and tabs are trimmed.
std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// Only A to Z are folded, so other bytes must match exactly.
bool SameNoCase(std::string_view left, std::string_view right)
{
    if (left.size() != right.size())
        return false;
    for (std::size_t i = 0; i < left.size(); ++i) {
        char a = left[i];
        char b = right[i];
        if (a >= 'A' && a <= 'Z')
            a = static_cast<char>(a - 'A' + 'a');
        if (b >= 'A' && b <= 'Z')
            b = static_cast<char>(b - 'A' + 'a');
        if (a != b)
            return false;
    }
    return true;
}

// The name in "[name]", or false when the line is no section header.
bool HeaderName(std::string_view line, std::string_view& name)
{
    line = Trimmed(line);
    if (line.size() < 2 || line.front() != '[' || line.back() != ']')
        return false;
    // "[ Game ]" gives the name "Game".
    name = Trimmed(line.substr(1, line.size() - 2));
    return true;
}

// Name and raw text of "name=text"; false for comments and other lines.
bool ValueLine(std::string_view line, std::string_view& name, std::string_view& text)
{
    const std::string_view trimmed = Trimmed(line);
    if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '#' || trimmed.front() == '[')
        return false;
    // The name is trimmed but the text is not: "a = b" gives the value " b".
    const std::size_t equals = line.find('=');
    if (equals == kNone)
        return false;
    name = Trimmed(line.substr(0, equals));
    text = line.substr(equals + 1);
    // A line such as "=x" has an empty name and is not a value.
    return !name.empty();
}

// A line without the CR of a CR LF ending; the line itself keeps it, so a rewrite gives back
// every foreign line byte for byte.
std::string_view Content(const std::string& line)
{
    std::string_view content(line);
    if (!content.empty() && content.back() == '\r')
        content.remove_suffix(1);
    return content;
}

}  // namespace

// Example: a, newline, b becomes a, backslash, n, b.
std::string EscapeIniValue(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (char ch : text) {
        switch (ch) {
        case '\\': escaped += "\\\\"; break;
        case '\n': escaped += "\\n"; break;
        case '\r': escaped += "\\r"; break;
        default: escaped += ch; break;
        }
    }
    return escaped;
}

std::string UnescapeIniValue(std::string_view text)
{
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A lone backslash at the end is kept as it is.
        if (text[i] != '\\' || i + 1 == text.size()) {
            plain += text[i];
            continue;
        }
        const char next = text[++i];
        if (next == 'n')
            plain += '\n';
        else if (next == 'r')
            plain += '\r';
        else if (next == '\\')
            plain += '\\';
        else {
            // Not one of ours: kept as it stands.
            plain += '\\';
            plain += next;
        }
    }
    return plain;
}

// Lines are split at LF, each keeping its CR. Empty text gives no lines, and a final LF adds no
// empty line.
CIniDocument::CIniDocument(std::string_view text)
{
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        m_lines.emplace_back(text.substr(0, end));
        if (end == kNone)
            break;
        text.remove_prefix(end + 1);
    }
}

// Only the first header with a matching name is found; later sections of the same name are never
// read or changed.
std::size_t CIniDocument::FindSection(std::string_view section) const
{
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        std::string_view name;
        if (HeaderName(Content(m_lines[i]), name) && SameNoCase(name, section))
            return i;
    }
    return kNone;
}

// Returns the index of the next header, or the line count when none follows.
std::size_t CIniDocument::SectionEnd(std::size_t header) const
{
    std::size_t end = header + 1;
    std::string_view name;
    while (end < m_lines.size() && !HeaderName(Content(m_lines[end]), name))
        ++end;
    return end;
}

bool CIniDocument::HasSection(std::string_view section) const
{
    return FindSection(section) != kNone;
}

SettingValues CIniDocument::Section(std::string_view section) const
{
    SettingValues values;
    const std::size_t header = FindSection(section);
    if (header == kNone)
        return values;
    const std::size_t end = SectionEnd(header);
    for (std::size_t i = header + 1; i < end; ++i) {
        std::string_view name;
        std::string_view text;
        if (!ValueLine(Content(m_lines[i]), name, text))
            continue;
        // A name seen earlier in the section hides later duplicates, matching the line Set would
        // replace.
        bool seen = false;
        for (const SettingValue& value : values)
            seen = seen || SameNoCase(value.name, name);
        if (!seen)
            values.push_back({std::string(name), UnescapeIniValue(text)});
    }
    return values;
}

void CIniDocument::Set(std::string_view section, std::string_view name, std::string_view text)
{
    // The name is written as given; only the value is escaped.
    std::string line(name);
    line += '=';
    line += EscapeIniValue(text);

    std::size_t header = FindSection(section);
    // A missing section goes at the end, after a blank line unless the last line is already blank.
    if (header == kNone) {
        if (!m_lines.empty() && !Trimmed(Content(m_lines.back())).empty())
            m_lines.emplace_back();
        m_lines.push_back("[" + std::string(section) + "]");
        header = m_lines.size() - 1;
    }
    const std::size_t end = SectionEnd(header);
    for (std::size_t i = header + 1; i < end; ++i) {
        std::string_view existing;
        std::string_view oldText;
        if (ValueLine(Content(m_lines[i]), existing, oldText) && SameNoCase(existing, name)) {
            // Only the first matching line is replaced, and the call returns there.
            m_lines[i] = std::move(line);
            return;
        }
    }
    // After the section's last value, before the blank lines that part it from the next one.
    std::size_t at = end;
    // Example: with lines "[a]", "x=1", "", "[b]", end is 3, at moves back to 2, and the new value
    // lands between "x=1" and the blank line.
    while (at > header + 1 && Trimmed(Content(m_lines[at - 1])).empty())
        --at;
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
}

std::string CIniDocument::Text() const
{
    std::string text;
    for (const std::string& line : m_lines) {
        // Each line gets an LF, so text without a final newline gains one on rewrite.
        text += line;
        text += '\n';
    }
    return text;
}
