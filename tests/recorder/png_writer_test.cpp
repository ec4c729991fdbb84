// The PNG writer read back with libpng, and what a failed write leaves behind.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/temporary_folder.h"
#include "recorder/png_writer.h"

namespace {

namespace fs = std::filesystem;

// Filled by decodePng. The pixels are palette indexes, one byte each, with the rows packed one
// after the other and no padding between them, so they compare directly with the bytes given to
// the writer.
struct DecodedPng {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int colourType = 0;
    std::vector<png_color> palette;
    std::vector<std::uint8_t> pixels;
};

// Reads the picture into decoded; false when libpng gives up on it.
bool decodePng(std::FILE* file, DecodedPng& decoded)
{
    // The null handlers leave libpng's default error handling in place, which jumps to png_jmpbuf
    // instead of returning an error code.
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // setjmp returns 0 at first; a libpng error in a later call jumps back here with a non-zero
    // value, so this branch is the one exit for a broken picture.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    png_get_IHDR(png, info, &decoded.width, &decoded.height, &decoded.bitDepth, &decoded.colourType, nullptr,
                 nullptr, nullptr);
    png_colorp palette = nullptr;
    int entries = 0;
    // The palette pointer refers to memory that libpng owns, so the entries are copied before the
    // read struct is destroyed.
    if (png_get_PLTE(png, info, &palette, &entries) != 0) decoded.palette.assign(palette, palette + entries);
    // One byte per pixel holds for 8-bit palette pictures. At 5 x 3 this gives 15 bytes, and row 2
    // starts at offset 10.
    decoded.pixels.resize(static_cast<std::size_t>(decoded.width) * decoded.height);
    for (png_uint_32 row = 0; row < decoded.height; ++row) {
        png_read_row(png, decoded.pixels.data() + static_cast<std::size_t>(row) * decoded.width, nullptr);
    }
    // Reads on to the end chunk, so a file cut off after its last row fails as well.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// Failures are added without stopping the test, since the ASSERT macros need a function that
// returns void. The caller then compares a default or partly filled result.
DecodedPng readPng(const fs::path& path)
{
    DecodedPng decoded;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        ADD_FAILURE() << "cannot open " << path;
        return decoded;
    }
    const bool read = decodePng(file, decoded);
    std::fclose(file);
    if (!read) ADD_FAILURE() << "libpng could not read " << path;
    return decoded;
}

// Every entry differs and each channel runs its own way, so swapped channels or shifted entries
// show. Index 40 gives red 40, green 215 and blue 24, as 280 wraps at 256.
win16::SystemColours rampColours()
{
    win16::SystemColours colours{};
    for (int index = 0; index < 256; ++index) {
        colours[index] = {static_cast<std::uint8_t>(index), static_cast<std::uint8_t>(255 - index),
                          static_cast<std::uint8_t>(index * 7)};
    }
    return colours;
}

using PngWriter = test_support::TemporaryFolderTest;

TEST_F(PngWriter, WritesAnIndexedPictureThatReadsBackPixelForPixelWithItsWholePalette)
{
    // A 5 x 3 frame whose rows differ, so a row stride or order fault shows.
    const std::vector<std::uint8_t> pixels = {0,  1,  2,   3,   4,    //
                                              10, 20, 30,  40,  50,   //
                                              0,  9,  246, 254, 255};
    const win16::SystemColours colours = rampColours();
    const fs::path path = folder / "frame.png";

    EXPECT_EQ(writePng(path, {pixels, 5, 3}, colours), "");

    const DecodedPng decoded = readPng(path);
    EXPECT_EQ(decoded.width, 5u);
    EXPECT_EQ(decoded.height, 3u);
    EXPECT_EQ(decoded.bitDepth, 8);
    EXPECT_EQ(decoded.colourType, PNG_COLOR_TYPE_PALETTE);
    EXPECT_EQ(decoded.pixels, pixels);
    // Must stop the test on a wrong size, because the loop reads all 256 entries. The frame uses
    // only fourteen of them, so a palette trimmed to the used colours fails here.
    ASSERT_EQ(decoded.palette.size(), 256u);
    for (std::size_t index = 0; index < 256; ++index) {
        EXPECT_EQ(decoded.palette[index].red, colours[index].red) << index;
        EXPECT_EQ(decoded.palette[index].green, colours[index].green) << index;
        EXPECT_EQ(decoded.palette[index].blue, colours[index].blue) << index;
    }
    EXPECT_EQ(entries(), std::vector<std::string>{"frame.png"});
}

TEST_F(PngWriter, ReplacesAnOlderPictureWhole)
{
    const fs::path path = folder / "frame.png";
    // The temporary stream is closed at the end of this statement, so the old bytes are on disk
    // before writePng runs.
    std::ofstream(path) << "an older file, longer than nothing";
    const std::vector<std::uint8_t> pixels = {5};
    ASSERT_EQ(writePng(path, {pixels, 1, 1}, rampColours()), "");
    const DecodedPng decoded = readPng(path);
    EXPECT_EQ(decoded.pixels, pixels);
    EXPECT_EQ(entries(), std::vector<std::string>{"frame.png"});
}

TEST_F(PngWriter, ReportsWhatWentWrongAndLeavesNothingBehind)
{
    const std::vector<std::uint8_t> pixels = {1, 2, 3, 4};
    const win16::SystemColours colours = rampColours();
    struct Case {
        fs::path path;
        win16::FrameView frame;
        const char* expectedStart;
    };
    // The first two paths cannot be created: one has no parent folder, the other is itself a
    // folder. The last two fail later: 3 x 2 needs 6 pixels but gets 4, and the empty frame has
    // none.
    const Case cases[] = {
        {folder / "missing" / "frame.png", {pixels, 2, 2}, "cannot create "},
        {folder, {pixels, 2, 2}, "cannot create "},
        {folder / "short.png", {pixels, 3, 2}, "cannot write "},
        {folder / "empty.png", {{}, 0, 0}, "cannot write "},
    };
    for (const Case& c : cases) {
        const std::string error = writePng(c.path, c.frame, colours);
        // rfind from position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(error.rfind(c.expectedStart, 0), 0u) << c.path << ": " << error;
        EXPECT_NE(error.find(c.path.string()), std::string::npos) << error;
    }
    EXPECT_TRUE(entries().empty());
}

}  // namespace
