#include "screen/Resample.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/LargeMemory.h"
#include "screen/ImagePixels.h"

namespace {

struct Tap
{
    int source;
    float weight;
};

// For each output index, the source indices under it and their weights (summing to at most 1:
// what lies outside the source counts as black), in one list: output i owns
// taps[first[i]] .. taps[first[i + 1] - 1].
struct TapList
{
    std::vector<Tap> taps;
    std::vector<std::size_t> first;
};

TapList Taps(int sourceSize, int outSize, double scale, double phase, ScaleFilter filter)
{
    TapList list;
    list.first.reserve(static_cast<std::size_t>(outSize) + 1);
    list.taps.reserve(static_cast<std::size_t>(outSize) * 3);
    for (int i = 0; i < outSize; ++i) {
        list.first.push_back(list.taps.size());
        switch (filter) {
        case ScaleFilter::Nearest: {
            const int s = static_cast<int>(std::floor((i + 0.5 - phase) / scale));
            if (s >= 0 && s < sourceSize)
                list.taps.push_back({s, 1.0f});
            break;
        }
        case ScaleFilter::Area: {
            const double lo = (i - phase) / scale;
            const double hi = (i + 1 - phase) / scale;
            for (int s = std::max(0, static_cast<int>(std::floor(lo))); s < sourceSize && s < hi; ++s) {
                const double cover = std::min(hi, s + 1.0) - std::max(lo, static_cast<double>(s));
                if (cover > 0)
                    list.taps.push_back({s, static_cast<float>(cover / (hi - lo))});
            }
            break;
        }
        case ScaleFilter::Tent: {
            const double centre = (i + 0.5 - phase) / scale;
            const double reach = std::max(1.0, 1.0 / scale);
            // Normalised over every source place, those outside too (they are black).
            double total = 0;
            const int from = static_cast<int>(std::floor(centre - reach)), to = static_cast<int>(std::ceil(centre + reach));
            for (int s = from; s <= to; ++s)
                total += std::max(0.0, 1 - std::abs(s + 0.5 - centre) / reach);
            for (int s = std::max(0, from); s <= to && s < sourceSize; ++s) {
                const double weight = std::max(0.0, 1 - std::abs(s + 0.5 - centre) / reach);
                if (weight > 0)
                    list.taps.push_back({s, static_cast<float>(weight / total)});
            }
            break;
        }
        }
    }
    list.first.push_back(list.taps.size());
    return list;
}

}  // namespace

bool RenderScaled(const CxImage& source, double scale, double phaseX, double phaseY, ScaleFilter filter, CxImage& out)
{
    if (source.IsEmpty() || !(scale >= 0.1 && scale <= 8.0) || std::abs(phaseX) > 16 || std::abs(phaseY) > 16) {
        out.Destroy();
        return false;
    }
    const int width = std::max(1, static_cast<int>(std::ceil(source.Width() * scale + phaseX)));
    const int height = std::max(1, static_cast<int>(std::ceil(source.Height() * scale + phaseY)));
    if (!out.Create(width, height, 24, CxImage::Pixels::Unset))  // every pixel written below
        return false;
    const auto across = Taps(source.Width(), width, scale, phaseX, filter);
    const auto down = Taps(source.Height(), height, scale, phaseY, filter);
    // Rows first: each source row once across, then the output rows from those.
    LargeVector<float> rows;
    rows.resize(3 * static_cast<std::size_t>(width)
                * static_cast<std::size_t>(source.Height()));  // each one written first
    std::vector<float> line(3 * static_cast<std::size_t>(source.Width()));
    const bool bgr = source.BitsPerPixel() == 24;
    for (int y = 0; y < source.Height(); ++y) {
        // A 24-bit picture's row straight from its bytes: the scan renders hundreds of small
        // templates, where a call per pixel weighed more than the sums.
        const std::uint8_t* stored = bgr ? source.StoredRow(source.Height() - 1 - y) : nullptr;
        for (int x = 0; x < source.Width(); ++x) {
            const Rgb c = stored ? Rgb{stored[3 * x + 2], stored[3 * x + 1], stored[3 * x]} : PixelAt(source, x, y);
            line[3 * static_cast<std::size_t>(x)] = c.red;
            line[3 * static_cast<std::size_t>(x) + 1] = c.green;
            line[3 * static_cast<std::size_t>(x) + 2] = c.blue;
        }
        float* row = rows.data() + 3 * static_cast<std::size_t>(width) * static_cast<std::size_t>(y);
        for (int x = 0; x < width; ++x) {
            float r = 0, g = 0, b = 0;
            for (std::size_t t = across.first[static_cast<std::size_t>(x)]; t < across.first[static_cast<std::size_t>(x) + 1]; ++t) {
                const Tap& tap = across.taps[t];
                const float* c = &line[3 * static_cast<std::size_t>(tap.source)];
                r += tap.weight * c[0];
                g += tap.weight * c[1];
                b += tap.weight * c[2];
            }
            row[3 * x] = r;
            row[3 * x + 1] = g;
            row[3 * x + 2] = b;
        }
    }
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(static_cast<int>(v + 0.5f), 0, 255)); };
    // Each output row a tap at a time over the whole row (which the compiler vectorises), each
    // value summed in the taps' order as before.
    const std::size_t rowFloats = 3 * static_cast<std::size_t>(width);
    std::vector<float> sums(rowFloats);
    for (int y = 0; y < height; ++y) {
        std::fill(sums.begin(), sums.end(), 0.0f);
        for (std::size_t t = down.first[static_cast<std::size_t>(y)]; t < down.first[static_cast<std::size_t>(y) + 1]; ++t) {
            const Tap& tap = down.taps[t];
            const float* from = rows.data() + rowFloats * static_cast<std::size_t>(tap.source);
            for (std::size_t i = 0; i < rowFloats; ++i)
                sums[i] += tap.weight * from[i];
        }
        std::uint8_t* target = out.StoredRow(height - 1 - y);
        for (int x = 0; x < width; ++x) {
            target[3 * x] = byte(sums[3 * static_cast<std::size_t>(x) + 2]);
            target[3 * x + 1] = byte(sums[3 * static_cast<std::size_t>(x) + 1]);
            target[3 * x + 2] = byte(sums[3 * static_cast<std::size_t>(x)]);
        }
    }
    return true;
}
