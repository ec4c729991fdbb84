// The screen that a CS_SAVEBITS window keeps under it, carried along when the
// window moves. Saving it at the show and putting it back at the hide are
// layout.cpp's.
#include <algorithm>

#include "win16/gdi/gdi.h"
#include "win16/user/state.h"

namespace win16::user {
namespace {

// Whether a visible top-level window above this one overlaps the rectangle;
// the screen there then shows that window, not what lies beneath this one.
bool coveredFromAbove(const Window& window, const RECT& rect)
{
    for (HWND handle : state()->topLevel) {
        if (handle == window.handle) return false;
        const Window* other = find(handle);
        if (other != nullptr && (other->style & WS_VISIBLE) != 0 && overlaps(screenRect(*other), rect)) return true;
    }
    return false;
}

// Copies the part of one saved picture that a rectangle of the screen covers.
std::vector<std::uint8_t> cutBits(const RECT& from, std::span<const std::uint8_t> bits, const RECT& part)
{
    const int fromWidth = from.right - from.left;
    const int width = part.right - part.left;
    std::vector<std::uint8_t> cut(static_cast<std::size_t>(width) * static_cast<std::size_t>(part.bottom - part.top));
    for (int y = part.top; y < part.bottom; ++y) {
        const std::size_t source = static_cast<std::size_t>((y - from.top) * fromWidth + (part.left - from.left));
        const std::size_t target = static_cast<std::size_t>((y - part.top) * width);
        std::copy_n(bits.begin() + static_cast<std::ptrdiff_t>(source), width,
                    cut.begin() + static_cast<std::ptrdiff_t>(target));
    }
    return cut;
}

void pasteBits(const RECT& into, std::vector<std::uint8_t>& bits, const RECT& part, std::span<const std::uint8_t> cut)
{
    const int intoWidth = into.right - into.left;
    const int width = part.right - part.left;
    for (int y = part.top; y < part.bottom; ++y) {
        const std::size_t source = static_cast<std::size_t>((y - part.top) * width);
        const std::size_t target = static_cast<std::size_t>((y - into.top) * intoWidth + (part.left - into.left));
        std::copy_n(cut.begin() + static_cast<std::ptrdiff_t>(source), width,
                    bits.begin() + static_cast<std::ptrdiff_t>(target));
    }
}

// A CS_SAVEBITS window that moves takes what it keeps of the screen along:
// what it uncovers is put back, what it now covers is kept, so a dialog dragged
// over the saver never makes the saver repaint. Returns what was put back; the
// window must already have its new rectangle.
}  // namespace

Region carrySavedBits(Window& window, const RECT& oldRect)
{
    Region restored;
    if (window.savedBits.empty()) return restored;
    const RECT oldSaved = window.savedRect;
    const RECT newSaved = intersection(screenRect(window), screenArea());
    if (!isTopLevel(window) || coveredFromAbove(window, oldRect) || coveredFromAbove(window, newSaved)) {
        window.savedBits.clear();
        return restored;
    }
    // The screen still shows the window at its old place, so under the part
    // of the new place that it covered the old picture is the right one.
    std::vector<std::uint8_t> newBits = detail::saveScreenBits(newSaved);
    const RECT overlap = intersection(oldSaved, newSaved);
    if (!isEmpty(overlap)) pasteBits(newSaved, newBits, overlap, cutBits(oldSaved, window.savedBits, overlap));
    restored.push_back(oldSaved);
    subtract(restored, newSaved);
    for (const RECT& part : restored) detail::restoreScreenBits(part, cutBits(oldSaved, window.savedBits, part));
    window.savedRect = newSaved;
    window.savedBits = std::move(newBits);
    return restored;
}

}  // namespace win16::user
