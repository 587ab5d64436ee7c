/*
 * Converts a 24-bit capture's pixels from Display P3 to sRGB in place, channel by channel, through
 * two lookup tables built on each call. Each stored byte is linearised through a 256-entry table
 * of the sRGB decoding curve. The three linear values are mixed by the fixed matrix. Each result
 * is encoded again through a 4097-entry table of the inverse curve, read with linear
 * interpolation.
 */
#include "screen/DisplayP3.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Linear Display P3 to linear sRGB (both with the D65 white).
constexpr double kToSrgb[3][3] = {
    {1.2249, -0.2247, 0.0},
    {-0.0420, 1.0419, 0.0},
    {-0.0197, -0.0786, 1.0979},
};

double Linear(double encoded)
{
    // The standard sRGB decoding curve: for example, 0.5 gives ((0.5 + 0.055) / 1.055)^2.4, about
    // 0.214.
    return encoded <= 0.04045 ? encoded / 12.92 : std::pow((encoded + 0.055) / 1.055, 2.4);
}

double Encoded(double linear)
{
    // The inverse curve; its linear segment below the threshold keeps 0 at exactly 0.
    return linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
}

}  // namespace

bool DisplayP3ToSrgb(CxImage& image)
{
    // Other depths return false and leave the pixels as they are.
    if (image.IsEmpty() || image.BitsPerPixel() != 24)
        return false;
    std::array<double, 256> linear{};
    for (int v = 0; v < 256; ++v)
        linear[static_cast<std::size_t>(v)] = Linear(v / 255.0);
    // The curve back, tabulated finely enough that the rounding to bytes decides.
    constexpr int kSteps = 4096;
    std::array<float, kSteps + 1> encoded{};
    for (int i = 0; i <= kSteps; ++i)
        encoded[static_cast<std::size_t>(i)] = static_cast<float>(255 * Encoded(static_cast<double>(i) / kSteps));
    auto encode = [&encoded](double v) {
        // Out-of-gamut results are clipped to [0, 1] here, before the table is read.
        const double at = std::clamp(v, 0.0, 1.0) * kSteps;
        // Capping i at kSteps - 1 keeps i + 1 inside the table: v = 1 gives at = 4096, i = 4095, f
        // = 1, so level is the last entry.
        const int i = std::min(static_cast<int>(at), kSteps - 1);
        const double f = at - i;
        const double level = (1 - f) * encoded[static_cast<std::size_t>(i)] + f * encoded[static_cast<std::size_t>(i) + 1];
        return static_cast<std::uint8_t>(std::clamp(static_cast<int>(std::lround(level)), 0, 255));
    };
    for (int y = 0; y < image.Height(); ++y) {
        std::uint8_t* row = image.StoredRow(y);
        for (int x = 0; x < image.Width(); ++x) {
            std::uint8_t* bgr = row + 3 * static_cast<std::size_t>(x);
            // Stored pixels are blue, green, red, so the bytes are read in reverse to get red,
            // green, blue.
            const double rgb[3] = {linear[bgr[2]], linear[bgr[1]], linear[bgr[0]]};
            std::uint8_t out[3];
            for (int k = 0; k < 3; ++k)
                out[k] = encode(kToSrgb[k][0] * rgb[0] + kToSrgb[k][1] * rgb[1] + kToSrgb[k][2] * rgb[2]);
            // All three outputs are computed before any byte is written, because each one needs
            // all three inputs.
            bgr[0] = out[2];
            bgr[1] = out[1];
            bgr[2] = out[0];
        }
    }
    return true;
}
