#pragma once

#include <string>
#include <string_view>

// Writes content to a temporary file in the target's folder, flushes it and renames it over
// the target. On any failure the target is left as it was, the temporary file removed, and
// error (when given) gets the system's reason.
[[nodiscard]] bool WriteFileAtomically(const std::string& path, std::string_view content, std::string* error = nullptr);

// Reads a whole regular file (see ReadRegularFile); false when it cannot be opened or read.
[[nodiscard]] bool ReadWholeFile(const std::string& path, std::string& content);
