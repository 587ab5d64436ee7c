#include "programs/tavrin-scan/LiveHelper.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

#include "common/ProgramFolder.h"

std::string HandOverToLiveHelper(char** argv, const std::string& helperName, const std::string& installedFolder)
{
    const std::string folder = ProgramFolder();
    const std::string beside = folder + "/" + helperName;
    const std::string installed = folder + "/" + installedFolder + "/" + helperName;
    // Nothing written so far may be lost with this process's buffers.
    std::cout.flush();
    std::cerr.flush();
    for (const std::string& place : {beside, installed}) {
        ::execv(place.c_str(), argv);
        // A missing one is looked for in the next place; any other failure is the answer.
        if (errno != ENOENT)
            return "the desktop reader " + place + " cannot be started: " + std::strerror(errno);
    }
    return "the desktop reader " + helperName + " is missing (looked for in " + folder + " and " + installed + ")";
}
