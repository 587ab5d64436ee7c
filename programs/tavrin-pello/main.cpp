#include <cstdlib>
#include <iostream>

#include "programs/tavrin-pello/GridlarkApp.h"
#include "programs/tavrin-pello/StartOptions.h"

int main(int argc, char** argv)
{
    if (const auto answered = AnswerBeforeQt(argc, argv, std::cout, std::cerr))
        return *answered;
#ifndef _WIN32
    // Without a display Qt cannot start and would abort: say so in one line instead, and
    // refuse bad arguments as on a display. Qt's own -platform may name a plug-in that needs none.
    if (const auto refused = RefuseWithoutDisplay(argc, argv, std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"),
                                                  std::getenv("QT_QPA_PLATFORM"), std::cerr))
        return *refused;
    // A Wayland session: the window goes through XWayland, where the game can be seen.
    if (const auto platform =
            ForcedQtPlatform(std::getenv("WAYLAND_DISPLAY"), std::getenv("DISPLAY"), std::getenv("QT_QPA_PLATFORM")))
        ::setenv("QT_QPA_PLATFORM", platform->c_str(), 1);
#endif
    CGridlarkApp app(argc, argv);
    if (const auto rejected = RejectLeftoverArguments(argc, argv, std::cerr))
        return *rejected;
    return app.InitInstance();
}
