// Tick counts of a millisecond clock that wraps at 2^32, compared the one way
// that survives the wrap: by their signed 32-bit difference, so a tick just past
// the wrap counts as later than one just before it. Two ticks are comparable
// while they lie less than 2^31 milliseconds (24.8 days) apart.
#pragma once

#include <cstdint>

namespace base {

// Milliseconds from now until tick: negative once the tick has passed.
constexpr std::int32_t ticksUntil(std::uint32_t now, std::uint32_t tick)
{
    return static_cast<std::int32_t>(tick - now);
}

// True once the clock, at now, has reached the tick.
constexpr bool tickReached(std::uint32_t now, std::uint32_t tick) { return static_cast<std::int32_t>(now - tick) >= 0; }

// True when tick a comes after tick b.
constexpr bool tickIsAfter(std::uint32_t a, std::uint32_t b) { return ticksUntil(b, a) > 0; }

}  // namespace base
