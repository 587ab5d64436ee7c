#pragma once

#include <string>

#include "common/AtomicFile.h"

// Reading what the programs under test write: flat JSON objects of their own making.

// Empty while the program has not written the file yet: the callers poll for it.
inline std::string FileText(const std::string& path)
{
    std::string text;
    if (!ReadWholeFile(path, text))
        text.clear();
    return text;
}

// The string value of key; "<missing key>" when it is not there.
inline std::string JsonString(const std::string& json, const std::string& key)
{
    std::size_t at = json.find("\"" + key + "\": \"");
    if (at == std::string::npos)
        return "<missing " + key + ">";
    std::string value;
    for (at += key.size() + 5; at < json.size() && json[at] != '"'; ++at) {
        if (json[at] != '\\' || at + 1 >= json.size()) {
            value += json[at];
            continue;
        }
        const char escaped = json[++at];
        if (escaped == 'n')
            value += '\n';
        else if (escaped == 'u' && at + 4 < json.size())
            value += static_cast<char>(std::stoi(json.substr(at + 1, 4), nullptr, 16)), at += 4;
        else
            value += escaped;
    }
    return value;
}

// The number (or literal) value of key as written.
inline std::string JsonNumber(const std::string& json, const std::string& key)
{
    const std::size_t at = json.find("\"" + key + "\": ");
    if (at == std::string::npos)
        return "<missing " + key + ">";
    const std::size_t start = at + key.size() + 4;
    return json.substr(start, json.find_first_of(",}", start) - start);
}
