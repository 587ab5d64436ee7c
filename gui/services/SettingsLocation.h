#pragma once

#include <string>

// The settings file in the user's configuration folder (on Linux
// ~/.config/Tavrin Pello/settings.ini). Needs the application's name set first.
std::string DefaultSettingsFile();
