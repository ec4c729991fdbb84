// A screen that changes size under the windows (xrandr --fb): every window
// is painted again on the new, black screen, captions, system-menu boxes and
// frames included, and a window the smaller screen would cut moves in until
// it is whole on it, or shows at least its top-left corner.
#include <gtest/gtest.h>

#include "support/picture.h"
#include "win16/user/dialog_fixture.h"

namespace win16::testing {
namespace {

class ScreenResize : public DialogFixture {
protected:
    std::uint8_t pixel(int x, int y) const { return test_support::pixelAt(session.frame(), x, y); }

    void resizeTo(int width, int height)
    {
        host.scheduleScreenResize(host.tickCount(), width, height);
        pump();
    }
};

TEST_F(ScreenResize, TheNonClientAreaIsPaintedAgainOnTheNewScreen)
{
    const HWND made = openModeless();
    RECT rect;
    GetWindowRect(made, &rect);
    // Caption, system-menu box, the frame's outer edge and the client area.
    struct Point {
        int x, y;
    };
    const Point points[] = {{rect.left + 60, rect.top + 8}, {rect.left + 10, rect.top + 10},
                            {rect.left, rect.top + 40}, {rect.left + 30, rect.bottom - 10}};
    std::vector<std::uint8_t> before;
    for (const Point& point : points) before.push_back(pixel(point.x, point.y));
    resizeTo(600, 460);
    for (std::size_t index = 0; index < std::size(points); ++index) {
        EXPECT_EQ(pixel(points[index].x, points[index].y), before[index])
            << "at " << points[index].x << ", " << points[index].y;
    }
}

TEST_F(ScreenResize, AWindowTheSmallerScreenWouldCutMovesInsideIt)
{
    struct Case {
        const char* where;
        std::int16_t x, y;           // the dialog's place before, on 640 x 480
        int width, height;           // the new screen
        int expectedLeft, expectedTop;  // -1: wherever it fits exactly at the edge
    };
    const Case cases[] = {
        {"inside both", 10, 10, 400, 300, 10, 10},
        {"over the right edge", 500, 10, 400, 300, -1, 10},
        {"over the bottom edge", 10, 400, 400, 300, 10, -1},
        {"over both", 600, 450, 400, 300, -1, -1},
    };
    for (const Case& entry : cases) {
        resizeTo(640, 480);
        const HWND made = openModeless();
        RECT rect;
        GetWindowRect(made, &rect);
        const int width = rect.right - rect.left;
        const int height = rect.bottom - rect.top;
        MoveWindow(made, entry.x, entry.y, static_cast<std::int16_t>(width), static_cast<std::int16_t>(height), TRUE);
        pump();
        resizeTo(entry.width, entry.height);
        GetWindowRect(made, &rect);
        EXPECT_EQ(rect.left, entry.expectedLeft >= 0 ? entry.expectedLeft : entry.width - width) << entry.where;
        EXPECT_EQ(rect.top, entry.expectedTop >= 0 ? entry.expectedTop : entry.height - height) << entry.where;
        EXPECT_LE(rect.right, entry.width) << entry.where;
        EXPECT_LE(rect.bottom, entry.height) << entry.where;
        DestroyWindow(made);
    }
    // Bigger than the screen: its top-left corner stays on it.
    const HWND made = openModeless();
    MoveWindow(made, 30, 30, 300, 200, TRUE);
    resizeTo(200, 150);
    RECT rect;
    GetWindowRect(made, &rect);
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.top, 0);
}

}  // namespace
}  // namespace win16::testing
