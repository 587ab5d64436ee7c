#pragma once

#include <string>

// The command built with the desktop's client libraries (X11, Wayland, the portal's bus and
// PipeWire), which take longer to load than a screenshot takes to read: a scan of the desktop
// hands itself over to it, a scan of a file never loads them. It is looked for beside the
// running program (a build) and in its installed folder, relative to the program's.
//
// Runs it in this process with the same arguments; returns only when it cannot be run, with
// the reason.
std::string HandOverToLiveHelper(char** argv, const std::string& helperName, const std::string& installedFolder);
