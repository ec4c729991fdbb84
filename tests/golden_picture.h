// Golden pictures: a part of the frame compared pixel for pixel, by system
// palette index, with an 8-bit PNG kept in tests/. With GYRELLES_UPDATE_GOLDEN=1
// (`make golden`) the picture is written instead, to be looked at before it is
// committed.
#pragma once

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/picture.h"
#include "recorder/png_writer.h"
#include "win16/host.h"
#include "win16/session.h"
#include "win16/windows.h"

namespace golden {

inline std::filesystem::path sourcePath(const std::string& relative)
{
    const char* root = std::getenv("GYRELLES_SOURCE_DIR");
    return std::filesystem::path(root != nullptr ? root : ".") / relative;
}

// The pixels of an 8-bit PNG, or nothing when it cannot be read as one.
inline bool readIndexedPng(const std::filesystem::path& path, int& width, int& height,
                           std::vector<std::uint8_t>& pixels)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    png_uint_32 pngWidth = 0;
    png_uint_32 pngHeight = 0;
    int depth = 0;
    int colourType = 0;
    png_get_IHDR(png, info, &pngWidth, &pngHeight, &depth, &colourType, nullptr, nullptr, nullptr);
    const bool indexed = depth == 8 && colourType == PNG_COLOR_TYPE_PALETTE;
    if (indexed) {
        pixels.resize(static_cast<std::size_t>(pngWidth) * pngHeight);
        for (png_uint_32 row = 0; row < pngHeight; ++row) {
            png_read_row(png, pixels.data() + static_cast<std::size_t>(row) * pngWidth, nullptr);
        }
        png_read_end(png, nullptr);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    width = static_cast<int>(pngWidth);
    height = static_cast<int>(pngHeight);
    return indexed;
}

// Compares the whole frame with the golden picture at tests/<relative>.
inline void expectFrameMatches(const win16::FrameView& frame, const win16::SystemColours& colours,
                               const std::string& relative)
{
    const std::filesystem::path path = sourcePath("tests/" + relative);
    const char* update = std::getenv("GYRELLES_UPDATE_GOLDEN");
    if (update != nullptr && std::string(update) == "1") {
        EXPECT_EQ(writePng(path, frame, colours), "") << path;
        return;
    }
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    ASSERT_TRUE(readIndexedPng(path, width, height, pixels)) << "cannot read the golden picture " << path;
    ASSERT_EQ(width, frame.width);
    ASSERT_EQ(height, frame.height);
    int differences = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t index = static_cast<std::size_t>(y * width + x);
            if (pixels[index] == frame.pixels[index]) continue;
            if (++differences <= 10) {
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << int{frame.pixels[index]} << ", golden "
                              << int{pixels[index]};
            }
        }
    }
    EXPECT_EQ(differences, 0) << "differences from " << path << "; `make golden` rewrites it";
}

// A window, frame and caption included, as the screen shows it.
inline std::vector<std::uint8_t> windowPixels(const win16::Session& session, win16::HWND window, int& width,
                                              int& height)
{
    win16::RECT rect;
    win16::GetWindowRect(window, &rect);
    width = rect.right - rect.left;
    height = rect.bottom - rect.top;
    const win16::FrameView frame = session.frame();
    std::vector<std::uint8_t> pixels;
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            pixels.push_back(test_support::pixelAt(frame, x, y));
        }
    }
    return pixels;
}

// Compares a window as the screen shows it with the golden picture.
inline void expectWindowMatches(const win16::Session& session, win16::HWND window, const std::string& relative)
{
    int width = 0;
    int height = 0;
    const std::vector<std::uint8_t> pixels = windowPixels(session, window, width, height);
    expectFrameMatches(win16::FrameView{pixels, width, height}, session.systemColours(), relative);
}

}  // namespace golden
