// The system's cursors: what LoadCursor hands out and the shape the host is
// told of when one is set.
#include "win16/user/fixture.h"

namespace win16::testing {
namespace {

using Cursors = UserFixture;

TEST_F(Cursors, EachSystemCursorGivesTheHostItsShapeAndNoCursorHidesThePointer)
{
    struct Case {
        LPCSTR name;
        PointerShape shape;
    };
    const Case cases[] = {
        {IDC_IBEAM, PointerShape::IBeam}, {IDC_WAIT, PointerShape::Wait},     {IDC_CROSS, PointerShape::Cross},
        {IDC_UPARROW, PointerShape::UpArrow}, {IDC_SIZE, PointerShape::Size}, {IDC_ARROW, PointerShape::Arrow},
    };
    // The first pass expects SetCursor to give back the arrow, so a new session must start with it
    // set. After that `previous` carries the cursor the last pass set.
    HCURSOR previous = LoadCursor(0, IDC_ARROW);
    for (const Case& entry : cases) {
        const HCURSOR cursor = LoadCursor(0, entry.name);
        ASSERT_NE(cursor, 0);
        EXPECT_EQ(SetCursor(cursor), previous);
        EXPECT_EQ(host.cursorShape(), entry.shape);
        previous = cursor;
    }
    // A zero handle still answers the cursor it replaces, here the arrow of the table's last row.
    EXPECT_EQ(SetCursor(0), previous);
    EXPECT_EQ(host.cursorShape(), PointerShape::Hidden);
}

TEST_F(Cursors, OnlyTheSystemHasCursors)
{
    // This number falls between IDC_UPARROW (32516) and IDC_SIZE (32640) and names no system
    // cursor, so the answer is 0.
    EXPECT_EQ(LoadCursor(0, MAKEINTRESOURCE(32517)), 0);
    EXPECT_EQ(LoadCursor(0, "Arrow"), 0);
    EXPECT_EQ(LoadCursor(0x1F17, IDC_ARROW), 0) << "the program has no cursors of its own";
    EXPECT_EQ(LoadCursor(0, nullptr), 0);
}

}  // namespace
}  // namespace win16::testing
