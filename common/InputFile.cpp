#include "common/InputFile.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "common/AtomicFile.h"
#include "common/Utf8Path.h"

namespace {

// Standard input is read in blocks of this size: a byte at a time cost three times the reading.
constexpr std::size_t kBlockBytes = std::size_t{1} << 20;

InputRead ReadStream(std::istream& input, std::size_t maxBytes, std::string& content)
{
    content.clear();
    std::vector<char> block(kBlockBytes);
    while (input) {
        // One byte past the limit tells a full input from a larger one.
        const std::size_t room = maxBytes - content.size() + 1;
        input.read(block.data(), static_cast<std::streamsize>(std::min(block.size(), room)));
        content.append(block.data(), static_cast<std::size_t>(input.gcount()));
        if (content.size() > maxBytes) {
            content.clear();
            return InputRead::TooLarge;
        }
    }
    return input.bad() ? InputRead::Unreadable : InputRead::Read;
}

}  // namespace

InputRead ReadInput(const std::string& path, std::istream& standardInput, std::size_t maxBytes, std::string& content)
{
    if (path == "-")
        return ReadStream(standardInput, maxBytes, content);
    // Sized before it is read; what is not a regular file is left to the read to refuse.
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(PathFromUtf8(path), error);
    if (!error && size > maxBytes)
        return InputRead::TooLarge;
    if (!ReadWholeFile(path, content))
        return InputRead::Unreadable;
    if (content.size() > maxBytes) {
        content.clear();
        return InputRead::TooLarge;
    }
    return InputRead::Read;
}

std::string TooLargeInputText(const std::string& path, std::size_t maxBytes, const std::string& what)
{
    const std::string name = path == "-" ? "standard input" : path;
    const std::string limit = maxBytes % (std::size_t{1} << 20) == 0 ? std::to_string(maxBytes >> 20) + " MiB"
                                                                      : std::to_string(maxBytes) + " bytes";
    return name + ": more than " + limit + ", the largest " + what + " this tool reads";
}
