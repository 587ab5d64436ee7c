#pragma once

#include "gui/services/ProgramServices.h"

// The settings file in the user's configuration folder, the sound output, the browser, the
// ticker, the X server's desktop and the user's cache folder.
ProgramServices StandardServices();
