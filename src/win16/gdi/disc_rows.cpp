// The table of disc rows, made afresh when the pen's width changes.
#include "win16/gdi/disc_rows.h"

#include <cmath>

namespace win16::gdi {

const DiscRows& discRows(std::int32_t radius)
{
    static DiscRows table;
    if (table.radius != radius) {
        // A pixel row k lies at the doubled offset 2k + 1 - shift from the
        // disc's centre; these are the rows where that offset is within radius.
        const std::int32_t shift = radius % 2;
        table.firstRow = (shift - radius) >> 1;
        table.lastRow = (radius + shift - 1) >> 1;
        const std::int64_t radiusSquared = std::int64_t{radius} * radius;
        for (std::int32_t row = table.firstRow; row <= table.lastRow; ++row) {
            const std::int64_t offset = 2 * row + 1 - shift;
            const std::int64_t value = radiusSquared - offset * offset;
            auto root = static_cast<std::int64_t>(std::sqrt(static_cast<double>(value)));
            while (root * root > value) --root;
            while ((root + 1) * (root + 1) <= value) ++root;
            const auto half = static_cast<std::int32_t>(root);
            table.first[table.index(row)] = (shift - half) >> 1;
            table.last[table.index(row)] = (shift + half - 1) >> 1;
        }
        table.radius = radius;
    }
    return table;
}

}  // namespace win16::gdi
