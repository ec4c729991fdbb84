// Eight 32-bit integers handled as one: the rows of a capsule and of the union
// fill are worked a vector at a time. GCC's vector extensions compile this to
// the registers of the function's target: one AVX2 register in the AVX2 build
// of the hot loops (target_clones), two SSE2 registers in the plain one.
#pragma once

#include <cstdint>
#include <cstring>

namespace win16::gdi {

constexpr int laneCount = 8;

using Lanes = std::int32_t __attribute__((vector_size(laneCount * sizeof(std::int32_t))));

// Vectors are taken and given by reference: passed by value, a vector of
// eight lanes would travel differently in the AVX2 and the plain builds.
[[gnu::always_inline]] inline void load(Lanes& lanes, const std::int32_t* from)
{
    std::memcpy(&lanes, from, sizeof lanes);
}

[[gnu::always_inline]] inline void store(std::int32_t* to, const Lanes& lanes) { std::memcpy(to, &lanes, sizeof lanes); }

// True when any lane of a comparison's result is set.
[[gnu::always_inline]] inline bool anyLane(const Lanes& mask)
{
    std::uint64_t words[sizeof(Lanes) / sizeof(std::uint64_t)];
    std::memcpy(words, &mask, sizeof mask);
    std::uint64_t any = 0;
    for (const std::uint64_t word : words) any |= word;
    return any != 0;
}

}  // namespace win16::gdi
