#pragma once

#include "gui/services/ProgramServices.h"

// The settings (a file in the user's configuration folder; the registry on Windows), the sound
// output, the browser, the ticker, the session's desktop and the user's cache folder.
ProgramServices StandardServices();
