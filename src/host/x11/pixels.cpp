// Pixel tables and frame conversion. The conversion is a plain table walk with
// no per-pixel branch, so it runs at close to the speed of the memory, and
// one test a run of 32 pixels that leaves out what the image already shows.
#include "host/x11/pixels.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace host {
namespace {

// Scales an 8-bit channel into the bits of a mask, rounding to nearest, so a
// 5-bit channel of a 16-bit visual still reaches its full range at 255.
std::uint32_t channelValue(std::uint8_t level, unsigned long mask)
{
    if (mask == 0) return 0;
    const int shift = std::countr_zero(mask);
    const unsigned long maximum = mask >> shift;
    const unsigned long value = (level * maximum + 127) / 255;
    return static_cast<std::uint32_t>(value << shift);
}

std::uint32_t swapBytes(std::uint32_t value)
{
    return (value >> 24) | ((value >> 8) & 0x0000FF00u) | ((value << 8) & 0x00FF0000u) | (value << 24);
}

std::uint32_t swapBytes16(std::uint32_t value) { return ((value >> 8) & 0xFFu) | ((value & 0xFFu) << 8); }

constexpr ByteOrder nativeByteOrder =
    std::endian::native == std::endian::little ? ByteOrder::LeastSignificantFirst : ByteOrder::MostSignificantFirst;

enum class Stores { Plain, Streaming };

// Converts count pixels, a multiple of eight, four pairs per turn so that the
// lookups are in flight together. Plain loads and stores go through memcpy,
// which compiles to plain moves and holds for rows at any address. Streaming
// stores, for the 32-bit image, need a target aligned to 16 bytes: the image
// is read next by the X server, not by us, so writing around our caches saves
// reading every line of it in first, which costs as much again as the
// writing.
template <typename Pixel, Stores stores>
[[gnu::always_inline]] inline void convertPairs(const std::uint8_t* source, std::uint8_t* target, std::size_t count,
                                                const std::uint64_t* pairs)
{
    // A pair of Pixel values, as the pair table holds it.
    using PixelPair = std::conditional_t<sizeof(Pixel) == 4, std::uint64_t, std::uint32_t>;
    for (std::size_t x = 0; x < count; x += 8) {
        std::uint16_t index[4];
        std::memcpy(index, source + x, sizeof index);
#if defined(__SSE2__)
        if constexpr (stores == Stores::Streaming) {
            auto* block = reinterpret_cast<__m128i*>(target + x * 4);
            _mm_stream_si128(block, _mm_set_epi64x(static_cast<long long>(pairs[index[1]]),
                                                   static_cast<long long>(pairs[index[0]])));
            _mm_stream_si128(block + 1, _mm_set_epi64x(static_cast<long long>(pairs[index[3]]),
                                                       static_cast<long long>(pairs[index[2]])));
            continue;
        }
#endif
        const PixelPair values[4] = {static_cast<PixelPair>(pairs[index[0]]), static_cast<PixelPair>(pairs[index[1]]),
                                     static_cast<PixelPair>(pairs[index[2]]), static_cast<PixelPair>(pairs[index[3]])};
        std::memcpy(target + x * sizeof(Pixel), values, sizeof values);
    }
}

template <typename Pixel>
void convertSingles(const std::uint8_t* source, std::uint8_t* target, std::size_t count, const PixelTable& single)
{
    for (std::size_t x = 0; x < count; ++x) {
        const auto value = static_cast<Pixel>(single[source[x]]);
        std::memcpy(target + x * sizeof(Pixel), &value, sizeof value);
    }
}

constexpr std::size_t runLength = PixelConverter::runLength;

// The index that all pixels of a run share, or PixelConverter::mixedRun.
[[gnu::always_inline]] inline std::uint16_t runIndex(const std::uint8_t* source)
{
#if defined(__SSE2__)
    const __m128i first = _mm_set1_epi8(static_cast<char>(source[0]));
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + 16));
    const __m128i same = _mm_and_si128(_mm_cmpeq_epi8(low, first), _mm_cmpeq_epi8(high, first));
    return _mm_movemask_epi8(same) == 0xFFFF ? source[0] : PixelConverter::mixedRun;
#else
    for (std::size_t i = 1; i < runLength; ++i) {
        if (source[i] != source[0]) return PixelConverter::mixedRun;
    }
    return source[0];
#endif
}

// Converts the frame row by row. A run of one index that the image shows in
// that index's unchanged colour (runs[run] names it, and recolour does not)
// is left alone; runs[] is told what each run of the image shows now.
template <typename Pixel, Stores stores>
std::size_t convertRows(const win16::FrameView& frame, const PixelTable& single, const std::vector<std::uint64_t>& pairs,
                        std::uint8_t* image, std::size_t bytesPerLine, std::uint16_t* runs,
                        const std::array<bool, 257>& recolour)
{
    const std::uint8_t* source = frame.pixels.data();
    const auto width = static_cast<std::size_t>(frame.width);
    std::size_t kept = 0;
    for (int row = 0; row < frame.height; ++row) {
        std::uint8_t* target = image + static_cast<std::size_t>(row) * bytesPerLine;
        std::size_t x = 0;
        if constexpr (stores == Stores::Streaming) {
            while (x < width && (reinterpret_cast<std::uintptr_t>(target + x * sizeof(Pixel)) & 15) != 0) ++x;
            convertSingles<Pixel>(source, target, x, single);
        }
        for (; x + runLength <= width; x += runLength, ++runs) {
            // Most runs are only read, so the frame is asked for well ahead.
            __builtin_prefetch(source + x + 1024);
            const std::uint16_t index = runIndex(source + x);
            if (index == *runs && !recolour[index]) {
                ++kept;
                continue;
            }
            convertPairs<Pixel, stores>(source + x, target + x * sizeof(Pixel), runLength, pairs.data());
            *runs = index;
        }
        const std::size_t pairedEnd = x + (width - x) / 8 * 8;
        convertPairs<Pixel, stores>(source + x, target + x * sizeof(Pixel), pairedEnd - x, pairs.data());
        convertSingles<Pixel>(source + pairedEnd, target + pairedEnd * sizeof(Pixel), width - pairedEnd, single);
        source += width;
    }
#if defined(__SSE2__)
    if constexpr (stores == Stores::Streaming) _mm_sfence();
#endif
    return kept;
}

}  // namespace

PixelTable buildPixelTable(const win16::SystemColours& colours, const PixelFormat& format)
{
    PixelTable table{};
    for (std::size_t index = 0; index < table.size(); ++index) {
        const win16::Colour& colour = colours[index];
        std::uint32_t pixel = channelValue(colour.red, format.redMask) | channelValue(colour.green, format.greenMask) |
                              channelValue(colour.blue, format.blueMask) |
                              static_cast<std::uint32_t>(format.alphaMask);
        if (format.byteOrder != nativeByteOrder) {
            pixel = format.bitsPerPixel == 16 ? swapBytes16(pixel) : swapBytes(pixel);
        }
        table[index] = pixel;
    }
    return table;
}

void PixelConverter::setColours(const win16::SystemColours& colours, const PixelFormat& format)
{
    single_ = buildPixelTable(colours, format);
    bitsPerPixel_ = format.bitsPerPixel;
    pairs_.resize(65536);
    // The pair of indices (first, second) is looked up by the two bytes as
    // they lie in memory, and its entry holds the two pixels as they must lie
    // in the image, so the table is right on either byte order of the host.
    // The table is made afresh at every present that moved the palette, so the
    // little-endian case, where a row of it is one pass over the single
    // table, is written out on its own.
    const unsigned pixelBits = bitsPerPixel_ == 16 ? 16 : 32;
    if constexpr (std::endian::native == std::endian::little) {
        for (unsigned second = 0; second < 256; ++second) {
            std::uint64_t* row = pairs_.data() + second * 256;
            const std::uint64_t high = std::uint64_t{single_[second]} << pixelBits;
            const std::uint64_t mask = pixelBits == 16 ? 0xFFFFu : 0xFFFFFFFFu;
            for (unsigned first = 0; first < 256; ++first) row[first] = (single_[first] & mask) | high;
        }
        return;
    }
    for (unsigned first = 0; first < 256; ++first) {
        for (unsigned second = 0; second < 256; ++second) {
            const std::uint8_t indices[2] = {static_cast<std::uint8_t>(first), static_cast<std::uint8_t>(second)};
            std::uint16_t key = 0;
            std::memcpy(&key, indices, sizeof key);
            std::uint64_t entry = 0;
            if (bitsPerPixel_ == 16) {
                const std::uint16_t pixels[2] = {static_cast<std::uint16_t>(single_[first]),
                                                 static_cast<std::uint16_t>(single_[second])};
                std::uint32_t packed = 0;
                std::memcpy(&packed, pixels, sizeof packed);
                entry = packed;
            } else {
                const std::uint32_t pixels[2] = {single_[first], single_[second]};
                std::memcpy(&entry, pixels, sizeof entry);
            }
            pairs_[key] = entry;
        }
    }
}

void PixelConverter::convert(const win16::FrameView& frame, std::uint8_t* image, std::size_t bytesPerLine,
                             ImageHolds holds)
{
    if (pairs_.empty()) return;
    // Every row has the same number of whole runs after the pixels that bring
    // it to an aligned address: the image's rows lie bytesPerLine apart, and
    // an image whose rows land differently is not the one converted last.
    const std::size_t runCount =
        static_cast<std::size_t>(frame.height) * (static_cast<std::size_t>(frame.width) / runLength);
    const bool sameImage = holds == ImageHolds::LastConversion && lastImage_ == image &&
                           lastBytesPerLine_ == bytesPerLine && lastWidth_ == frame.width &&
                           lastHeight_ == frame.height && lastBitsPerPixel_ == bitsPerPixel_;
    std::array<bool, 257> recolour;
    recolour[mixedRun] = true;
    if (sameImage) {
        for (std::size_t index = 0; index < single_.size(); ++index) recolour[index] = single_[index] != lastSingle_[index];
    } else {
        runs_.assign(runCount + 1, mixedRun);
        lastImage_ = image;
        lastBytesPerLine_ = bytesPerLine;
        lastWidth_ = frame.width;
        lastHeight_ = frame.height;
        lastBitsPerPixel_ = bitsPerPixel_;
    }
    lastSingle_ = single_;
    if (bitsPerPixel_ == 16) {
        runsKept_ = convertRows<std::uint16_t, Stores::Plain>(frame, single_, pairs_, image, bytesPerLine, runs_.data(),
                                                              recolour);
    } else {
#if defined(__SSE2__)
        runsKept_ = convertRows<std::uint32_t, Stores::Streaming>(frame, single_, pairs_, image, bytesPerLine,
                                                                  runs_.data(), recolour);
#else
        runsKept_ = convertRows<std::uint32_t, Stores::Plain>(frame, single_, pairs_, image, bytesPerLine, runs_.data(),
                                                              recolour);
#endif
    }
}

}  // namespace host
