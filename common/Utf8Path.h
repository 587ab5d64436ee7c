#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Paths inside the program are UTF-8 text. A std::filesystem::path made from a plain string
// reads it in the system's narrow encoding, which on Windows is the ANSI code page, so every
// path goes through these two.
std::filesystem::path PathFromUtf8(std::string_view utf8);
std::string Utf8FromPath(const std::filesystem::path& path);
// With "/" between the names on every system, which Windows takes as well as "\\".
std::string GenericUtf8FromPath(const std::filesystem::path& path);
