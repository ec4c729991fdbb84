// The pixel table for the server's formats and the frame conversion, checked
// whole on small frames.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "host/x11/pixels.h"

namespace {

win16::SystemColours greyRamp()
{
    win16::SystemColours colours{};
    for (int index = 0; index < 256; ++index) {
        const auto level = static_cast<std::uint8_t>(index);
        colours[static_cast<std::size_t>(index)] = {level, static_cast<std::uint8_t>(255 - index),
                                                    static_cast<std::uint8_t>(index / 2)};
    }
    return colours;
}

host::PixelFormat trueColour24()
{
    host::PixelFormat format;
    format.redMask = 0xFF0000;
    format.greenMask = 0x00FF00;
    format.blueMask = 0x0000FF;
    format.bitsPerPixel = 32;
    return format;
}

TEST(PixelTable, PlacesEachChannelInItsMaskOnA24BitVisual)
{
    const host::PixelTable table = host::buildPixelTable(greyRamp(), trueColour24());
    for (std::uint32_t index = 0; index < 256; ++index) {
        EXPECT_EQ(table[index], (index << 16) | ((255 - index) << 8) | (index / 2)) << "index " << index;
    }
}

TEST(PixelTable, MakesEveryPixelOpaqueOnAVisualWithAlpha)
{
    host::PixelFormat format = trueColour24();
    format.alphaMask = 0xFF000000;
    const host::PixelTable table = host::buildPixelTable(greyRamp(), format);
    EXPECT_EQ(table[0], 0xFF00FF00u);
    EXPECT_EQ(table[255], 0xFFFF007Fu);
}

TEST(PixelTable, ScalesChannelsToNearestOnA565Visual)
{
    host::PixelFormat format;
    format.redMask = 0xF800;
    format.greenMask = 0x07E0;
    format.blueMask = 0x001F;
    format.bitsPerPixel = 16;
    win16::SystemColours colours{};
    colours[0] = {255, 255, 255};
    colours[1] = {0, 0, 0};
    colours[2] = {128, 128, 128};
    colours[3] = {4, 2, 4};    // just below half a step: rounds down
    colours[4] = {5, 3, 5};    // just above: rounds up
    const host::PixelTable table = host::buildPixelTable(colours, format);
    EXPECT_EQ(table[0], 0xFFFFu);
    EXPECT_EQ(table[1], 0x0000u);
    EXPECT_EQ(table[2], (16u << 11) | (32u << 5) | 16u);
    EXPECT_EQ(table[3], 0x0000u);
    EXPECT_EQ(table[4], (1u << 11) | (1u << 5) | 1u);
}

TEST(PixelTable, SwapsBytesWhenTheServerOrdersThemTheOtherWay)
{
    host::PixelFormat format = trueColour24();
    const bool littleHost = std::endian::native == std::endian::little;
    format.byteOrder = littleHost ? host::ByteOrder::MostSignificantFirst : host::ByteOrder::LeastSignificantFirst;
    win16::SystemColours colours{};
    colours[7] = {0x12, 0x34, 0x56};
    EXPECT_EQ(host::buildPixelTable(colours, format)[7], 0x56341200u);
    format.bitsPerPixel = 16;
    format.redMask = 0xF800;
    format.greenMask = 0x07E0;
    format.blueMask = 0x001F;
    colours[7] = {255, 0, 0};
    EXPECT_EQ(host::buildPixelTable(colours, format)[7], 0x00F8u);
}

// Widths around the eight-pixel stride of the loop, odd widths whose rows
// start at odd source addresses, rows with padding after them: every pixel
// converted as the single table says, no byte of the padding touched.
TEST(FrameConversion, ConvertsEveryPixelAndKeepsRowPadding)
{
    for (const int bitsPerPixel : {32, 16}) {
        host::PixelFormat format = trueColour24();
        format.bitsPerPixel = bitsPerPixel;
        if (bitsPerPixel == 16) {
            format.redMask = 0xF800;
            format.greenMask = 0x07E0;
            format.blueMask = 0x001F;
        }
        const host::PixelTable table = host::buildPixelTable(greyRamp(), format);
        host::PixelConverter converter;
        converter.setColours(greyRamp(), format);
        for (const int width : {1, 7, 8, 9, 17}) {
            const int height = 3;
            const std::size_t pixelBytes = static_cast<std::size_t>(bitsPerPixel / 8);
            const std::size_t bytesPerLine = static_cast<std::size_t>(width) * pixelBytes + 8;
            std::vector<std::uint8_t> frame(static_cast<std::size_t>(width * height));
            for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<std::uint8_t>(i * 37 + 5);
            std::vector<std::uint8_t> image(bytesPerLine * height, 0xAB);
            converter.convert(win16::FrameView{frame, width, height}, image.data(), bytesPerLine);
            for (int y = 0; y < height; ++y) {
                const std::uint8_t* row = image.data() + static_cast<std::size_t>(y) * bytesPerLine;
                for (int x = 0; x < width; ++x) {
                    const std::uint32_t expected = table[frame[static_cast<std::size_t>(y * width + x)]];
                    std::uint32_t actual = 0;
                    if (bitsPerPixel == 32) {
                        std::memcpy(&actual, row + x * 4, 4);
                        EXPECT_EQ(actual, expected) << "width " << width << " at " << x << "," << y;
                    } else {
                        std::uint16_t half = 0;
                        std::memcpy(&half, row + x * 2, 2);
                        EXPECT_EQ(half, static_cast<std::uint16_t>(expected)) << "width " << width << " at " << x;
                    }
                }
                for (std::size_t pad = static_cast<std::size_t>(width) * pixelBytes; pad < bytesPerLine; ++pad) {
                    EXPECT_EQ(row[pad], 0xAB) << "padding of row " << y << " with width " << width;
                }
            }
        }
    }
}

}  // namespace
