#include "common/HashBytes.h"

#include <xxhash.h>
// The system's library picks the widest vector unit the processor has (the same hash from
// each); the header-only cross-build takes the baseline one.
#if defined(__x86_64__) && !defined(XXH_INLINE_ALL)
extern "C" {  // this header, unlike xxhash.h, does not say so itself
#include <xxh_x86dispatch.h>
}
#endif

std::uint64_t HashBytes(std::span<const std::byte> bytes, std::uint64_t seed)
{
    return XXH3_64bits_withSeed(bytes.data(), bytes.size(), seed);
}
