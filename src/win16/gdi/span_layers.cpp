// Row spans written top layer first: the spans are sorted by row, keeping
// their order within a row, and each row's are taken from the last gathered
// to the first, a span writing only the parts of it that no later span has
// covered. Painting from the top down needs to know
// only what is covered already, a few ranges a row, and never writes a pixel
// twice.
#include "win16/gdi/span_layers.h"

#include <algorithm>
#include <cstring>

namespace win16::gdi {

void SpanLayers::add(std::int32_t row, std::int32_t first, std::int32_t last, std::uint8_t colour)
{
    if (row < 0 || first > last) return;
    const auto index = static_cast<std::size_t>(row);
    if (rowStart_.size() < index + 2) rowStart_.resize(index + 2, 0);
    if (rowFirst_ > rowLast_) {
        rowFirst_ = row;
        rowLast_ = row;
    } else {
        rowFirst_ = std::min(rowFirst_, row);
        rowLast_ = std::max(rowLast_, row);
    }
    spans_.push_back(Span{row, first, last, colour});
    ++rowStart_[index + 1];
}

void SpanLayers::write(const Surface& surface)
{
    if (spans_.empty()) return;
    // A counting sort by row, which keeps the order within a row: rowStart_
    // turns from counts into where each row's spans begin.
    const auto first = static_cast<std::size_t>(rowFirst_);
    const auto last = static_cast<std::size_t>(rowLast_);
    rowStart_[first] = 0;
    for (std::size_t row = first; row <= last; ++row) rowStart_[row + 1] += rowStart_[row];
    sorted_.resize(spans_.size());
    for (const Span& span : spans_) sorted_[static_cast<std::size_t>(rowStart_[static_cast<std::size_t>(span.row)]++)] = span;
    // Each row's start has moved to where the next row starts.
    std::size_t begin = 0;
    for (std::size_t row = first; row <= last; ++row) {
        const auto end = static_cast<std::size_t>(rowStart_[row]);
        if (end > begin) {
            writeRow(surface.pixels + static_cast<std::ptrdiff_t>(row) * surface.width, sorted_.data() + begin,
                     sorted_.data() + end);
        }
        begin = end;
        rowStart_[row] = 0;
    }
    rowStart_[last + 1] = 0;
    spans_.clear();
    rowFirst_ = 0;
    rowLast_ = -1;
}

void SpanLayers::writeRow(std::uint8_t* pixels, const Span* first, const Span* end)
{
    const auto fill = [&](std::int32_t from, std::int32_t to, std::uint8_t colour) {
        std::memset(pixels + from, colour, static_cast<std::size_t>(to - from + 1));
        ++written_.spans;
        written_.pixels += to - from + 1;
    };
    // The covered ranges, ordered and apart (not even touching); a row can
    // have no more of them than it has spans.
    const auto count = static_cast<std::size_t>(end - first);
    if (covered_.size() < count) covered_.resize(count);
    Range* const covered = covered_.data();
    std::size_t used = 0;
    for (const Span* at = end; at != first;) {
        const Span& span = *--at;
        // Skip the ranges left of the span (a row can have dozens, so they are
        // searched by halves); a span inside one range does not show.
        const auto index = static_cast<std::size_t>(
            std::partition_point(covered, covered + used,
                                 [&](const Range& range) { return range.last + 1 < span.first; }) -
            covered);
        if (index < used && covered[index].first <= span.first && covered[index].last >= span.last) continue;
        // The gaps that the ranges leave in the span show its colour, and the
        // span and every range it touches become one range.
        std::int32_t from = span.first;
        Range joined{span.first, span.last};
        std::size_t next = index;
        for (; next < used && covered[next].first <= span.last + 1; ++next) {
            if (covered[next].first > from) fill(from, std::min(covered[next].first - 1, span.last), span.colour);
            from = std::max(from, covered[next].last + 1);
            joined.first = std::min(joined.first, covered[next].first);
            joined.last = std::max(joined.last, covered[next].last);
        }
        if (from <= span.last) fill(from, span.last, span.colour);
        if (next == index) {
            for (std::size_t move = used; move > index; --move) covered[move] = covered[move - 1];
            ++used;
        } else {
            const std::size_t gone = next - index - 1;
            for (std::size_t move = next; move < used; ++move) covered[move - gone] = covered[move];
            used -= gone;
        }
        covered[index] = joined;
    }
}

}  // namespace win16::gdi
