/* random.h -- the program's one random generator, shared by the scene and the
   palette, so the order of draws is part of the saver's behaviour. */
#pragma once

#include <cstdint>

/* Sets the state to the 16-bit seed; the upper half of the state becomes 0. */
void seedRandom(std::uint16_t seed);

/* Advances the state and returns an integer from 0 to 32767. */
std::int16_t drawRandom();
