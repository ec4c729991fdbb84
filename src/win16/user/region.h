// Regions of the window manager as lists of non-overlapping rectangles: the
// visible part of a window, its update region, what a change uncovers. Only the
// few operations USER needs; no banding, no merging beyond what keeps lists short.
#pragma once

#include <span>
#include <vector>

#include "win16/windows.h"

namespace win16::user {

using Region = std::vector<RECT>;

bool isEmpty(const RECT& rect);
RECT intersection(const RECT& first, const RECT& second);
bool overlaps(const RECT& first, const RECT& second);
bool contains(const RECT& rect, int x, int y);
RECT offsetRect(const RECT& rect, int dx, int dy);
bool sameRect(const RECT& first, const RECT& second);

// The region minus one rectangle, minus another region, cut to a rectangle.
void subtract(Region& region, const RECT& rect);
void subtract(Region& region, std::span<const RECT> other);
void intersect(Region& region, const RECT& rect);
Region intersection(std::span<const RECT> first, std::span<const RECT> second);
// Adds a rectangle without making any two rectangles of the region overlap.
void unite(Region& region, const RECT& rect);
Region offsetRegion(std::span<const RECT> region, int dx, int dy);
// The smallest rectangle holding the whole region; all zero for an empty one.
RECT bounds(std::span<const RECT> region);
// True when both regions cover the same pixels, however they are cut.
bool sameArea(std::span<const RECT> first, std::span<const RECT> second);

}  // namespace win16::user
