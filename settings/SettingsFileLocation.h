#pragma once

#include <string>

// The settings file of the user, where the window keeps it on Linux: "Tavrin Pello/settings.ini"
// in the configuration folder ($XDG_CONFIG_HOME when it is an absolute path, else ~/.config),
// so that the command-line tools share the window's values. Empty when neither is known.
// Either argument may be null (the variable is unset).
std::string UserSettingsFile(const char* xdgConfigHome, const char* home);
