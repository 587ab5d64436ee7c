#pragma once

#include <cstdint>

#include "platform/Desktop.h"

// A frame of a screen as a compositor hands it over (32 bits a pixel) turned into a picture;
// the screen backends of Wayland share it.

// The frame formats that can be read, as wl_shm numbers them: little-endian words.
namespace shm_format {
constexpr std::uint32_t kArgb8888 = 0;           // blue, green, red, alpha in memory
constexpr std::uint32_t kXrgb8888 = 1;           // blue, green, red, unused
constexpr std::uint32_t kAbgr8888 = 0x34324241;  // red, green, blue, alpha ("AB24")
constexpr std::uint32_t kXbgr8888 = 0x34324258;  // red, green, blue, unused ("XB24")
}  // namespace shm_format

// One frame of the screen, as the compositor described its buffer.
struct OutputFrame
{
    const std::uint8_t* data = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;  // bytes from one row to the next
    std::uint32_t format = 0;
    bool yInverted = false;  // the rows lie bottom first
};

// Whether frames of that format can be read.
bool IsReadableFrameFormat(std::uint32_t format);

// rect of the frame into a new 24-bit image of rect's size; parts beyond the frame are black.
// False (image empty) for a format that cannot be read or a frame whose rows do not fit its
// stride.
[[nodiscard]] bool CopyFrameArea(const OutputFrame& frame, const DesktopRect& rect, CxImage& image);
