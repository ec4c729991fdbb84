// Reads a GIF back with giflib for the tests: the screen size, whether it
// loops, and each frame's delay, pixels and local colour map.
#pragma once

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

// Loads a whole GIF through giflib and copies each frame into a plain ReadFrame, so that tests can
// compare pixels, delays and colours after the library's own data is released. A file that cannot
// be opened or decoded is reported as a non-fatal test failure and gives no frames, with width,
// height and loops left as the caller set them. Callers therefore check the frame count before
// indexing.
struct ReadFrame {
    int delay = -1;
    std::vector<std::uint8_t> pixels;
    std::vector<GifColorType> colours;
};

inline std::vector<ReadFrame> readGif(const std::filesystem::path& path, int& width, int& height, bool& loops)
{
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (gif == nullptr) {
        ADD_FAILURE() << "giflib cannot open " << path << ": " << GifErrorString(error);
        return {};
    }
    std::vector<ReadFrame> frames;
    if (DGifSlurp(gif) != GIF_OK) {
        ADD_FAILURE() << "giflib cannot read " << path;
    } else {
        width = gif->SWidth;
        height = gif->SHeight;
        loops = false;
        for (int index = 0; index < gif->ImageCount; ++index) {
            const SavedImage& image = gif->SavedImages[index];
            ReadFrame frame;
            GraphicsControlBlock control{};
            // A frame without a graphics control block keeps the delay of -1, which tells it from
            // one with a delay of 0.
            if (DGifSavedExtensionToGCB(gif, index, &control) == GIF_OK) frame.delay = control.DelayTime;
            const int count = image.ImageDesc.Width * image.ImageDesc.Height;
            frame.pixels.assign(image.RasterBits, image.RasterBits + count);
            // Only the frame's own map is read; a frame relying on the global map keeps colours
            // empty.
            if (image.ImageDesc.ColorMap != nullptr) {
                frame.colours.assign(image.ImageDesc.ColorMap->Colors,
                                     image.ImageDesc.ColorMap->Colors + image.ImageDesc.ColorMap->ColorCount);
            }
            for (int block = 0; block < image.ExtensionBlockCount; ++block) {
                const ExtensionBlock& extension = image.ExtensionBlocks[block];
                if (extension.Function == APPLICATION_EXT_FUNC_CODE && extension.ByteCount == 11 &&
                    std::memcmp(extension.Bytes, "NETSCAPE2.0", 11) == 0) {
                    loops = true;
                }
            }
            frames.push_back(std::move(frame));
        }
    }
    DGifCloseFile(gif, &error);
    return frames;
}
