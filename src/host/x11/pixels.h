// The hot path of a present: the table that maps the 256 system-palette indices
// to the server's pixel values, and the loop that turns an 8-bit frame into
// those pixels. Pure computation: it knows the pixel format, not the server.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "win16/host.h"

namespace host {

enum class ByteOrder { LeastSignificantFirst, MostSignificantFirst };

// A TrueColor pixel layout as the server describes it.
struct PixelFormat {
    unsigned long redMask = 0;
    unsigned long greenMask = 0;
    unsigned long blueMask = 0;
    // The bits a 32-deep visual keeps for alpha, set in every pixel so that a
    // compositor shows the frame opaque; 0 on visuals without alpha.
    unsigned long alphaMask = 0;
    int bitsPerPixel = 32;  // 16 or 32
    ByteOrder byteOrder = ByteOrder::LeastSignificantFirst;
};

// The server's pixel value of every palette index, already in the byte order of
// the image, so the conversion stores it as it stands. With 16 bits per pixel
// only the low half of each entry is used.
using PixelTable = std::array<std::uint32_t, 256>;

PixelTable buildPixelTable(const win16::SystemColours& colours, const PixelFormat& format);

// What an image holds when a frame is converted into it: anything, or exactly
// what this converter's last conversion wrote there (the same memory, at the
// same row pitch, written by nothing else since).
enum class ImageHolds { Anything, LastConversion };

// Turns frames into images of one pixel format. Besides the table of single
// pixels it keeps one of every pair of indices, so the loop makes one lookup
// and one store for two pixels; rebuilding both takes a few hundredths of a
// millisecond, well below one conversion of a large screen.
//
// Into an image that holds its last conversion it writes only what changed:
// for each run of 32 pixels of one index it remembers that index, and a run
// that shows the same index again, in a colour that did not change, is left
// as it is. With an animated palette that leaves out the black the saver's
// eraser leaves everywhere; the frame is read once either way.
class PixelConverter {
public:
    static constexpr std::size_t runLength = 32;
    // What a run that is not all one index remembers.
    static constexpr std::uint16_t mixedRun = 256;

    void setColours(const win16::SystemColours& colours, const PixelFormat& format);

    // Converts a frame of width x height indices into an image whose rows are
    // bytesPerLine bytes apart; the bytes after each row are left alone.
    void convert(const win16::FrameView& frame, std::uint8_t* image, std::size_t bytesPerLine,
                 ImageHolds holds = ImageHolds::Anything);

    // How many runs the last conversion left as they were.
    std::size_t runsKept() const { return runsKept_; }

private:
    PixelTable single_{};
    std::vector<std::uint64_t> pairs_;
    int bitsPerPixel_ = 32;

    // What the last conversion wrote: the index of each run (or mixedRun),
    // row by row, the pixel table, and the image's place and shape.
    std::vector<std::uint16_t> runs_;
    PixelTable lastSingle_{};
    const std::uint8_t* lastImage_ = nullptr;
    std::size_t lastBytesPerLine_ = 0;
    int lastWidth_ = 0;
    int lastHeight_ = 0;
    int lastBitsPerPixel_ = 0;
    std::size_t runsKept_ = 0;
};

}  // namespace host
