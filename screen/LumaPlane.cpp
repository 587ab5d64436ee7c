#include "screen/LumaPlane.h"

#include <algorithm>
#include <cstdint>

#include "screen/ImagePixels.h"

namespace {

// Integer weights of 0.299, 0.587 and 0.114, over 1024.
constexpr int kRedWeight = 306, kGreenWeight = 601, kBlueWeight = 117;

int LumaTimes1024(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return kRedWeight * red + kGreenWeight * green + kBlueWeight * blue;
}

// One top-down row of 24-bit pixels, or the colours of another depth through the palette.
void RowLuma(const CxImage& image, int y, int x0, int count, std::vector<int>& out)
{
    out.resize(static_cast<std::size_t>(count));
    if (image.BitsPerPixel() == 24) {
        const std::uint8_t* row = image.StoredRow(image.Height() - 1 - y) + 3 * static_cast<std::size_t>(x0);
        for (int i = 0; i < count; ++i, row += 3)
            out[static_cast<std::size_t>(i)] = LumaTimes1024(row[2], row[1], row[0]);
        return;
    }
    for (int i = 0; i < count; ++i) {
        const Rgb c = PixelAt(image, x0 + i, y);
        out[static_cast<std::size_t>(i)] = LumaTimes1024(c.red, c.green, c.blue);
    }
}

// Adds the red, green and blue of one top-down row's blocks to sums, three a block. A 24-bit
// picture's rows are added up first a byte at a time (which the compiler vectorises) in
// columns, which the block's last row then adds up a block at a time.
void AddBlockRow(const CxImage& image, int y, int block, int blocks, std::vector<std::uint32_t>& columns,
                 std::vector<long>& sums)
{
    if (image.BitsPerPixel() == 24) {
        const std::uint8_t* pixel = image.StoredRow(image.Height() - 1 - y);
        const std::size_t bytes = 3 * static_cast<std::size_t>(blocks) * static_cast<std::size_t>(block);
        columns.resize(bytes);
        std::uint32_t* column = columns.data();
        if (y % block == 0)
            for (std::size_t i = 0; i < bytes; ++i)
                column[i] = pixel[i];
        else
            for (std::size_t i = 0; i < bytes; ++i)
                column[i] += pixel[i];
        if (y % block != block - 1)
            return;
        for (std::size_t bx = 0; bx < static_cast<std::size_t>(blocks); ++bx) {
            long blue = 0, green = 0, red = 0;
            for (int dx = 0; dx < block; ++dx, column += 3) {
                blue += column[0];
                green += column[1];
                red += column[2];
            }
            sums[3 * bx] += red;
            sums[3 * bx + 1] += green;
            sums[3 * bx + 2] += blue;
        }
        return;
    }
    for (int x = 0; x < blocks * block; ++x) {
        const Rgb c = PixelAt(image, x, y);
        const std::size_t at = 3 * static_cast<std::size_t>(x / block);
        sums[at] += c.red;
        sums[at + 1] += c.green;
        sums[at + 2] += c.blue;
    }
}

}  // namespace

LumaPlane BlockLuma(const CxImage& image, int block)
{
    LumaPlane plane;
    if (image.IsEmpty() || block < 1)
        return plane;
    plane.width = image.Width() / block;
    plane.height = image.Height() / block;
    plane.values.resize(static_cast<std::size_t>(plane.width)
                        * static_cast<std::size_t>(plane.height));  // each one written below
    // Brightness is a weighted sum of the channels, so a block's is that of its channels' sums:
    // three additions a pixel, the weights once a block.
    std::vector<long> sums(3 * static_cast<std::size_t>(plane.width));
    std::vector<std::uint32_t> columns;
    const float scale = 1.0f / (1024.0f * static_cast<float>(block * block));
    for (int by = 0; by < plane.height; ++by) {
        std::fill(sums.begin(), sums.end(), 0L);
        for (int dy = 0; dy < block; ++dy)
            AddBlockRow(image, by * block + dy, block, plane.width, columns, sums);
        float* out = plane.values.data() + static_cast<std::size_t>(by) * static_cast<std::size_t>(plane.width);
        for (std::size_t bx = 0; bx < static_cast<std::size_t>(plane.width); ++bx)
            out[bx] = static_cast<float>(kRedWeight * sums[3 * bx] + kGreenWeight * sums[3 * bx + 1]
                                         + kBlueWeight * sums[3 * bx + 2])
                * scale;
    }
    return plane;
}

LumaPlane RegionLuma(const CxImage& image, int left, int top, int width, int height)
{
    LumaPlane plane;
    const int x0 = std::max(left, 0), y0 = std::max(top, 0);
    const int x1 = std::min(left + width, image.Width()), y1 = std::min(top + height, image.Height());
    if (x1 <= x0 || y1 <= y0)
        return plane;
    plane.width = x1 - x0;
    plane.height = y1 - y0;
    plane.values.resize(static_cast<std::size_t>(plane.width) * static_cast<std::size_t>(plane.height));
    std::vector<int> row;
    for (int y = y0; y < y1; ++y) {
        RowLuma(image, y, x0, plane.width, row);
        for (int i = 0; i < plane.width; ++i)
            plane.values[static_cast<std::size_t>(y - y0) * static_cast<std::size_t>(plane.width) + static_cast<std::size_t>(i)]
                = static_cast<float>(row[static_cast<std::size_t>(i)]) / 1024.0f;
    }
    return plane;
}

BoxSums::BoxSums(const LumaPlane& plane) : m_nStride(plane.width + 1)
{
    const std::size_t size = static_cast<std::size_t>(m_nStride) * static_cast<std::size_t>(plane.height + 1);
    // Only the zero row and column above and left of the plane are not written below.
    m_sums.resize(size);
    m_squares.resize(size);
    std::fill_n(m_sums.begin(), m_nStride, 0.0);
    std::fill_n(m_squares.begin(), m_nStride, 0.0);
    for (int y = 0; y < plane.height; ++y) {
        const std::size_t rowStart = static_cast<std::size_t>(y + 1) * static_cast<std::size_t>(m_nStride);
        m_sums[rowStart] = 0;
        m_squares[rowStart] = 0;
        double row = 0, rowSquares = 0;
        for (int x = 0; x < plane.width; ++x) {
            const double v = plane.At(x, y);
            row += v;
            rowSquares += v * v;
            const std::size_t at = static_cast<std::size_t>(y + 1) * static_cast<std::size_t>(m_nStride) + static_cast<std::size_t>(x + 1);
            m_sums[at] = m_sums[at - static_cast<std::size_t>(m_nStride)] + row;
            m_squares[at] = m_squares[at - static_cast<std::size_t>(m_nStride)] + rowSquares;
        }
    }
}
