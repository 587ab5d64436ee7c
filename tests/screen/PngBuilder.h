#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// PNG files made byte by byte for the decoders' tests: any colour type and depth, a chosen
// filter on every row, the image data stored uncompressed and split over chunks of a chosen
// size. Nothing here shares code with the decoders under test.
struct PngRecipe
{
    std::uint32_t width = 1;
    std::uint32_t height = 1;
    int colourType = 2;  // 0 grey, 2 RGB, 3 palette, 4 grey and alpha, 6 RGBA
    int depth = 8;
    int filter = -1;             // 0-4 on every row; -1 row y takes filter y % 5
    std::size_t chunkBytes = 0;  // the compressed data per IDAT chunk; 0 all in one
    // Extra chunks (type and body) placed before the image data.
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> before;
    // The sample at (x, y) of channel ch, cut to the depth.
    std::function<std::uint32_t(std::uint32_t x, std::uint32_t y, int ch)> sample = [](std::uint32_t x, std::uint32_t y,
                                                                                       int ch) {
        return x * 37u + y * 91u + static_cast<std::uint32_t>(ch) * 53u + (x * y) % 7u;
    };
};

namespace png_builder {

inline std::uint32_t Crc(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0)
{
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline void Put32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

inline void PutChunk(std::vector<std::uint8_t>& file, const std::string& type, const std::uint8_t* body,
                     std::size_t size)
{
    Put32(file, static_cast<std::uint32_t>(size));
    const std::size_t typeAt = file.size();
    file.insert(file.end(), type.begin(), type.end());
    file.insert(file.end(), body, body + size);
    Put32(file, Crc(file.data() + typeAt, 4 + size));
}

inline int Channels(int colourType)
{
    switch (colourType) {
    case 2: return 3;
    case 4: return 2;
    case 6: return 4;
    default: return 1;
    }
}

// As the format defines it, nearest of a, b, c to a + b - c.
inline int PaethReference(int a, int b, int c)
{
    const int p = a + b - c;
    const int pa = p > a ? p - a : a - p, pb = p > b ? p - b : b - p, pc = p > c ? p - c : c - p;
    if (pa <= pb && pa <= pc)
        return a;
    return pb <= pc ? b : c;
}

// The rows unfiltered: the pixels' bytes, samples packed big-endian as the format stores them.
inline std::vector<std::vector<std::uint8_t>> PackedRows(const PngRecipe& recipe)
{
    const int channels = Channels(recipe.colourType);
    const std::uint32_t mask = recipe.depth == 16 ? 0xFFFF : (1u << recipe.depth) - 1;
    const std::size_t rowBytes =
        (std::size_t{recipe.width} * static_cast<std::size_t>(channels * recipe.depth) + 7) / 8;
    std::vector<std::vector<std::uint8_t>> rows(recipe.height, std::vector<std::uint8_t>(rowBytes, 0));
    for (std::uint32_t y = 0; y < recipe.height; ++y) {
        std::size_t bit = 0;
        for (std::uint32_t x = 0; x < recipe.width; ++x)
            for (int ch = 0; ch < channels; ++ch, bit += static_cast<std::size_t>(recipe.depth)) {
                const std::uint32_t value = recipe.sample(x, y, ch) & mask;
                if (recipe.depth == 16) {
                    rows[y][bit / 8] = static_cast<std::uint8_t>(value >> 8);
                    rows[y][bit / 8 + 1] = static_cast<std::uint8_t>(value);
                } else {
                    rows[y][bit / 8] |=
                        static_cast<std::uint8_t>(value << (8 - recipe.depth - static_cast<int>(bit % 8)));
                }
            }
    }
    return rows;
}

// The filtered rows, each behind its filter byte.
inline std::vector<std::uint8_t> FilteredData(const PngRecipe& recipe)
{
    const auto rows = PackedRows(recipe);
    const std::size_t bpp =
        std::max<std::size_t>(1, static_cast<std::size_t>(Channels(recipe.colourType) * recipe.depth) / 8);
    std::vector<std::uint8_t> data;
    for (std::uint32_t y = 0; y < recipe.height; ++y) {
        const int filter = recipe.filter >= 0 ? recipe.filter : static_cast<int>(y % 5);
        data.push_back(static_cast<std::uint8_t>(filter));
        const auto& row = rows[y];
        for (std::size_t i = 0; i < row.size(); ++i) {
            const int a = i >= bpp ? row[i - bpp] : 0;
            const int b = y > 0 ? rows[y - 1][i] : 0;
            const int c = y > 0 && i >= bpp ? rows[y - 1][i - bpp] : 0;
            const int predicted = filter == 1 ? a
                : filter == 2                 ? b
                : filter == 3                 ? (a + b) / 2
                : filter == 4                 ? PaethReference(a, b, c)
                                              : 0;
            data.push_back(static_cast<std::uint8_t>(row[i] - predicted));
        }
    }
    return data;
}

// A zlib stream of stored (uncompressed) blocks.
inline std::vector<std::uint8_t> StoredZlib(const std::vector<std::uint8_t>& data)
{
    std::vector<std::uint8_t> out = {0x78, 0x01};
    std::size_t at = 0;
    do {
        const std::size_t size = std::min<std::size_t>(data.size() - at, 65535);
        const bool last = at + size == data.size();
        out.push_back(last ? 1 : 0);
        out.push_back(static_cast<std::uint8_t>(size));
        out.push_back(static_cast<std::uint8_t>(size >> 8));
        out.push_back(static_cast<std::uint8_t>(~size));
        out.push_back(static_cast<std::uint8_t>(~size >> 8));
        out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
                   data.begin() + static_cast<std::ptrdiff_t>(at + size));
        at += size;
    } while (at < data.size());
    std::uint32_t s1 = 1, s2 = 0;
    for (const std::uint8_t byte : data) {
        s1 = (s1 + byte) % 65521;
        s2 = (s2 + s1) % 65521;
    }
    Put32(out, s2 << 16 | s1);
    return out;
}

}  // namespace png_builder

// The file, from its filtered data (FilteredData, or altered by the caller).
inline std::vector<std::uint8_t> PngFileOf(const PngRecipe& recipe, const std::vector<std::uint8_t>& filtered)
{
    using namespace png_builder;
    std::vector<std::uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    Put32(header, recipe.width);
    Put32(header, recipe.height);
    header.insert(header.end(),
                  {static_cast<std::uint8_t>(recipe.depth), static_cast<std::uint8_t>(recipe.colourType), 0, 0, 0});
    PutChunk(file, "IHDR", header.data(), header.size());
    if (recipe.colourType == 3) {
        std::vector<std::uint8_t> palette;
        for (int entry = 0; entry < (1 << recipe.depth); ++entry)
            palette.insert(palette.end(),
                           {static_cast<std::uint8_t>(entry * 7), static_cast<std::uint8_t>(255 - entry),
                            static_cast<std::uint8_t>(entry * 3)});
        PutChunk(file, "PLTE", palette.data(), palette.size());
    }
    for (const auto& [type, body] : recipe.before)
        PutChunk(file, type, body.data(), body.size());
    const std::vector<std::uint8_t> zlib = StoredZlib(filtered);
    const std::size_t step = recipe.chunkBytes ? recipe.chunkBytes : zlib.size();
    for (std::size_t at = 0; at < zlib.size(); at += step)
        PutChunk(file, "IDAT", zlib.data() + at, std::min(step, zlib.size() - at));
    PutChunk(file, "IEND", nullptr, 0);
    return file;
}

inline std::vector<std::uint8_t> PngFileOf(const PngRecipe& recipe)
{
    return PngFileOf(recipe, png_builder::FilteredData(recipe));
}
