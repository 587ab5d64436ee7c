#include "gui/services/DesktopAccess.h"

std::shared_ptr<DesktopAccess> NoDesktopAccess(std::string hiddenGameHint)
{
    return DesktopAccessOn(std::make_unique<CNoDesktop>(), std::move(hiddenGameHint));
}
