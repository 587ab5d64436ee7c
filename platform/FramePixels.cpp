/*
 * Converts a compositor's 32-bit frame into a 24-bit image. The format picks the byte positions of
 * red, green and blue. The part of the requested rectangle that overlaps the frame is copied row
 * by row into the image, whose rows are stored bottom first.
 */
#include "platform/FramePixels.h"

#include <algorithm>

namespace {

// Byte offsets of red, green and blue within a pixel.
struct ChannelOrder
{
    int red;
    int green;
    int blue;
};

bool OrderOf(std::uint32_t format, ChannelOrder& order)
{
    switch (format) {
    case shm_format::kArgb8888:
    // Little-endian ARGB lies in memory as blue, green, red, alpha, so red is byte 2.
    case shm_format::kXrgb8888: order = {2, 1, 0}; return true;
    case shm_format::kAbgr8888:
    case shm_format::kXbgr8888: order = {0, 1, 2}; return true;
    default: return false;
    }
}

}  // namespace

bool IsReadableFrameFormat(std::uint32_t format)
{
    ChannelOrder order;
    return OrderOf(format, order);
}

bool CopyFrameArea(const OutputFrame& frame, const DesktopRect& rect, CxImage& image)
{
    // The image is emptied first, so every false return leaves it empty.
    image.Destroy();
    ChannelOrder order;
    if (!OrderOf(frame.format, order) || !frame.data || frame.width < 0 || frame.height < 0
        || frame.stride < 4 * frame.width || rect.Width() <= 0 || rect.Height() <= 0)
        return false;
    if (!image.Create(rect.Width(), rect.Height(), 24))
        return false;
    // The copy is clamped to the frame. With rect.left = -5 and a frame 10 wide, frame columns
    // 0..9 land in image columns 5..14, and the other columns are not written.
    const int left = std::max(rect.left, 0), right = std::min(rect.right, frame.width);
    const int top = std::max(rect.top, 0), bottom = std::min(rect.bottom, frame.height);
    for (int y = top; y < bottom; ++y) {
        // A frame stored bottom first is read from row height - 1 - y.
        const int frameRow = frame.yInverted ? frame.height - 1 - y : y;
        const std::uint8_t* in = frame.data + static_cast<std::size_t>(frameRow) * static_cast<std::size_t>(frame.stride)
            + 4 * static_cast<std::size_t>(left);
        std::uint8_t* out = image.StoredRow(image.Height() - 1 - (y - rect.top)) + 3 * (left - rect.left);
        for (int x = left; x < right; ++x, in += 4, out += 3) {
            // The image takes blue, green, red in that byte order.
            out[0] = in[order.blue];
            out[1] = in[order.green];
            out[2] = in[order.red];
        }
    }
    return true;
}
