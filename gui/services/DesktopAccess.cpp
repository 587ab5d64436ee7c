/*
 * Builds the two desktop accesses without windows: one fixed with its hint, and one that the
 * window opens later through its opener.
 */
#include "gui/services/DesktopAccess.h"

std::shared_ptr<DesktopAccess> NoDesktopAccess(std::string hiddenGameHint)
{
    return DesktopAccessOn(std::make_unique<CNoDesktop>(), std::move(hiddenGameHint));
}

std::shared_ptr<DesktopAccess> LateDesktopAccess(DesktopOpener open)
{
    auto late = std::make_unique<CLateDesktop>();
    // Taken before the move; it stays valid while the access's backends keep the backend alive.
    CLateDesktop* desktop = late.get();
    std::shared_ptr<DesktopAccess> access = DesktopAccessOn(std::move(late), {});
    access->open = std::move(open);
    access->late = desktop;
    return access;
}
