/* random.cpp -- the program's one linear congruential generator. The scene
   and the palette share it, so its sequence is part of the saver's look; it
   knows nothing of who draws. */
#include "palette/random.h"

static std::uint32_t randomState;

void seedRandom(std::uint16_t seed)
{
    randomState = seed;
}

std::int16_t drawRandom()
{
    randomState = randomState * 214013u + 2531011u;
    return static_cast<std::int16_t>((randomState >> 16) & 0x7FFF);
}
