// The pixel work of our GDI on the 8-bit screen: boxes, one-pixel lines,
// wide-pen capsules and polygon fills in device coordinates, clipped to boxes.
// It knows nothing of handles, device contexts or mapping modes.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace win16::gdi {

// Device coordinates are kept inside this range, far beyond any screen, so that
// every product the raster code forms fits its integer type.
constexpr std::int32_t deviceLimit = 1 << 20;

// Wider pens are drawn this wide.
constexpr std::int32_t maximumWidth = 32767;

// A rectangle of pixels, right and bottom exclusive.
struct Box {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    bool empty() const { return left >= right || top >= bottom; }
};

Box intersect(const Box& first, const Box& second);

struct DevicePoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// The screen's pixels as the raster code writes them.
struct Surface {
    std::uint8_t* pixels = nullptr;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

enum class RasterOperation { Set, Invert };

// Fills (or inverts, index ^ 0xFF) the pixels of box inside the clip boxes.
void fillBox(const Surface& surface, std::span<const Box> clip, const Box& box, RasterOperation operation,
             std::uint8_t colour);

// A one-pixel line from one point up to but not including the other.
void drawThinLine(const Surface& surface, std::span<const Box> clip, DevicePoint from, DevicePoint to,
                  std::uint8_t colour);

// A wide-pen stroke: a disc of the pen's diameter swept from one point to the
// other, both ends included.
struct CapsuleSegment {
    DevicePoint from;
    DevicePoint to;
};

class SpanLayers;

// Fills the union of capsules of one width and colour, row by row, each pixel
// of the union written once (a few twice where capsules lie out of order), in
// whatever order suits: with one colour and no raster operation but copy the
// order cannot show. It keeps its row arrays from call to call, so once they
// have grown to the screen's height it allocates nothing.
class CapsuleFill {
public:
    // With layers given, the spans are gathered there instead of written, to
    // be written with those of other colours drawn after them.
    void fill(const Surface& surface, std::span<const Box> clip, std::span<const CapsuleSegment> segments,
              std::int32_t width, std::uint8_t colour, SpanLayers* layers = nullptr);

    // What the fills so far wrote (or gathered into layers), for measurements.
    struct Written {
        std::int64_t spans = 0;
        std::int64_t pixels = 0;
    };
    const Written& written() const { return written_; }

private:
    void merge(std::int32_t top, std::int32_t rowFirst, std::int32_t rowLast);
    void write(std::int32_t row, std::int32_t first, std::int32_t last);

    // Per row of the bounds: the span being gathered (open), and the spans of
    // the capsule at hand.
    std::vector<std::int32_t> openFirst_, openLast_, spanFirst_, spanLast_;
    std::vector<std::uint64_t> order_;
    // The fill in progress.
    const Surface* surface_ = nullptr;
    SpanLayers* layers_ = nullptr;
    std::span<const Box> clip_;
    std::uint8_t colour_ = 0;
    Written written_;
};

// A fill of one capsule at a time, such as the tests' reference fill.
using WideLineFill = void (*)(const Surface& surface, std::span<const Box> clip, DevicePoint from, DevicePoint to,
                              std::int32_t width, std::uint8_t colour);

// The number of pixels of the capsule inside bounds; for measurements.
std::int64_t countCapsulePixels(const Box& bounds, DevicePoint from, DevicePoint to, std::int32_t width);

// True when the pixel belongs to the capsule; the exact rule that the fill follows.
bool capsuleContains(DevicePoint from, DevicePoint to, std::int32_t width, DevicePoint pixel);

// Fills the inside of the polygon by the even-odd rule. scratch keeps its
// capacity between calls, so repeated fills do not allocate.
void fillPolygon(const Surface& surface, std::span<const Box> clip, std::span<const DevicePoint> points,
                 std::uint8_t colour, std::vector<std::int32_t>& scratch);

}  // namespace win16::gdi
