/* wavetables.cpp -- the operations that rebuild the wave table from which
   the palette reads its colours: triangle, plateaus, a copy of the sine,
   random spikes and the smoothing pass. The sine data lives in sinetable.cpp. */
#include "palette/wavetables.h"

#include "palette/random.h"

#define WAVE_LIMIT 16383
#define PLATEAU_LENGTH 60
#define PLATEAU_PASSES 96

std::int16_t WaveTable[WAVE_ENTRIES];

/* The pass runs downward in place, so each entry already sees the new value
   of the entry above it; that is what carries a peak down the whole table.
   A top beyond the second-last entry would read past the table, so it is cut
   back there. */
void smoothWave(std::int16_t top)
{
    if (top > WAVE_ENTRIES - 2)
        top = WAVE_ENTRIES - 2;
    for (std::int16_t j = top; j >= 1; j--) {
        std::int32_t sum = static_cast<std::int32_t>(WaveTable[j - 1]) + WaveTable[j] + WaveTable[j + 1];
        WaveTable[j] = static_cast<std::int16_t>(sum / 3);
    }
}

void buildTriangleWave()
{
    std::int32_t value = 0;
    std::int32_t step = 31;
    for (int i = 0; i < WAVE_ENTRIES; i++) {
        WaveTable[i] = static_cast<std::int16_t>(value);
        value += step;
        if (value >= WAVE_LIMIT) {
            value = WAVE_LIMIT;
            step = -step;
        } else if (value <= -WAVE_LIMIT) {
            value = -WAVE_LIMIT;
            step = -step;
        }
    }
}

void buildPlateauWave()
{
    std::int16_t level = 0;
    for (int i = 0; i < WAVE_ENTRIES; i++) {
        if (i % PLATEAU_LENGTH == 0) {
            std::int16_t sign = drawRandom();
            std::int16_t magnitude = drawRandom();
            level = static_cast<std::int16_t>(magnitude % WAVE_LIMIT);
            if (sign % 2 == 1)
                level = static_cast<std::int16_t>(-level);
        }
        WaveTable[i] = level;
    }
    /* Entry 0 takes the last plateau's level, so the table wraps smoothly
       from its end back to its start. */
    WaveTable[0] = WaveTable[WAVE_ENTRIES - 1];
    for (int pass = 0; pass < PLATEAU_PASSES; pass++)
        smoothWave(WAVE_ENTRIES - 3);
}

void copySineWave()
{
    for (int i = 0; i < WAVE_ENTRIES; i++)
        WaveTable[i] = SineTable[i];
}

/* A spike is three entries wide at positions 2 to 2045, so entries 0 and
   2047 are never written, and the passes stop short of them too. */
void addSpikes()
{
    std::int16_t spikeCount = static_cast<std::int16_t>(drawRandom() % 128 + 48);
    std::int16_t passCount = static_cast<std::int16_t>(drawRandom() % 48 + 48);
    for (std::int16_t spike = 0; spike < spikeCount; spike++) {
        std::int16_t position = static_cast<std::int16_t>(drawRandom() % 2044 + 2);
        std::int16_t height = static_cast<std::int16_t>(drawRandom() % WAVE_LIMIT);
        WaveTable[position - 1] = height;
        WaveTable[position] = height;
        WaveTable[position + 1] = height;
    }
    for (std::int16_t pass = 0; pass < passCount; pass++)
        smoothWave(WAVE_ENTRIES - 2);
}
