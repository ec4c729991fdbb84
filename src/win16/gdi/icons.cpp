// Icons: the pictures a program registers for the system's icons and its own,
// LoadIcon and DrawIcon. Windows keeps these calls in USER; here they sit with
// GDI because drawing a picture is pixel work on a device context. Cursors are
// USER's (user/cursor.cpp).
#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <vector>

#include "win16/gdi/state.h"
#include "win16/kernel/resources.h"

namespace win16 {
namespace gdi {
namespace {

constexpr HICON systemIconBase = 0x7D00;
constexpr HICON programIconBase = 0x7C00;
constexpr UINT firstSystemIcon = OIC_SAMPLE;
constexpr UINT lastSystemIcon = OIC_NOTE;
// A position must fit the handle's low byte: the last one, 0xFF, gives 0x7CFF, just below the
// system icons' range.
constexpr std::size_t programIconLimit = 0x100;

// Lies outside the palette indices 0 to 255, which is why a pixel takes 16 bits.
constexpr std::int16_t transparent = -1;
constexpr std::size_t pixelCount = static_cast<std::size_t>(iconSize) * iconSize;

// A picture decoded once at registration: a system palette index per pixel,
// or transparent.
struct Icon {
    UINT id = 0;
    std::array<std::int16_t, pixelCount> pixels{};
};

// The program's, not the session's: registered once at start, like the
// string table, and kept across sessions.
std::vector<Icon> systemIcons;
std::vector<Icon> programIcons;

// Matches exactly, with no nearest colour. An empty result means the colour is not static, which
// differs from the value for transparent.
std::optional<std::int16_t> staticIndexOf(COLORREF colour)
{
    if (colour == transparentPixel) return transparent;
    for (std::size_t i = 0; i < staticColours.size(); ++i) {
        const Colour& known = staticColours[i];
        if (RGB(known.red, known.green, known.blue) == colour) return staticSystemIndex(static_cast<int>(i));
    }
    return std::nullopt;
}

std::optional<Icon> decode(const IconPicture& picture)
{
    // Indexed by symbol; an entry left empty marks a symbol the legend does not define. A symbol
    // listed twice keeps its last colour.
    std::array<std::optional<std::int16_t>, 256> colourOf{};
    for (const IconColour& entry : picture.legend) {
        const std::optional<std::int16_t> index = staticIndexOf(entry.colour);
        if (!index) return std::nullopt;
        // Plain char may be signed, so without the cast a symbol above 0x7F could give an index
        // outside the table.
        colourOf[static_cast<unsigned char>(entry.symbol)] = index;
    }
    if (picture.rows.size() != static_cast<std::size_t>(iconSize)) return std::nullopt;
    Icon icon;
    icon.id = picture.id;
    for (std::size_t y = 0; y < picture.rows.size(); ++y) {
        const char* row = picture.rows[y];
        if (row == nullptr || std::strlen(row) != static_cast<std::size_t>(iconSize)) return std::nullopt;
        for (std::size_t x = 0; x < static_cast<std::size_t>(iconSize); ++x) {
            const std::optional<std::int16_t> index = colourOf[static_cast<unsigned char>(row[x])];
            if (!index) return std::nullopt;
            icon.pixels[y * iconSize + x] = *index;
        }
    }
    return icon;
}

// Replaces the whole table. A picture that fails to decode, repeats a held id or exceeds the limit
// is skipped and makes the result false, while the others are still registered. Positions close
// up: if the second of three is skipped, the third gets position 1.
bool registerInto(std::vector<Icon>& icons, std::span<const IconPicture> pictures, std::size_t limit)
{
    icons.clear();
    bool complete = true;
    for (const IconPicture& picture : pictures) {
        std::optional<Icon> icon = decode(picture);
        const bool known = std::any_of(icons.begin(), icons.end(), [&](const Icon& held) { return held.id == picture.id; });
        if (!icon || known || icons.size() >= limit) {
            complete = false;
            continue;
        }
        icons.push_back(*icon);
    }
    return complete;
}

// The pointer leads into a table and holds only until the next registration.
const Icon* iconOf(HICON handle)
{
    if ((handle & 0xFF00) == systemIconBase) {
        for (const Icon& icon : systemIcons) {
            // Low bytes suffice, because the ids 32512 to 32516 are 0x7F00 to 0x7F04: handle
            // 0x7D02 finds id 0x7F02.
            if ((icon.id & 0xFF) == (handle & 0xFF)) return &icon;
        }
        return nullptr;
    }
    if ((handle & 0xFF00) == programIconBase) {
        const std::size_t index = handle & 0xFF;
        return index < programIcons.size() ? &programIcons[index] : nullptr;
    }
    return nullptr;
}

// Runs of opaque pixels of each row, cut to every clip box.
void drawPicture(GdiState& gdi, const DeviceContext& dc, const Icon& icon, DevicePoint origin)
{
    const Surface screen = surface(gdi);
    const Box whole{origin.x, origin.y, origin.x + iconSize, origin.y + iconSize};
    for (const Box& visible : dc.clip) {
        // This cut keeps the reads inside the picture. Writes are bounded by the clip boxes alone,
        // so those must lie on the screen.
        const Box part = intersect(visible, whole);
        if (part.empty()) continue;
        for (std::int32_t y = part.top; y < part.bottom; ++y) {
            // With the origin at y 10 and the part starting at y 12, reading begins at picture row
            // 2.
            const std::int16_t* source = &icon.pixels[static_cast<std::size_t>((y - origin.y) * iconSize)];
            std::uint8_t* target = screen.pixels + static_cast<std::ptrdiff_t>(y) * screen.width;
            for (std::int32_t x = part.left; x < part.right; ++x) {
                const std::int16_t pixel = source[x - origin.x];
                if (pixel != transparent) target[x] = static_cast<std::uint8_t>(pixel);
            }
        }
        gdi.changed = true;
    }
}

}  // namespace
}  // namespace gdi

bool registerSystemIcons(std::span<const IconPicture> pictures)
{
    bool complete = true;
    for (const IconPicture& picture : pictures) {
        if (picture.id < gdi::firstSystemIcon || picture.id > gdi::lastSystemIcon) complete = false;
    }
    std::vector<IconPicture> inRange;
    std::copy_if(pictures.begin(), pictures.end(), std::back_inserter(inRange), [](const IconPicture& picture) {
        return picture.id >= gdi::firstSystemIcon && picture.id <= gdi::lastSystemIcon;
    });
    // Registration stands first in the condition, so an id out of range cannot short-circuit it
    // away.
    return gdi::registerInto(gdi::systemIcons, inRange, inRange.size()) && complete;
}

bool registerProgramIcons(std::span<const IconPicture> pictures)
{
    return gdi::registerInto(gdi::programIcons, pictures, gdi::programIconLimit);
}

// Icons are named by number only; a named icon or another module's instance
// finds nothing.
HICON LoadIcon(HINSTANCE instance, LPCSTR name)
{
    // A null name would pass as number 0, so it is refused separately.
    if (name == nullptr || !IS_INTRESOURCE(name)) return 0;
    const UINT id = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(name));
    if (instance == 0) {
        for (const gdi::Icon& icon : gdi::systemIcons) {
            if (icon.id == id) return static_cast<HICON>(gdi::systemIconBase | (id & 0xFF));
        }
        return 0;
    }
    if (instance != programInstance()) return 0;
    for (std::size_t index = 0; index < gdi::programIcons.size(); ++index) {
        if (gdi::programIcons[index].id == id) return static_cast<HICON>(gdi::programIconBase + index);
    }
    return 0;
}

std::vector<std::uint32_t> iconImage(HICON icon)
{
    const gdi::Icon* picture = gdi::iconOf(icon);
    if (picture == nullptr) return {};
    std::vector<std::uint32_t> image(gdi::pixelCount, 0);
    for (std::size_t index = 0; index < gdi::pixelCount; ++index) {
        const std::int16_t pixel = picture->pixels[index];
        if (pixel == gdi::transparent) continue;
        // Icons hold static colours only: system entries 0..9 and 246..255.
        const Colour& colour = gdi::staticColours[static_cast<std::size_t>(pixel < 10 ? pixel : pixel - 236)];
        image[index] = 0xFF000000u | static_cast<std::uint32_t>(colour.red) << 16 |
                       static_cast<std::uint32_t>(colour.green) << 8 | colour.blue;
    }
    return image;
}

BOOL DrawIcon(HDC dc, std::int16_t x, std::int16_t y, HICON icon)
{
    const auto* context = gdi::find<gdi::DeviceContext>(dc);
    const gdi::Icon* picture = gdi::iconOf(icon);
    if (context == nullptr || picture == nullptr) return FALSE;
    gdi::GdiState& gdi = *gdi::state();
    gdi::fillWideLines(gdi);
    gdi::drawPicture(gdi, *context, *picture, gdi::toDevice(*context, x, y));
    return TRUE;
}

}  // namespace win16
