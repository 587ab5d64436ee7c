#pragma once

#include <cstddef>
#include <cstdint>

// Whether every chunk of a PNG file up to its end chunk, its data and its check value, lies
// inside the file. Both decoders size a buffer from a chunk's declared length before reading
// it, so a short file declaring a huge chunk would take that much memory (libpng clears a
// gigabyte for a 250-byte file): such a file is refused before either sees it.
bool PngChunksFit(const std::uint8_t* data, std::size_t size);
