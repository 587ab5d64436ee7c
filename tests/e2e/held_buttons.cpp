// Tells whether the X server holds a pointer button down, as every client sees it: prints the
// buttons held ("none" when none) and exits 1 when one is, 0 when none is, 2 without a display.

#include <X11/Xlib.h>

#include <cstdio>

int main()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "held_buttons: cannot open the display\n");
        return 2;
    }
    ::Window root = 0, child = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned mask = 0;
    XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &x, &y, &mask);
    XCloseDisplay(display);
    const unsigned buttons[] = {Button1Mask, Button2Mask, Button3Mask, Button4Mask, Button5Mask};
    bool held = false;
    for (unsigned i = 0; i < 5; ++i)
        if (mask & buttons[i]) {
            std::printf("%sbutton %u", held ? ", " : "", i + 1);
            held = true;
        }
    std::printf("%s\n", held ? "" : "none");
    return held ? 1 : 0;
}
