#include "common/InputFile.h"

#include <iterator>

#include "common/AtomicFile.h"

bool ReadInput(const std::string& path, std::istream& standardInput, std::string& content)
{
    if (path != "-")
        return ReadWholeFile(path, content);
    content.assign(std::istreambuf_iterator<char>(standardInput), std::istreambuf_iterator<char>());
    return !standardInput.bad();
}
