// Pixel tables and frame conversion. The conversion is a plain table walk with
// no per-pixel branch, so it runs at close to the speed of the memory.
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

template <typename Pixel>
void convertRows(const win16::FrameView& frame, const PixelTable& single, const std::vector<std::uint64_t>& pairs,
                 std::uint8_t* image, std::size_t bytesPerLine)
{
    // A pair of Pixel values, as the pair table holds it.
    using PixelPair = std::conditional_t<sizeof(Pixel) == 4, std::uint64_t, std::uint32_t>;
    const std::uint8_t* source = frame.pixels.data();
    const auto width = static_cast<std::size_t>(frame.width);
    for (int row = 0; row < frame.height; ++row) {
        std::uint8_t* target = image + static_cast<std::size_t>(row) * bytesPerLine;
        std::size_t x = 0;
        // Four pairs per turn keep the lookups in flight together. Loads and
        // stores go through memcpy, which compiles to plain moves and holds
        // for rows that start at any address.
        for (; x + 8 <= width; x += 8) {
            std::uint16_t index[4];
            std::memcpy(index, source + x, sizeof index);
            const PixelPair values[4] = {static_cast<PixelPair>(pairs[index[0]]), static_cast<PixelPair>(pairs[index[1]]),
                                         static_cast<PixelPair>(pairs[index[2]]), static_cast<PixelPair>(pairs[index[3]])};
            std::memcpy(target + x * sizeof(Pixel), values, sizeof values);
        }
        for (; x < width; ++x) {
            const auto value = static_cast<Pixel>(single[source[x]]);
            std::memcpy(target + x * sizeof(Pixel), &value, sizeof value);
        }
        source += width;
    }
}

#if defined(__SSE2__)
// The 32-bit case with streaming stores: the image is read next by the X
// server, not by us, so writing around our caches saves reading every line
// of it in first, which costs as much again as the writing.
void convertRowsStreaming(const win16::FrameView& frame, const PixelTable& single,
                          const std::vector<std::uint64_t>& pairs, std::uint8_t* image, std::size_t bytesPerLine)
{
    const std::uint8_t* source = frame.pixels.data();
    const auto width = static_cast<std::size_t>(frame.width);
    for (int row = 0; row < frame.height; ++row) {
        std::uint8_t* target = image + static_cast<std::size_t>(row) * bytesPerLine;
        std::size_t x = 0;
        for (; x < width && (reinterpret_cast<std::uintptr_t>(target + x * 4) & 15) != 0; ++x) {
            std::memcpy(target + x * 4, &single[source[x]], 4);
        }
        for (; x + 8 <= width; x += 8) {
            std::uint16_t index[4];
            std::memcpy(index, source + x, sizeof index);
            auto* block = reinterpret_cast<__m128i*>(target + x * 4);
            _mm_stream_si128(block, _mm_set_epi64x(static_cast<long long>(pairs[index[1]]),
                                                   static_cast<long long>(pairs[index[0]])));
            _mm_stream_si128(block + 1, _mm_set_epi64x(static_cast<long long>(pairs[index[3]]),
                                                       static_cast<long long>(pairs[index[2]])));
        }
        for (; x < width; ++x) std::memcpy(target + x * 4, &single[source[x]], 4);
        source += width;
    }
    _mm_sfence();
}
#endif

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

void PixelConverter::convert(const win16::FrameView& frame, std::uint8_t* image, std::size_t bytesPerLine) const
{
    if (pairs_.empty()) return;
    if (bitsPerPixel_ == 16) {
        convertRows<std::uint16_t>(frame, single_, pairs_, image, bytesPerLine);
    } else {
#if defined(__SSE2__)
        convertRowsStreaming(frame, single_, pairs_, image, bytesPerLine);
#else
        convertRows<std::uint32_t>(frame, single_, pairs_, image, bytesPerLine);
#endif
    }
}

}  // namespace host
