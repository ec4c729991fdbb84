// The handle table: live counts, stock objects, selection and the Windows rules
// for deleting objects that are stock or still selected.
#include <set>

#include "win16/gdi/fixture.h"

namespace win16::testing {
namespace {

TEST_F(GdiFixture, CountsCreatedObjectsUntilTheyAreDeleted)
{
    const std::size_t start = session.liveGdiObjects();  // the fixture's DC
    EXPECT_EQ(start, 1u);
    LOGPALETTE logical{0x300, 2, {}};
    // The second pen names a palette index although no palette of the program is selected;
    // creating it must work all the same.
    const HGDIOBJ objects[] = {CreatePen(PS_SOLID, 1, 0), CreatePen(PS_SOLID, 200, PALETTEINDEX(3)),
                               CreateSolidBrush(RGB(1, 2, 3)), CreatePalette(&logical)};
    std::set<HGDIOBJ> distinct;
    for (HGDIOBJ object : objects) {
        EXPECT_NE(object, 0);
        distinct.insert(object);
    }
    // Four handles in the set prove that pens, brushes and palettes never share a handle value
    // while they are alive together.
    EXPECT_EQ(distinct.size(), 4u);
    EXPECT_EQ(session.liveGdiObjects(), start + 4);
    for (HGDIOBJ object : objects) EXPECT_TRUE(DeleteObject(object));
    EXPECT_EQ(session.liveGdiObjects(), start);
    // A second delete must fail and leave the count alone; otherwise the count would drop below
    // the objects still alive.
    EXPECT_FALSE(DeleteObject(objects[0]));  // already gone
    EXPECT_EQ(session.liveGdiObjects(), start);
}

TEST_F(GdiFixture, StockObjectsAreUncountedUndeletableAndDistinct)
{
    const std::int16_t kinds[] = {WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, DKGRAY_BRUSH, BLACK_BRUSH, NULL_BRUSH,
                                  WHITE_PEN,   BLACK_PEN,    NULL_PEN,   SYSTEM_FONT,  DEFAULT_PALETTE};
    std::set<HGDIOBJ> handles;
    for (std::int16_t kind : kinds) {
        const HGDIOBJ object = GetStockObject(kind);
        EXPECT_NE(object, 0) << kind;
        EXPECT_EQ(GetStockObject(kind), object);
        EXPECT_FALSE(DeleteObject(object)) << kind;
        handles.insert(object);
    }
    // A set drops duplicates, so equal sizes mean that no two kinds share a handle.
    EXPECT_EQ(handles.size(), std::size(kinds));
    EXPECT_EQ(session.liveGdiObjects(), 1u);
    // Number 9 is a gap in the stock numbering, right after NULL_PEN; the other two lie outside it
    // on either side.
    EXPECT_EQ(GetStockObject(9), 0);
    EXPECT_EQ(GetStockObject(-1), 0);
    EXPECT_EQ(GetStockObject(300), 0);
}

TEST_F(GdiFixture, ASelectedObjectCannotBeDeletedAndKeepsDrawing)
{
    const HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    // SelectObject returns what it replaces, which also shows that a new DC starts with the black
    // pen, and further down with the white brush and the default palette.
    EXPECT_EQ(SelectObject(dc, pen), GetStockObject(BLACK_PEN));
    EXPECT_FALSE(DeleteObject(pen));
    // The DC and the pen: the refused delete has not taken the pen out of the count.
    EXPECT_EQ(session.liveGdiObjects(), 2u);
    MoveTo(dc, 0, 0);
    LineTo(dc, 2, 0);
    // The line covers (0,0) and (1,0) and leaves out its end point. White here means that the pen
    // still draws after the refused delete, since the default pen would leave black.
    EXPECT_EQ(pixel(0, 0), 255);
    EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_PEN)), pen);
    EXPECT_TRUE(DeleteObject(pen));

    const HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
    EXPECT_EQ(SelectObject(dc, brush), GetStockObject(WHITE_BRUSH));
    EXPECT_FALSE(DeleteObject(brush));
    // PATCOPY paints the one pixel at (0,1) with the selected brush, so index 249, red, shows that
    // the brush survived its refused delete too.
    PatBlt(dc, 0, 1, 1, 1, PATCOPY);
    EXPECT_EQ(pixel(0, 1), 249);
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    EXPECT_TRUE(DeleteObject(brush));

    LOGPALETTE logical{0x300, 1, {}};
    const HPALETTE palette = CreatePalette(&logical);
    // Palettes follow the same rule through their own call: selected they cannot be deleted, and
    // once replaced they can.
    EXPECT_EQ(SelectPalette(dc, palette, FALSE), GetStockObject(DEFAULT_PALETTE));
    EXPECT_FALSE(DeleteObject(palette));
    EXPECT_EQ(SelectPalette(dc, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE), palette);
    EXPECT_TRUE(DeleteObject(palette));
    EXPECT_EQ(session.liveGdiObjects(), 1u);
}

TEST_F(GdiFixture, ObjectsOfTheWrongKindOrBadHandlesAreRefused)
{
    LOGPALETTE logical{0x300, 1, {}};
    const HPALETTE palette = CreatePalette(&logical);
    const HPEN pen = CreatePen(PS_SOLID, 1, 0);
    EXPECT_EQ(SelectObject(dc, palette), 0);      // palettes go through SelectPalette
    EXPECT_EQ(SelectPalette(dc, pen, FALSE), 0);  // and only palettes do
    // A DC has a handle in the same table but is not something that can be selected, even into
    // itself.
    EXPECT_EQ(SelectObject(dc, dc), 0);
    EXPECT_EQ(SelectObject(0, pen), 0);
    EXPECT_EQ(SelectObject(dc, 0xFFFF), 0);
    EXPECT_FALSE(DeleteObject(dc));  // a DC goes back through ReleaseDC
    EXPECT_FALSE(DeleteObject(0));
    EXPECT_FALSE(LineTo(0, 1, 1));
    // An unknown pen style yields no object at all, rather than falling back to a solid pen.
    EXPECT_EQ(CreatePen(77, 1, 0), 0);
    DeleteObject(palette);
    DeleteObject(pen);
}

TEST_F(GdiFixture, DeviceContextsAreCountedUntilDestroyedAndFreeTheirSelections)
{
    const RECT all{0, 0, 16, 12};
    const HDC second = detail::createWindowDC(2, POINT{0, 0}, std::span<const RECT>(&all, 1));
    EXPECT_NE(second, 0);
    EXPECT_NE(second, dc);
    EXPECT_EQ(session.liveGdiObjects(), 2u);
    const HPEN pen = CreatePen(PS_SOLID, 4, 0);
    SelectObject(second, pen);
    // The pen is selected only in the second DC, which is enough to block the delete.
    EXPECT_FALSE(DeleteObject(pen));
    detail::destroyWindowDC(second);
    // Nothing was selected back, so this succeeds only because destroying the DC released its hold
    // on the pen.
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_EQ(session.liveGdiObjects(), 1u);
    EXPECT_EQ(GetDeviceCaps(second, HORZRES), 0);
}

// The saver creates and deletes a pen for every drawing of every step; the
// table must not grow with them.
TEST_F(GdiFixture, CreatingAndDeletingForeverReusesHandles)
{
    std::set<HGDIOBJ> seen;
    for (int i = 0; i < 100000; ++i) {
        // Widths run through 0 to 49 and palette indices through 0 to 234, so reuse cannot depend
        // on asking for the same pen again.
        const HPEN pen = CreatePen(PS_SOLID, static_cast<std::int16_t>(i % 50), PALETTEINDEX(static_cast<WORD>(i % 235)));
        ASSERT_NE(pen, 0);
        seen.insert(pen);
        ASSERT_TRUE(DeleteObject(pen));
    }
    // Only one pen is alive at a time. The bound of two leaves the table free to alternate between
    // two slots, but not to hand out new ones as it goes.
    EXPECT_LE(seen.size(), 2u);
    EXPECT_EQ(session.liveGdiObjects(), 1u);
}

// A plain TEST without the fixture, so no session exists while these calls run; each must return
// its empty result instead of relying on one.
TEST(GdiObjects, CallsOutsideASessionFailQuietly)
{
    EXPECT_EQ(CreatePen(PS_SOLID, 1, 0), 0);
    EXPECT_EQ(GetStockObject(WHITE_PEN), 0);
    EXPECT_FALSE(DeleteObject(0x0100));
    EXPECT_EQ(detail::liveGdiObjects(), 0u);
    EXPECT_EQ(detail::frame().pixels.size(), 0u);
}

// The system's own brushes, with which dialogs and controls paint: one per
// colour for the whole session, never among the program's objects, and
// never deleted, so a control cannot pull one from under another.
TEST_F(GdiFixture, PermanentBrushesAreMadeOnceAndNeitherCountedNorDeleted)
{
    const std::size_t start = session.liveGdiObjects();
    const HBRUSH white = detail::permanentSolidBrush(RGB(255, 255, 255));
    ASSERT_NE(white, 0);
    // The same colour must give the same handle and another colour a different one.
    EXPECT_EQ(detail::permanentSolidBrush(RGB(255, 255, 255)), white);
    EXPECT_NE(detail::permanentSolidBrush(RGB(128, 128, 128)), white);
    EXPECT_EQ(session.liveGdiObjects(), start);
    EXPECT_FALSE(DeleteObject(white));
    const RECT all{0, 0, 16, 12};
    // Filling after the refused delete shows that the brush still paints; (3,3) stands in for the
    // whole filled area.
    EXPECT_NE(FillRect(dc, &all, white), 0);
    EXPECT_EQ(pixel(3, 3), 255);
}

}  // namespace
}  // namespace win16::testing
