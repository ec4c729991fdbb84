/* wavetables.h -- the constant sine table and the wave table that every
   regeneration of the palette rebuilds. */
#pragma once

#include <cstdint>

#define WAVE_ENTRIES 2048

extern const std::int16_t SineTable[WAVE_ENTRIES];
extern std::int16_t WaveTable[WAVE_ENTRIES];

void buildTriangleWave();
void buildPlateauWave();
void copySineWave();
void addSpikes();
void smoothWave(std::int16_t top);
