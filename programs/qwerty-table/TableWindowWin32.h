#pragma once

#include "platform/sim/TableHost.h"

struct TableOptions;

// The table in a plain Win32 window at its zoom, drawn by the same renderer as everywhere,
// taking the real mouse; the prompt windows between games come and go as top-level windows of
// their own. Runs until the window is closed; the process's exit code.
int RunTableWindow(int argc, char** argv, CTableHost& host, const TableOptions& options);
