/*
 * Gives the picture as it would look after being saved as JPEG and loaded again. The pixels are
 * packed into an interleaved RGB buffer and compressed by libjpeg into a memory buffer the library
 * allocates. That same buffer is decoded into a new 24-bit image of the same size, and the buffer
 * is then freed. The compressor and the decompressor share one error manager.
 */
#pragma once

#include <jpeglib.h>

#include <cstdio>
#include <vector>

#include "screen/ImagePixels.h"

// The picture as a JPEG file of that quality would bring it back (4:2:0, the encoder's
// defaults), through the system's JPEG library, in memory.
inline CxImage JpegRoundTrip(const CxImage& picture, int quality)
{
    const int width = picture.Width(), height = picture.Height();
    // Three bytes per pixel, multiplied in size_t: a 1920 by 1080 picture needs 6,220,800 bytes.
    std::vector<unsigned char> rgb(3 * static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Rgb c = PixelAt(picture, x, y);
            // Pixel (2, 1) of a 10-wide picture starts at byte 3 * (1 * 10 + 2) = 36.
            unsigned char* at = &rgb[3 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x))];
            at[0] = c.red;
            at[1] = c.green;
            at[2] = c.blue;
        }
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The defaults are chosen from in_color_space, so they are set only after it.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = &rgb[3 * static_cast<std::size_t>(cinfo.next_scanline) * static_cast<std::size_t>(width)];
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);

    jpeg_decompress_struct dinfo{};
    dinfo.err = jpeg_std_error(&jerr);
    jpeg_create_decompress(&dinfo);
    jpeg_mem_src(&dinfo, buffer, size);
    jpeg_read_header(&dinfo, TRUE);
    dinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&dinfo);
    CxImage out;
    out.Create(width, height, 24);
    std::vector<unsigned char> line(3 * static_cast<std::size_t>(width));
    while (dinfo.output_scanline < dinfo.output_height) {
        // Taken before jpeg_read_scanlines, which advances output_scanline past this row.
        const int y = static_cast<int>(dinfo.output_scanline);
        JSAMPROW row = line.data();
        jpeg_read_scanlines(&dinfo, &row, 1);
        for (int x = 0; x < width; ++x)
            SetPixelAt(out, x, y, {line[3 * static_cast<std::size_t>(x)], line[3 * static_cast<std::size_t>(x) + 1], line[3 * static_cast<std::size_t>(x) + 2]});
    }
    jpeg_finish_decompress(&dinfo);
    jpeg_destroy_decompress(&dinfo);
    // Freed only after decompression, which reads straight from this buffer.
    std::free(buffer);
    return out;
}
