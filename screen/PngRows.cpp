#include "screen/PngRows.h"

#include <bit>
#include <cstring>
#include <utility>

#if (defined(__GNUC__) || defined(__clang__)) && defined(__x86_64__)
#include <tmmintrin.h>
#define TP_PNG_ROWS_SSSE3 1
#endif

// The format's choice, the nearest of the three to left + above - aboveLeft (ties to left, then
// above), worked out from where aboveLeft lies against the other two, so that it compiles to
// selects instead of branches.
std::uint8_t PngPaeth(std::uint8_t left, std::uint8_t above, std::uint8_t aboveLeft)
{
    const int threshold = 3 * aboveLeft - (left + above);
    const int low = left < above ? left : above;
    const int high = left < above ? above : left;
    const int unlessLow = high <= threshold ? low : aboveLeft;
    return static_cast<std::uint8_t>(threshold <= low ? high : unlessLow);
}

namespace {

enum Filter : std::uint8_t { kNone, kSub, kUp, kAverage, kPaeth };

// Filters that look left walk a pixel at a time with its channels spelled out, so that each
// channel's chain runs beside the others and the pixel to the left stays in registers.
template <std::size_t... Ch, class Predict>
void UndoLeftward(std::index_sequence<Ch...>, std::uint8_t* row, const std::uint8_t* prior, std::size_t rowBytes,
                  Predict predict)
{
    constexpr std::size_t kBpp = sizeof...(Ch);
    int left[kBpp] = {};
    int aboveLeft[kBpp] = {};
    for (std::size_t at = 0; at + kBpp <= rowBytes; at += kBpp) {
        auto undo = [&](std::size_t ch) {
            const int above = prior[at + ch];
            left[ch] = (row[at + ch] + predict(left[ch], above, aboveLeft[ch])) & 0xFF;
            row[at + ch] = static_cast<std::uint8_t>(left[ch]);
            aboveLeft[ch] = above;
        };
        (undo(Ch), ...);
    }
}

// Vectorised by the compiler (see the file's build options).
void UndoUp(std::uint8_t* row, const std::uint8_t* prior, std::size_t rowBytes)
{
    for (std::size_t at = 0; at < rowBytes; ++at)
        row[at] = static_cast<std::uint8_t>(row[at] + prior[at]);
}

std::uint64_t ByteSwapped(std::uint64_t word)
{
#if defined(__GNUC__)
    return __builtin_bswap64(word);
#else
    std::uint64_t swapped = 0;
    for (int i = 0; i < 8; ++i, word >>= 8)
        swapped = swapped << 8 | (word & 0xFF);
    return swapped;
#endif
}

template <int Bpp>
bool Unfilter(std::uint8_t filter, std::uint8_t* row, const std::uint8_t* prior, std::size_t rowBytes)
{
    switch (filter) {
    case kNone: return true;
    case kSub:
        UndoLeftward(std::make_index_sequence<Bpp>{}, row, prior, rowBytes, [](int left, int, int) { return left; });
        return true;
    case kUp: UndoUp(row, prior, rowBytes); return true;
    case kAverage:
        UndoLeftward(std::make_index_sequence<Bpp>{}, row, prior, rowBytes,
                     [](int left, int above, int) { return (left + above) >> 1; });
        return true;
    case kPaeth:
        UndoLeftward(std::make_index_sequence<Bpp>{}, row, prior, rowBytes, [](int left, int above, int aboveLeft) {
            return PngPaeth(static_cast<std::uint8_t>(left), static_cast<std::uint8_t>(above),
                            static_cast<std::uint8_t>(aboveLeft));
        });
        return true;
    default: return false;
    }
}

}  // namespace

bool UnfilterPngRow(std::uint8_t filter, std::uint8_t* row, const std::uint8_t* prior, std::size_t rowBytes,
                    int bytesPerPixel)
{
    return bytesPerPixel == 4 ? Unfilter<4>(filter, row, prior, rowBytes) : Unfilter<3>(filter, row, prior, rowBytes);
}

#ifdef TP_PNG_ROWS_SSSE3
namespace {

// Four pixels a step, their bytes put in place by one shuffle. Each step reads 16 bytes and
// writes 16, of which the next step covers the last 4: it stops six pixels before the row's end,
// so that neither runs past the row.
__attribute__((target("ssse3"))) std::uint32_t FourPixelsAStep(const std::uint8_t*& row, std::uint32_t width,
                                                                int bytesPerPixel, std::uint8_t*& bgr)
{
    const __m128i order = bytesPerPixel == 4 ? _mm_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1)
                                             : _mm_setr_epi8(2, 1, 0, 5, 4, 3, 8, 7, 6, 11, 10, 9, -1, -1, -1, -1);
    const std::size_t step = 4 * static_cast<std::size_t>(bytesPerPixel);
    std::uint32_t x = 0;
    for (; x + 6 <= width; x += 4, row += step, bgr += 12) {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(bgr), _mm_shuffle_epi8(pixels, order));
    }
    return x;
}

}  // namespace
#endif

void PngRowToBgr(const std::uint8_t* row, std::uint32_t width, int bytesPerPixel, std::uint8_t* bgr)
{
    const std::size_t step = static_cast<std::size_t>(bytesPerPixel);
    std::uint32_t x = 0;
#ifdef TP_PNG_ROWS_SSSE3
    if (__builtin_cpu_supports("ssse3"))
        x = FourPixelsAStep(row, width, bytesPerPixel, bgr);
#endif
    if constexpr (std::endian::native == std::endian::little) {
        // Two pixels a word: its bytes reversed hold each pixel as blue, green, red, the first
        // in the top three bytes. Each store writes two bytes more, which the next one covers.
        const int second = 8 * (4 - bytesPerPixel) + 8;
        for (; x + 3 <= width; x += 2, row += 2 * step, bgr += 6) {
            std::uint64_t word;
            std::memcpy(&word, row, 8);
            const std::uint64_t swapped = ByteSwapped(word);
            const std::uint64_t pixels = swapped >> 40 | ((swapped >> second) & 0xFFFFFF) << 24;
            std::memcpy(bgr, &pixels, 8);
        }
    }
    for (; x < width; ++x, row += step, bgr += 3) {
        bgr[0] = row[2];
        bgr[1] = row[1];
        bgr[2] = row[0];
    }
}
