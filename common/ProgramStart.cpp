#include "common/ProgramStart.h"

#ifdef _WIN32
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <shellapi.h>

#include "common/Utf8Path.h"
#endif

std::vector<std::string> StartProgram(int argc, char** argv)
{
#ifdef _WIN32
    for (FILE* stream : {stdin, stdout, stderr})
        ::_setmode(::_fileno(stream), _O_BINARY);
    // argv holds the arguments in the ANSI code page, which cannot name every file; the wide
    // command line can.
    int count = 0;
    if (LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count)) {
        std::vector<std::string> arguments;
        for (int i = 1; i < count; ++i)
            arguments.push_back(Utf8FromPath(std::filesystem::path(wide[i])));
        ::LocalFree(wide);
        return arguments;
    }
#endif
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}
