// Prints the size of the desktop Wine gives its programs, "WIDTHxHEIGHT", for the ring to
// check against the display it started.
#include <windows.h>

#include <cstdio>

int main()
{
    const int width = ::GetSystemMetrics(SM_CXSCREEN);
    const int height = ::GetSystemMetrics(SM_CYSCREEN);
    if (width <= 0 || height <= 0) {
        std::fprintf(stderr, "tp-wine-screen: GetSystemMetrics gives no screen\n");
        return 1;
    }
    std::printf("%dx%d\n", width, height);
    return 0;
}
