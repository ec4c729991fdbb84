// Pixel table and frame conversion. The conversion is a plain table walk with
// no per-pixel branch, so it runs at close to the speed of the memory.
#include "host/x11/pixels.h"

#include <bit>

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
void convertRows(const win16::FrameView& frame, const PixelTable& table, std::uint8_t* image,
                 std::size_t bytesPerLine)
{
    const std::uint8_t* source = frame.pixels.data();
    const auto width = static_cast<std::size_t>(frame.width);
    for (int row = 0; row < frame.height; ++row) {
        Pixel* target = reinterpret_cast<Pixel*>(image + static_cast<std::size_t>(row) * bytesPerLine);
        std::size_t x = 0;
        // Eight independent loads and stores per turn keep the table lookups in
        // flight together instead of one after the other.
        for (; x + 8 <= width; x += 8) {
            target[x] = static_cast<Pixel>(table[source[x]]);
            target[x + 1] = static_cast<Pixel>(table[source[x + 1]]);
            target[x + 2] = static_cast<Pixel>(table[source[x + 2]]);
            target[x + 3] = static_cast<Pixel>(table[source[x + 3]]);
            target[x + 4] = static_cast<Pixel>(table[source[x + 4]]);
            target[x + 5] = static_cast<Pixel>(table[source[x + 5]]);
            target[x + 6] = static_cast<Pixel>(table[source[x + 6]]);
            target[x + 7] = static_cast<Pixel>(table[source[x + 7]]);
        }
        for (; x < width; ++x) target[x] = static_cast<Pixel>(table[source[x]]);
        source += width;
    }
}

}  // namespace

PixelTable buildPixelTable(const win16::SystemColours& colours, const PixelFormat& format)
{
    PixelTable table{};
    for (std::size_t index = 0; index < table.size(); ++index) {
        const win16::Colour& colour = colours[index];
        std::uint32_t pixel = channelValue(colour.red, format.redMask) | channelValue(colour.green, format.greenMask) |
                              channelValue(colour.blue, format.blueMask);
        if (format.byteOrder != nativeByteOrder) {
            pixel = format.bitsPerPixel == 16 ? swapBytes16(pixel) : swapBytes(pixel);
        }
        table[index] = pixel;
    }
    return table;
}

void convertFrame(const win16::FrameView& frame, const PixelTable& table, int bitsPerPixel, std::uint8_t* image,
                  std::size_t bytesPerLine)
{
    if (bitsPerPixel == 16) {
        convertRows<std::uint16_t>(frame, table, image, bytesPerLine);
    } else {
        convertRows<std::uint32_t>(frame, table, image, bytesPerLine);
    }
}

}  // namespace host
