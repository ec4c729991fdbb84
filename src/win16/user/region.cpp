// Rectangle-list regions for the window manager: subtraction splits a rectangle
// into at most four pieces, so every list stays free of overlaps.
#include "win16/user/region.h"

#include <algorithm>

namespace win16::user {

namespace {
// RECT edges are 16 bits wide while sums are computed in int, so a result outside -32768 to 32767
// wraps: 40000 becomes -25536.
std::int16_t narrow(int value) { return static_cast<std::int16_t>(value); }
}  // namespace

// Right and bottom are exclusive, so equal edges already mean no pixels, and a reversed rectangle
// counts as empty too.
bool isEmpty(const RECT& rect) { return rect.left >= rect.right || rect.top >= rect.bottom; }

RECT intersection(const RECT& first, const RECT& second)
{
    RECT result{std::max(first.left, second.left), std::max(first.top, second.top),
                std::min(first.right, second.right), std::min(first.bottom, second.bottom)};
    // Rectangles that lie apart give reversed edges, such as left 20 and right 10; these become
    // all zeros so that callers never see them.
    if (isEmpty(result)) return RECT{0, 0, 0, 0};
    return result;
}

// Rectangles that merely share an edge do not overlap, as that edge belongs to only one of them.
bool overlaps(const RECT& first, const RECT& second) { return !isEmpty(intersection(first, second)); }

bool contains(const RECT& rect, int x, int y)
{
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

RECT offsetRect(const RECT& rect, int dx, int dy)
{
    return RECT{narrow(rect.left + dx), narrow(rect.top + dy), narrow(rect.right + dx), narrow(rect.bottom + dy)};
}

bool sameRect(const RECT& first, const RECT& second)
{
    return first.left == second.left && first.top == second.top && first.right == second.right &&
           first.bottom == second.bottom;
}

void subtract(Region& region, const RECT& rect)
{
    if (isEmpty(rect)) return;
    Region result;
    result.reserve(region.size() + 4);
    for (const RECT& piece : region) {
        if (!overlaps(piece, rect)) {
            result.push_back(piece);
            continue;
        }
        // The bands above and below the cut span the piece's whole width; the
        // parts left and right of it only the height of the cut.
        const std::int16_t top = std::max(piece.top, rect.top);
        const std::int16_t bottom = std::min(piece.bottom, rect.bottom);
        // Taking {3,4,6,7} out of {0,0,10,10} leaves {0,0,10,4} above, {0,7,10,10} below,
        // {0,4,3,7} left and {6,4,10,7} right. A side where the cut reaches the piece's edge adds
        // nothing, so a covered piece vanishes.
        if (piece.top < rect.top) result.push_back(RECT{piece.left, piece.top, piece.right, rect.top});
        if (rect.bottom < piece.bottom) result.push_back(RECT{piece.left, rect.bottom, piece.right, piece.bottom});
        if (piece.left < rect.left) result.push_back(RECT{piece.left, top, rect.left, bottom});
        if (rect.right < piece.right) result.push_back(RECT{rect.right, top, piece.right, bottom});
    }
    region = std::move(result);
}

// The span must not view the region itself, whose storage is replaced with each rectangle taken
// away.
void subtract(Region& region, std::span<const RECT> other)
{
    for (const RECT& rect : other) {
        if (region.empty()) return;
        subtract(region, rect);
    }
}

void intersect(Region& region, const RECT& rect)
{
    Region result;
    for (const RECT& piece : region) {
        const RECT cut = intersection(piece, rect);
        if (!isEmpty(cut)) result.push_back(cut);
    }
    region = std::move(result);
}

// If neither list overlaps itself, neither does the result, since each pixel lies in at most one
// pair.
Region intersection(std::span<const RECT> first, std::span<const RECT> second)
{
    Region result;
    for (const RECT& a : first) {
        for (const RECT& b : second) {
            const RECT cut = intersection(a, b);
            if (!isEmpty(cut)) result.push_back(cut);
        }
    }
    return result;
}

void unite(Region& region, const RECT& rect)
{
    if (isEmpty(rect)) return;
    Region added{rect};
    // Only the part not yet covered is appended: {5,0,15,10} joined to {0,0,10,10} adds
    // {10,0,15,10}. Pieces are never merged again, so the list can grow while the area stays
    // simple.
    subtract(added, region);
    region.insert(region.end(), added.begin(), added.end());
}

Region offsetRegion(std::span<const RECT> region, int dx, int dy)
{
    Region result;
    result.reserve(region.size());
    for (const RECT& rect : region) result.push_back(offsetRect(rect, dx, dy));
    return result;
}

RECT bounds(std::span<const RECT> region)
{
    if (region.empty()) return RECT{0, 0, 0, 0};
    // Starting from a real piece matters: a zero rectangle would stretch the bounds to the origin.
    RECT result = region.front();
    for (const RECT& rect : region) {
        result.left = std::min(result.left, rect.left);
        result.top = std::min(result.top, rect.top);
        result.right = std::max(result.right, rect.right);
        result.bottom = std::max(result.bottom, rect.bottom);
    }
    return result;
}

// The same area may be cut up differently, so the lists are not compared piece by piece; each must
// leave nothing when taken from the other.
bool sameArea(std::span<const RECT> first, std::span<const RECT> second)
{
    Region rest(first.begin(), first.end());
    subtract(rest, second);
    if (!rest.empty()) return false;
    rest.assign(second.begin(), second.end());
    subtract(rest, first);
    return rest.empty();
}

}  // namespace win16::user
