#pragma once

#include <cstdint>
#include <span>

// A 64-bit hash of bytes (XXH3) that tells versions of a file apart and finds damage in a
// stored entry: unlike a sum, no handful of flipped bits leaves it unchanged. Not for secrets.
std::uint64_t HashBytes(std::span<const std::byte> bytes, std::uint64_t seed = 0);
