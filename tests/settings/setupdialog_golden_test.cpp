// The golden picture of the setup dialog as it opens with the defaults, frame
// and caption included, drawn with the 100-dpi bitmap fonts.
#include <vector>

#include "golden_picture.h"
#include "settings/setup_fixture.h"
#include "support/picture.h"
#include "win16/gdi/text_fixture.h"

namespace setup_testing {
namespace {

class SetupDialogPicture : public SetupDialogTest {
protected:
    void SetUp() override { win16::testing::requireBitmapFonts(); }
};

TEST_F(SetupDialogPicture, GoldenAsItOpensWithTheDefaults)
{
    script.at(OPEN_TICK, [&] {
        const HWND dialog = setupDialog();
        ASSERT_NE(dialog, 0);
        RECT rect;
        GetWindowRect(dialog, &rect);
        const FrameView frame = run.session().frame();
        std::vector<std::uint8_t> pixels;
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                pixels.push_back(test_support::pixelAt(frame, x, y));
        golden::expectFrameMatches(FrameView{pixels, rect.right - rect.left, rect.bottom - rect.top},
                                   run.session().systemColours(), "settings/golden/setup_dialog.png");
        type("{Escape}");
    });
    EXPECT_EQ(runSetupMode(), 1);
}

}  // namespace
}  // namespace setup_testing
