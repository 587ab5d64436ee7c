#pragma once

#include <string>

// Reads a whole file, but only a regular one (symbolic links are followed): a FIFO, a
// directory or a device is refused at once, without being waited on. False with the reason in
// error ("not a regular file", or the system's own words) when the file cannot be read.
[[nodiscard]] bool ReadRegularFile(const std::string& path, std::string& content, std::string& error);

// Opens a regular file for reading under the same rules; the descriptor (to be closed by the
// caller), or -1 with the reason in error.
[[nodiscard]] int OpenRegularFile(const std::string& path, std::string& error);
