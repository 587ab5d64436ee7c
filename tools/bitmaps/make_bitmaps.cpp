// make-bitmaps OUTDIR: writes the program's bitmap resources as <id>.bmp (24-bit).

#include <iostream>
#include <string>

#include "screen/BmpFile.h"
#include "tools/bitmaps/BitmapArt.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: make-bitmaps OUTDIR\n";
        // Exit code 2 marks a wrong argument count.
        return 2;
    }
    const std::string folder = argv[1];
    // Each id in kBitmapIds is drawn and saved in turn as OUTDIR/<resource number>.bmp; the first
    // failure ends the run with code 1.
    for (const BitmapId id : kBitmapIds) {
        CxImage image;
        const std::string path = folder + "/" + std::to_string(ResourceNumber(id)) + ".bmp";
        if (!MakeBitmap(id, image) || !SaveBmpFile(image, path)) {
            std::cerr << "make-bitmaps: cannot write " << path << '\n';
            return 1;
        }
    }
    return 0;
}
