/*
 * Builds the settings path from XDG_CONFIG_HOME when it is absolute, else from HOME plus
 * "/.config".
 */
#include "settings/SettingsFileLocation.h"

std::string UserSettingsFile(const char* xdgConfigHome, const char* home)
{
    std::string folder;
    if (xdgConfigHome && xdgConfigHome[0] == '/')
        folder = xdgConfigHome;
    else if (home && home[0] != '\0')
        folder = std::string(home) + "/.config";
    else
        return {};
    return folder + "/Tavrin Pello/settings.ini";
}
