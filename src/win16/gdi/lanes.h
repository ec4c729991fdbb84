// A few 32-bit integers handled as one: the rows of a capsule and of the union
// fill are worked a vector at a time. GCC's vector extensions compile this to
// the target's registers: four lanes of SSE2 on a plain x86-64 build, eight
// where AVX2 may be assumed.
#pragma once

#include <cstdint>
#include <cstring>

namespace win16::gdi {

constexpr int laneCount = 8;

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"
using Lanes = std::int32_t __attribute__((vector_size(laneCount * sizeof(std::int32_t))));

[[gnu::always_inline]] inline Lanes load(const std::int32_t* from)
{
    Lanes lanes;
    std::memcpy(&lanes, from, sizeof lanes);
    return lanes;
}

[[gnu::always_inline]] inline void store(std::int32_t* to, Lanes lanes) { std::memcpy(to, &lanes, sizeof lanes); }

[[gnu::always_inline]] inline Lanes broadcast(std::int32_t value) { return Lanes{} + value; }

[[gnu::always_inline]] inline Lanes minimum(Lanes a, Lanes b) { return a < b ? a : b; }
[[gnu::always_inline]] inline Lanes maximum(Lanes a, Lanes b) { return a > b ? a : b; }

// True when any lane of a comparison's result is set.
[[gnu::always_inline]] inline bool anyLane(Lanes mask)
{
    std::uint64_t words[sizeof(Lanes) / sizeof(std::uint64_t)];
    std::memcpy(words, &mask, sizeof mask);
    std::uint64_t any = 0;
    for (const std::uint64_t word : words) any |= word;
    return any != 0;
}

#pragma GCC diagnostic pop

}  // namespace win16::gdi
