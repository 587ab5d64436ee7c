#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "settings/SettingsModel.h"

// An INI text kept line by line, so that a rewrite changes only the values it sets and keeps
// everything else, lines it cannot read included. Sections "[name]", values "name=text";
// section and value names compare without regard to case. In a value's text a backslash,
// CR and LF are written as \\, \r and \n, so every text fits on its line.
class CIniDocument
{
public:
    explicit CIniDocument(std::string_view text = {});

    bool HasSection(std::string_view section) const;
    // The section's values in file order, the first of duplicate names only.
    SettingValues Section(std::string_view section) const;
    // Replaces the first value of that name in the section, or adds it at the section's end
    // (adding the section at the end of the text when there is none).
    void Set(std::string_view section, std::string_view name, std::string_view text);
    std::string Text() const;

private:
    // Index of the section's header line, or npos.
    std::size_t FindSection(std::string_view section) const;
    // One past the section's last line.
    std::size_t SectionEnd(std::size_t header) const;

    std::vector<std::string> m_lines;
};

std::string EscapeIniValue(std::string_view text);
std::string UnescapeIniValue(std::string_view text);
