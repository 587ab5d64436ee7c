// Mouse input for the Windows ring's scripts, through the Win32 backend: points are client
// pixels of the top-level window with the given title.
//   tp-wine-pointer TITLE drag X1 Y1 X2 Y2 | click X Y | rightclick X Y
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/ProgramStart.h"
#include "platform/win32/Win32Desktop.h"

#include <windows.h>

namespace {

// Prints the message on standard error with the tool's prefix and gives exit status 1 for main to
// return.
int Fail(const std::string& message)
{
    std::fprintf(stderr, "tp-wine-pointer: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args = StartProgram(argc, argv);
    // args[0] is the title and args[1] the action: drag takes four numbers and the other actions
    // two, so 6 or 4 arguments in all; an unknown action with two numbers passes this check and is
    // rejected at the end.
    const std::size_t count = args.size() >= 2 && args[1] == "drag" ? 6 : 4;
    if (args.size() != count)
        return Fail("usage: TITLE drag X1 Y1 X2 Y2 | click X Y | rightclick X Y");
    std::string error;
    auto desktop = CWin32Desktop::Open(error);
    if (!desktop)
        return Fail(error);
    const WindowHandle window = desktop->FindByExactTitle(args[0]);
    if (window == kNoWindow)
        return Fail("no window titled " + args[0]);
    std::vector<ImagePoint> points;
    // Each pair from args[2] on becomes a screen point; atoi turns a non-number into 0.
    for (std::size_t i = 2; i + 1 < args.size(); i += 2) {
        ImagePoint at{std::atoi(args[i].c_str()), std::atoi(args[i + 1].c_str())};
        if (!desktop->ClientToScreen(window, at))
            return Fail("the window has gone");
        points.push_back(at);
    }
    // Each event is followed by a 60 ms pause, giving the window time to handle it before the next
    // one.
    const auto send = [&](unsigned flags, ImagePoint at) {
        desktop->Send(flags, at);
        ::Sleep(60);
    };
    if (args[1] == "drag") {
        // The pointer moves to the start before pressing, then five steps bring it to points[1]
        // exactly at step 5.
        send(kPointerMove, points[0]);
        send(kPointerMove | kPointerLeftDown, points[0]);
        for (int step = 1; step <= 5; ++step)
            send(kPointerMove, {points[0].x + (points[1].x - points[0].x) * step / 5,
                                points[0].y + (points[1].y - points[0].y) * step / 5});
        send(kPointerLeftUp, points[1]);
    } else if (args[1] == "click") {
        send(kPointerMove, points[0]);
        // Press and release go in one Send with both flags set.
        send(kPointerLeftDown | kPointerLeftUp, points[0]);
    } else if (args[1] == "rightclick") {
        send(kPointerMove, points[0]);
        send(kPointerRightDown | kPointerRightUp, points[0]);
    } else {
        return Fail("unknown action " + args[1]);
    }
    return 0;
}
