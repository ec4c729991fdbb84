// The look of a horizontal scroll bar, pinned by golden pictures at the size
// of the setup dialog's bars: the thumb at the minimum, in the middle and at
// the maximum, an arrow and the shaft held down, a disabled bar, and a
// focused one with its thumb inverted by the caret.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "golden_picture.h"
#include "win16/controls/fixture.h"

namespace win16::testing {
namespace {

enum class Press { None, LeftArrow, RightShaft, Focus };

struct BarPicture {
    const char* name;
    std::int16_t position;
    Press press;
    bool disabled;
};

const BarPicture barPictures[] = {
    {"minimum", 1, Press::None, false},       {"middle", 50, Press::None, false},
    {"maximum", 99, Press::None, false},      {"arrow_pressed", 50, Press::LeftArrow, false},
    {"shaft_pressed", 20, Press::RightShaft, false}, {"disabled", 50, Press::None, true},
    {"focused", 50, Press::Focus, false},
};

// 78 x 12 dialog units, as in the setup dialog.
constexpr std::int16_t barWidth = 117;
constexpr std::int16_t barHeight = 18;

class ScrollBarGolden : public ::testing::WithParamInterface<BarPicture>, public ControlTest {
protected:
    ScrollBarGolden() : ControlTest(barWidth + 8, barHeight + 8) {}
};

TEST_P(ScrollBarGolden, LooksAsTheGoldenPictureShows)
{
    const BarPicture& picture = GetParam();
    const DWORD style = (picture.disabled ? WS_DISABLED : 0) | (picture.press == Press::Focus ? WS_TABSTOP : 0);
    const HWND bar = child("SCROLLBAR", "", SBS_HORZ | style, 4, 4, barWidth, barHeight);
    SetScrollRange(bar, SB_CTL, 1, 99, FALSE);
    SetScrollPos(bar, SB_CTL, picture.position, TRUE);
    // A focused bar's thumb blinks; it is taken in the phase that shows.
    if (picture.press == Press::Focus) SetFocus(bar);
    pump();
    if (picture.press == Press::None || picture.press == Press::Focus) {
        golden::expectFrameMatches(session.frame(), session.systemColours(),
                                   std::string("win16/controls/golden/scrollbar_") + picture.name + ".png");
        return;
    }
    // The picture is taken while the button is held, when the first code comes.
    std::vector<std::uint8_t> held;
    onNotification = [&](const Notification& note) {
        if (note.message == WM_HSCROLL && held.empty()) {
            const FrameView frame = session.frame();
            held.assign(frame.pixels.begin(), frame.pixels.end());
        }
    };
    const int x = picture.press == Press::LeftArrow ? 4 + 8 : 4 + barWidth - 30;
    clickAt(1001, x, 4 + 9);
    runUntil(1003);
    ASSERT_FALSE(held.empty());
    const FrameView frame = session.frame();
    golden::expectFrameMatches(FrameView{held, frame.width, frame.height}, session.systemColours(),
                               std::string("win16/controls/golden/scrollbar_") + picture.name + ".png");
}

INSTANTIATE_TEST_SUITE_P(Pictures, ScrollBarGolden, ::testing::ValuesIn(barPictures),
                         [](const ::testing::TestParamInfo<BarPicture>& info) { return info.param.name; });

}  // namespace
}  // namespace win16::testing
