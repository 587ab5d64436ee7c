/*
 * Brings a capture back to zoom 1. Each wanted pixel's centre is mapped into the capture through
 * the placement's origin and scale. Smooth sampling blends the four capture pixels around that
 * point. Blocky sampling takes the single pixel BlockyCapturePixel picks. 24-bit pictures are read
 * straight from their stored rows, and points outside them read as black; other depths go through
 * PixelAt.
 */
#include "screen/SheetTemplates.h"

#include <vector>

// The zoom-1 picture of the rectangle (from the origin) as the capture shows it: each zoom-1
// pixel sampled where its centre falls. At zoom 1 on a whole origin, the pixels.
FloatImage SampleBack(const CxImage& image, const BoardPlacement& p, int left, int top, int width, int height,
                      CaptureSampling sampling)
{
    const bool blocky = sampling == CaptureSampling::Blocky;
    FloatImage out;
    out.width = width;
    out.height = height;
    out.rgb.assign(3 * static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0.0f);
    std::vector<int> xs(static_cast<std::size_t>(width));
    std::vector<float> wx(static_cast<std::size_t>(width));
    // Each column's capture pixel and fraction are worked out once here and reused on every row.
    // For blocky sampling wx stays 0.
    for (int i = 0; i < width; ++i) {
        if (blocky) {
            xs[static_cast<std::size_t>(i)] = BlockyCapturePixel(p.x, p.scale, left + i);
            continue;
        }
        // Example: origin x 10.25, scale 1, left + i = 0 gives u = 10.25, so x0 = 10 and fx =
        // 0.25.
        const double u = p.x + p.scale * (left + i + 0.5) - 0.5;
        xs[static_cast<std::size_t>(i)] = static_cast<int>(std::floor(u));
        wx[static_cast<std::size_t>(i)] = static_cast<float>(u - std::floor(u));
    }
    const bool raw = image.BitsPerPixel() == 24;
    // A stored row of a 24-bit picture, or null outside it (or for other depths).
    auto rowAt = [&image, raw](int y) -> const std::uint8_t* {
        // A top-down y maps to stored row Height() - 1 - y.
        return raw && y >= 0 && y < image.Height() ? image.StoredRow(image.Height() - 1 - y) : nullptr;
    };
    auto pixel = [&image, raw](const std::uint8_t* row, int x, int y, float* c) {
        if (raw) {
            if (row && x >= 0 && x < image.Width()) {
                const std::uint8_t* at = row + 3 * static_cast<std::size_t>(x);
                // Stored bytes come blue, green, red and are turned into red, green, blue.
                c[0] = at[2];
                c[1] = at[1];
                c[2] = at[0];
            } else {
                c[0] = c[1] = c[2] = 0;
            }
            return;
        }
        const Rgb colour = PixelAt(image, x, y);
        c[0] = colour.red;
        c[1] = colour.green;
        c[2] = colour.blue;
    };
    for (int j = 0; j < height; ++j) {
        const double v = p.y + p.scale * (top + j + 0.5) - 0.5;
        const int y0 = blocky ? BlockyCapturePixel(p.y, p.scale, top + j) : static_cast<int>(std::floor(v));
        // With blocky sampling both fractions are 0, so the blend returns pixel a alone.
        const float fy = blocky ? 0.0f : static_cast<float>(v - y0);
        const std::uint8_t* row0 = rowAt(y0);
        const std::uint8_t* row1 = rowAt(y0 + 1);
        // Pixels whose four neighbours all lie in the picture are read straight from its rows.
        const int wholeUpTo = row0 && row1 ? image.Width() - 1 : 0;
        for (int i = 0; i < width; ++i) {
            const int x0 = xs[static_cast<std::size_t>(i)];
            const float fx = wx[static_cast<std::size_t>(i)];
            float* o = out.At(i, j);
            auto blend = [o, fx, fy](auto a, auto b, auto c, auto d, auto channel) {
                for (int k = 0; k < 3; ++k) {
                    const float ak = a[channel(k)], bk = b[channel(k)], ck = c[channel(k)], dk = d[channel(k)];
                    o[k] = (1 - fy) * ((1 - fx) * ak + fx * bk) + fy * ((1 - fx) * ck + fx * dk);
                }
            };
            if (x0 >= 0 && x0 < wholeUpTo) {
                const std::uint8_t* top = row0 + 3 * static_cast<std::size_t>(x0);
                const std::uint8_t* bottom = row1 + 3 * static_cast<std::size_t>(x0);
                // Channel 2 - k reads the stored blue-green-red bytes in red, green, blue order.
                blend(top, top + 3, bottom, bottom + 3, [](int k) { return 2 - k; });
                continue;
            }
            // At the edges each neighbour is fetched alone. On the 24-bit path, neighbours outside
            // read black, so border pixels blend toward black.
            float a[3], b[3], c[3], d[3];
            pixel(row0, x0, y0, a);
            pixel(row0, x0 + 1, y0, b);
            pixel(row1, x0, y0 + 1, c);
            pixel(row1, x0 + 1, y0 + 1, d);
            blend(a, b, c, d, [](int k) { return k; });
        }
    }
    return out;
}

