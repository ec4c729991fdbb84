// The screen of our GDI: its frame and system palette, their start with the
// session, presenting them to the host, resizing, the bits that USER saves under
// a window, and what GetDeviceCaps reports of the device.
#include <algorithm>
#include <cstring>
#include <memory>

#include "win16/gdi/gdi.h"
#include "win16/gdi/state.h"

namespace win16 {
namespace gdi {

void clipToScreen(const GdiState& gdi, DeviceContext& dc)
{
    dc.clip.clear();
    const Box screen{0, 0, gdi.width, gdi.height};
    for (const RECT& rect : dc.visible) {
        const Box part = intersect(Box{rect.left, rect.top, rect.right, rect.bottom}, screen);
        if (!part.empty()) dc.clip.push_back(part);
    }
}

}  // namespace gdi

namespace detail {

void startGdi(Host& host, const std::filesystem::path& fontFolder)
{
    gdi::GdiState* gdi = gdi::state();
    gdi->width = std::max(0, host.screenWidth());
    gdi->height = std::max(0, host.screenHeight());
    gdi->pixels.assign(static_cast<std::size_t>(gdi->width) * static_cast<std::size_t>(gdi->height), 0);
    for (int i = 0; i < 20; ++i) {
        const std::uint8_t index = gdi::staticSystemIndex(i);
        gdi->colours[index] = gdi::staticColours[static_cast<std::size_t>(i)];
        gdi->systemEntryUsed[index] = true;
    }
    gdi::createStockObjects(*gdi);
    gdi::startText(*gdi, fontFolder);
}

int screenWidth()
{
    const gdi::GdiState* gdi = gdi::state();
    return gdi != nullptr ? gdi->width : 0;
}

int screenHeight()
{
    const gdi::GdiState* gdi = gdi::state();
    return gdi != nullptr ? gdi->height : 0;
}

void resizeScreen(int width, int height)
{
    gdi::GdiState* gdi = gdi::state();
    if (gdi == nullptr) return;
    gdi::fillWideLines(*gdi);
    gdi->width = std::max(0, width);
    gdi->height = std::max(0, height);
    gdi->pixels.assign(static_cast<std::size_t>(gdi->width) * static_cast<std::size_t>(gdi->height), 0);
    for (gdi::Slot& slot : gdi->slots) {
        if (auto* dc = std::get_if<gdi::DeviceContext>(&slot.object)) gdi::clipToScreen(*gdi, *dc);
    }
    gdi->changed = true;
}

FrameView frame()
{
    gdi::GdiState* gdi = gdi::state();
    if (gdi == nullptr) return {};
    gdi::fillWideLines(*gdi);
    return FrameView{gdi->pixels, gdi->width, gdi->height};
}

const SystemColours& systemColours()
{
    static const SystemColours none{};
    const gdi::GdiState* gdi = gdi::state();
    return gdi != nullptr ? gdi->colours : none;
}

void presentIfChanged(Host& host)
{
    gdi::GdiState* gdi = gdi::state();
    if (gdi == nullptr || !gdi->changed) return;
    gdi::fillWideLines(*gdi);
    gdi->changed = false;
    host.present(FrameView{gdi->pixels, gdi->width, gdi->height}, gdi->colours);
}

void setPaletteCapability(PaletteCapability capability)
{
    if (gdi::GdiState* gdi = gdi::state()) gdi->capability = capability;
}

// The saved bits are the rectangle's pixels row by row; parts of the rectangle
// off the screen read as black and are not written back.
namespace {

// Calls copy(screenRow, offset, length) for each row of the part of the
// rectangle that lies on the screen, offset being where that row's pixels sit
// in bits laid out as the rectangle's rows.
template <class RowCopy>
void forEachScreenRow(gdi::GdiState& gdi, const RECT& rect, RowCopy&& copy)
{
    const gdi::Box part = gdi::intersect(gdi::Box{rect.left, rect.top, rect.right, rect.bottom},
                                         gdi::Box{0, 0, gdi.width, gdi.height});
    if (part.empty()) return;
    const auto width = static_cast<std::size_t>(rect.right - rect.left);
    const auto length = static_cast<std::size_t>(part.right - part.left);
    for (int y = part.top; y < part.bottom; ++y) {
        copy(gdi.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(gdi.width) + part.left,
             static_cast<std::size_t>(y - rect.top) * width + static_cast<std::size_t>(part.left - rect.left), length);
    }
}

}  // namespace

std::vector<std::uint8_t> saveScreenBits(const RECT& rect)
{
    gdi::GdiState* gdi = gdi::state();
    const int width = std::max(0, rect.right - rect.left);
    const int height = std::max(0, rect.bottom - rect.top);
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    if (gdi == nullptr) return bits;
    gdi::fillWideLines(*gdi);
    forEachScreenRow(*gdi, rect, [&](const std::uint8_t* screen, std::size_t offset, std::size_t length) {
        std::memcpy(bits.data() + offset, screen, length);
    });
    return bits;
}

void restoreScreenBits(const RECT& rect, std::span<const std::uint8_t> bits)
{
    gdi::GdiState* gdi = gdi::state();
    const int width = std::max(0, rect.right - rect.left);
    const int height = std::max(0, rect.bottom - rect.top);
    if (gdi == nullptr || bits.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) return;
    gdi::fillWideLines(*gdi);
    forEachScreenRow(*gdi, rect, [&](std::uint8_t* screen, std::size_t offset, std::size_t length) {
        std::memcpy(screen, bits.data() + offset, length);
    });
    gdi->changed = true;
}

}  // namespace detail

std::int16_t GetDeviceCaps(HDC dc, std::int16_t index)
{
    const gdi::GdiState* gdi = gdi::state();
    if (gdi == nullptr || gdi::find<gdi::DeviceContext>(dc) == nullptr) return 0;
    switch (index) {
    case HORZRES: return static_cast<std::int16_t>(std::min(gdi->width, 32767));
    case VERTRES: return static_cast<std::int16_t>(std::min(gdi->height, 32767));
    case BITSPIXEL: return 8;
    // A VGA display's 96 dots per inch, which a font's point size is scaled by.
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    case PLANES: return 1;
    case NUMCOLORS: return 20;
    case SIZEPALETTE: return 256;
    case NUMRESERVED: return 20;
    case RASTERCAPS: return gdi->capability == PaletteCapability::Palette ? RC_PALETTE : 0;
    default: return 0;
    }
}

}  // namespace win16
