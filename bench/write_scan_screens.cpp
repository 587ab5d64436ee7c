// Writes the screens of the scan benchmark as PNG files, for timing the whole tavrin-scan
// command on them (tools/time_scan.sh): screen-WIDTHxHEIGHT-PERCENT.png in the given folder.

#include <cstdio>
#include <string>

#include "screen/ImageFiles.h"
#include "ScanScreens.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: write-scan-screens FOLDER\n");
        return 2;
    }
    struct Shot
    {
        int width, height, percent;
    };
    for (const Shot shot : {Shot{1920, 1080, 0}, Shot{1920, 1080, 100}, Shot{1920, 1080, 125}, Shot{1920, 1080, 150},
                            Shot{1920, 1080, 200}, Shot{3840, 2160, 0}, Shot{3840, 2160, 100}, Shot{3840, 2160, 150},
                            Shot{3840, 2160, 200}}) {
        const std::string path = std::string(argv[1]) + "/screen-" + std::to_string(shot.width) + "x"
            + std::to_string(shot.height) + "-" + std::to_string(shot.percent) + ".png";
        std::string error;
        if (!SavePngFile(Screen(shot.width, shot.height, shot.percent), path, error)) {
            std::fprintf(stderr, "write-scan-screens: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
