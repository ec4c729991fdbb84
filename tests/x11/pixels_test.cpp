// The pixel table for the server's formats and the frame conversion, checked
// whole on small frames, also when presents follow presents into one image.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "host/x11/pixels.h"

namespace {

// Checks how palette indices become server pixels. The PixelTable tests compare buildPixelTable
// with pixels worked out by hand, and the first FrameConversion test then uses that table as its
// reference for PixelConverter. The later ones reuse one converter on one image, where runs of 32
// pixels may be left unwritten, and compare the result with a fresh converter's image or with a
// known pixel. A converter gets its colours and format through setColours before convert, and the
// caller's ImageHolds argument tells it whether the image still holds its last output.
win16::SystemColours greyRamp()
{
    win16::SystemColours colours{};
    for (int index = 0; index < 256; ++index) {
        const auto level = static_cast<std::uint8_t>(index);
        // The three channels run differently, so a swapped channel shows: index 255 gives red 255,
        // green 0 and blue 127. Red equals the index, so no two indices share a colour.
        colours[static_cast<std::size_t>(index)] = {level, static_cast<std::uint8_t>(255 - index),
                                                    static_cast<std::uint8_t>(index / 2)};
    }
    return colours;
}

// 24 bits of colour in a 32-bit pixel. The alpha mask and byte order keep the defaults of
// PixelFormat; tests that need others change their own copy.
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
        // Index 200 has the channels 200, 55 and 100, so its pixel is 0x00C83764. The top byte
        // must stay zero because no alpha mask is set.
        EXPECT_EQ(table[index], (index << 16) | ((255 - index) << 8) | (index / 2)) << "index " << index;
    }
}

TEST(PixelTable, MakesEveryPixelOpaqueOnAVisualWithAlpha)
{
    host::PixelFormat format = trueColour24();
    format.alphaMask = 0xFF000000;
    const host::PixelTable table = host::buildPixelTable(greyRamp(), format);
    // Index 0 is pure green, 0x00FF00, and the whole alpha mask is set on top of it. The opaque
    // bits come from the format, as a palette colour has no alpha of its own.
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
    // A step of the 5-bit channels is 255/31, about 8.23, and one of the 6-bit channel is 255/63,
    // about 4.05. Half steps are therefore about 4.11 and 2.02, which is why 4 and 2 become 0
    // while 5 and 3 become 1.
    colours[3] = {4, 2, 4};    // just below half a step: rounds down
    colours[4] = {5, 3, 5};    // just above: rounds up
    const host::PixelTable table = host::buildPixelTable(colours, format);
    EXPECT_EQ(table[0], 0xFFFFu);
    EXPECT_EQ(table[1], 0x0000u);
    // 128 * 31 / 255 is about 15.6 and 128 * 63 / 255 about 31.6. Cutting off the fraction would
    // give 15 and 31 instead of 16 and 32.
    EXPECT_EQ(table[2], (16u << 11) | (32u << 5) | 16u);
    EXPECT_EQ(table[3], 0x0000u);
    EXPECT_EQ(table[4], (1u << 11) | (1u << 5) | 1u);
}

TEST(PixelTable, SwapsBytesWhenTheServerOrdersThemTheOtherWay)
{
    host::PixelFormat format = trueColour24();
    const bool littleHost = std::endian::native == std::endian::little;
    // The order is chosen as the opposite of the machine's own, so the swap is exercised on
    // little-endian and big-endian hosts alike.
    format.byteOrder = littleHost ? host::ByteOrder::MostSignificantFirst : host::ByteOrder::LeastSignificantFirst;
    win16::SystemColours colours{};
    colours[7] = {0x12, 0x34, 0x56};
    // The unswapped pixel is 0x00123456; reversing all four bytes moves the empty top byte to the
    // bottom.
    EXPECT_EQ(host::buildPixelTable(colours, format)[7], 0x56341200u);
    format.bitsPerPixel = 16;
    format.redMask = 0xF800;
    format.greenMask = 0x07E0;
    format.blueMask = 0x001F;
    colours[7] = {255, 0, 0};
    // Red alone is 0xF800. Only the two bytes of the pixel change places; a swap over four bytes
    // would give 0x00F80000 and leave the low half, the part a 16-bit image stores, empty.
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
            // Eight bytes of padding follow the pixels of each row. With width 7 at 32 bits, a row
            // has 28 bytes of pixels and is 36 bytes long.
            const std::size_t bytesPerLine = static_cast<std::size_t>(width) * pixelBytes + 8;
            std::vector<std::uint8_t> frame(static_cast<std::size_t>(width * height));
            // 37 is odd, so the values repeat only after 256 pixels. The largest frame here has
            // 51, so every pixel has an index of its own and one read from the wrong place is
            // noticed.
            for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<std::uint8_t>(i * 37 + 5);
            std::vector<std::uint8_t> image(bytesPerLine * height, 0xAB);
            converter.convert(win16::FrameView{frame, width, height}, image.data(), bytesPerLine);
            for (int y = 0; y < height; ++y) {
                const std::uint8_t* row = image.data() + static_cast<std::size_t>(y) * bytesPerLine;
                for (int x = 0; x < width; ++x) {
                    const std::uint32_t expected = table[frame[static_cast<std::size_t>(y * width + x)]];
                    std::uint32_t actual = 0;
                    if (bitsPerPixel == 32) {
                        // The image is a plain byte buffer, so the pixel is copied out instead of
                        // being read through a cast pointer.
                        std::memcpy(&actual, row + x * 4, 4);
                        EXPECT_EQ(actual, expected) << "width " << width << " at " << x << "," << y;
                    } else {
                        std::uint16_t half = 0;
                        std::memcpy(&half, row + x * 2, 2);
                        // Table entries are 32 bits wide for every format; a 16-bit image holds
                        // their low half.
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

// A frame like the saver's: wide bands of a few indices on black, so that
// most runs of 32 pixels are of one index.
std::vector<std::uint8_t> bandedFrame(int width, int height, int shift)
{
    std::vector<std::uint8_t> frame(static_cast<std::size_t>(width * height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Each row shifts the bands two pixels to the left, and the indices are 0, 11, 12 and
            // 13. At width 100 with shift 0, the first row is 40 pixels of 0, 40 of 11 and 20 of
            // 12.
            const int band = (x + 2 * y + shift) / 40 % 4;
            frame[static_cast<std::size_t>(y * width + x)] = band == 0 ? 0 : static_cast<std::uint8_t>(10 + band);
        }
    }
    return frame;
}

// One present of a sequence: what changes in the frame and the palette
// before it.
struct PresentStep {
    // Printed when the comparison fails, to tell which step of the sequence went wrong.
    const char* what;
    // Edits the frame and palette in place. The width is passed because the frame is a flat vector
    // that does not know its row length. The lambdas below must capture nothing, or they would not
    // convert to this pointer.
    void (*change)(std::vector<std::uint8_t>& frame, win16::SystemColours& colours, int width);
};

// The steps build on each other: each one starts from the frame and palette the previous ones
// left, so their order matters.
const PresentStep presentSteps[] = {
    {"nothing changed", [](std::vector<std::uint8_t>&, win16::SystemColours&, int) {}},
    {"an animated colour changed",
     [](std::vector<std::uint8_t>&, win16::SystemColours& colours, int) { colours[11] = {1, 2, 3}; }},
    {"black changed", [](std::vector<std::uint8_t>&, win16::SystemColours& colours, int) { colours[0] = {9, 9, 9}; }},
    {"every colour changed",
     [](std::vector<std::uint8_t>&, win16::SystemColours& colours, int) {
         // The addition wraps from 255 to 0, so even a full blue channel changes and no index
         // keeps its old colour.
         for (win16::Colour& colour : colours) colour.blue = static_cast<std::uint8_t>(colour.blue + 1);
     }},
    {"a run of black got another index",
     [](std::vector<std::uint8_t>& frame, win16::SystemColours&, int) {
         // At width 100 this covers the first run of 32 whole and eight pixels of the next; at
         // width 31 it continues nine pixels into the second row.
         std::fill(frame.begin(), frame.begin() + 40, std::uint8_t{200});
     }},
    {"one pixel in a run of one index",
     [](std::vector<std::uint8_t>& frame, win16::SystemColours&, int width) {
         // Pixel 5 of the second row, inside the first run at the widths of 32 and more. A check
         // of only the run's ends would miss it.
         frame[static_cast<std::size_t>(width + 5)] = 7;
     }},
    {"a mixed run became one index",
     [](std::vector<std::uint8_t>& frame, win16::SystemColours&, int width) {
         // Clears the whole second row, including the 7 the step before put there, so a run that
         // was mixed in the last present is now uniform.
         std::fill(frame.begin() + width, frame.begin() + 2 * width, std::uint8_t{0});
     }},
    {"the pixels after the last whole run of a row",
     [](std::vector<std::uint8_t>& frame, win16::SystemColours&, int width) {
         // The last pixel of the second row. At width 33 it is the single pixel after one run of
         // 32, and at width 100 it is one of the four after three runs. Width 32 leaves no such
         // rest, and width 31 has no whole run at all.
         frame[static_cast<std::size_t>(2 * width - 1)] = 250;
     }},
    {"redrawn whole",
     [](std::vector<std::uint8_t>& frame, win16::SystemColours& colours, int width) {
         frame = bandedFrame(width, static_cast<int>(frame.size()) / width, 17);
         colours[12] = {200, 100, 50};
     }},
};

// Presents after presents into the same image, each after one kind of
// change, at widths around the run of 32 pixels, with rows that start at
// addresses of every alignment: the image always ends exactly as a
// conversion of every pixel makes it, the padding untouched.
TEST(FrameConversion, AnImageThatHoldsTheLastConversionEndsAsAWholeConversionWouldMakeIt)
{
    for (const int bitsPerPixel : {32, 16}) {
        host::PixelFormat format = trueColour24();
        format.bitsPerPixel = bitsPerPixel;
        const std::size_t pixelBytes = static_cast<std::size_t>(bitsPerPixel / 8);
        for (const int width : {31, 32, 33, 100}) {
            // The offset and the row length together vary the alignment. At 32 bits and width 33 a
            // row takes 136 bytes, so against a boundary of 16 the rows start at 0 and 8 in turn,
            // or at 4 and 12 with the offset.
            for (const std::size_t offset : {std::size_t{0}, std::size_t{4}}) {
                const int height = 4;
                const std::size_t bytesPerLine = static_cast<std::size_t>(width) * pixelBytes + 4;
                std::vector<std::uint8_t> frame = bandedFrame(width, height, 0);
                win16::SystemColours colours = greyRamp();
                // The 16 spare bytes make room for the offset. They hold the same filler as the
                // padding and are compared too, so a write before or after the image also fails
                // the test.
                std::vector<std::uint8_t> memory(bytesPerLine * height + 16, 0xAB);
                std::uint8_t* const image = memory.data() + offset;
                // This converter and its image live through all the steps, so a run wrongly left
                // alone in one present stays visible in the comparisons after it.
                host::PixelConverter converter;
                converter.setColours(colours, format);
                converter.convert(win16::FrameView{frame, width, height}, image, bytesPerLine);
                for (const PresentStep& step : presentSteps) {
                    step.change(frame, colours, width);
                    converter.setColours(colours, format);
                    converter.convert(win16::FrameView{frame, width, height}, image, bytesPerLine,
                                      host::ImageHolds::LastConversion);
                    std::vector<std::uint8_t> whole(memory.size(), 0xAB);
                    // The reference has no earlier conversion to rely on, so it must write every
                    // pixel.
                    host::PixelConverter wholeConverter;
                    wholeConverter.setColours(colours, format);
                    wholeConverter.convert(win16::FrameView{frame, width, height}, whole.data() + offset,
                                           bytesPerLine);
                    EXPECT_EQ(memory, whole) << step.what << ", " << bitsPerPixel << " bits, width " << width
                                             << ", offset " << offset;
                }
            }
        }
    }
}

// The same frame and palette presented twice cost no writing the second time;
// told that the image may hold anything, the converter writes it whole.
TEST(FrameConversion, RunsAreLeftAloneOnlyInAnImageThatHoldsTheLastConversion)
{
    const int width = 64;
    const int height = 3;
    const std::size_t bytesPerLine = static_cast<std::size_t>(width) * 4;
    const std::vector<std::uint8_t> frame(static_cast<std::size_t>(width * height), 0);
    // Stored as whole pixels so that std::count can compare them; the converter gets the same
    // memory as bytes.
    std::vector<std::uint32_t> image(static_cast<std::size_t>(width * height));
    auto* const imageBytes = reinterpret_cast<std::uint8_t*>(image.data());
    host::PixelConverter converter;
    converter.setColours(greyRamp(), trueColour24());
    converter.convert(win16::FrameView{frame, width, height}, imageBytes, bytesPerLine);
    EXPECT_EQ(converter.runsKept(), 0u);
    converter.convert(win16::FrameView{frame, width, height}, imageBytes, bytesPerLine,
                      host::ImageHolds::LastConversion);
    // Each row of 64 pixels has two runs of 32, and three rows make six: every run was kept.
    EXPECT_EQ(converter.runsKept(), 6u);
    const std::uint32_t black = host::buildPixelTable(greyRamp(), trueColour24())[0];
    // Overwrites the image without the converter's knowledge. Only the Anything argument of the
    // next call tells it that its last output is gone.
    std::fill(image.begin(), image.end(), 0x12345678u);
    converter.convert(win16::FrameView{frame, width, height}, imageBytes, bytesPerLine, host::ImageHolds::Anything);
    // The count went from 6 back to 0, so it describes the latest conversion and is not a running
    // total.
    EXPECT_EQ(converter.runsKept(), 0u);
    EXPECT_EQ(std::count(image.begin(), image.end(), black), width * height);
    // Another image, even one said to hold the last conversion, is written whole.
    std::vector<std::uint32_t> other(image.size(), 0x12345678u);
    converter.convert(win16::FrameView{frame, width, height}, reinterpret_cast<std::uint8_t*>(other.data()),
                      bytesPerLine, host::ImageHolds::LastConversion);
    EXPECT_EQ(std::count(other.begin(), other.end(), black), width * height);
}

}  // namespace
