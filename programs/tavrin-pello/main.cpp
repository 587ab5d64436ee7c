#include <cstdlib>
#include <iostream>

#include "programs/tavrin-pello/GridlarkApp.h"
#include "programs/tavrin-pello/StartOptions.h"

int main(int argc, char** argv)
{
    if (const auto answered = AnswerBeforeQt(argc, argv, std::cout, std::cerr))
        return *answered;
    if (const auto platform =
            ForcedQtPlatform(std::getenv("WAYLAND_DISPLAY"), std::getenv("DISPLAY"), std::getenv("QT_QPA_PLATFORM")))
        ::setenv("QT_QPA_PLATFORM", platform->c_str(), 1);
    CGridlarkApp app(argc, argv);
    if (const auto rejected = RejectLeftoverArguments(argc, argv, std::cerr))
        return *rejected;
    return app.InitInstance();
}
