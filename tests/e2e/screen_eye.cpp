// The test's own eye on a PipeWire screen stream of the session (the default remote), kept
// open: a screen stream sends frames only when the screen changes, and a newcomer may be given
// an old one. Reads commands from stdin, one a line, and answers each with a line:
//   pixel X Y    the colour of that pixel of the last frame, as "R G B"
//   save FILE    the last frame saved as a BMP picture: "saved" or "failed"
// Usage: screen_eye NODE
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

#include "platform/portal/PipeWireStream.h"
#include "screen/BmpFile.h"
#include "screen/ImagePixels.h"

int main(int argc, char** argv)
{
    constexpr int kFirstFrameWaitMs = 10000;
    if (argc != 2) {
        std::cerr << "usage: screen_eye NODE\n";
        return 2;
    }
    std::string error;
    const auto stream = PipeWireStream::Open(-1, static_cast<std::uint32_t>(std::atoi(argv[1])), error);
    int width = 0, height = 0;
    if (!stream || !stream->FrameSize(width, height, kFirstFrameWaitMs, error)) {
        std::cerr << "screen_eye: " << error << '\n';
        return 1;
    }
    std::cout << "ready " << width << "x" << height << std::endl;
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream words(line);
        std::string command, file;
        int x = 0, y = 0;
        CxImage frame;
        words >> command;
        const bool copied = stream->FrameSize(width, height, 0, error)
            && stream->CopyLastFrame({0, 0, width, height}, frame, 0, 0);
        if (command == "pixel" && (words >> x >> y) && copied) {
            const Rgb pixel = PixelAt(frame, x, y);
            std::cout << int(pixel.red) << ' ' << int(pixel.green) << ' ' << int(pixel.blue) << std::endl;
        } else if (command == "save" && (words >> file)) {
            std::cout << (copied && SaveBmpFile(frame, file) ? "saved" : "failed") << std::endl;
        } else {
            std::cout << "failed" << std::endl;
        }
    }
    return 0;
}
