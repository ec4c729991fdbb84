// Tests of the program's icon pictures: the four system icons and the
// program's own registered as the program starts, and their look pinned by a
// golden picture, drawn over a striped background so that the transparent
// pixels show.
#include <gtest/gtest.h>

#include "golden_picture.h"
#include "host/headless/headless_host.h"
#include "resources/resources.h"
#include "support/window_class.h"
#include "win16/kernel/resources.h"
#include "win16/session.h"
#include "win16/windows.h"

namespace {

using namespace win16;

TEST(SystemIcons, AreAllRegisteredAtStart)
{
    EXPECT_TRUE(registerSystemIcons(std::span<const IconPicture>(systemIconPictures, systemIconCount)));
    EXPECT_TRUE(registerProgramIcons(std::span<const IconPicture>(programIconPictures, programIconCount)));
    host::HeadlessHost host(16, 16);
    Session session(host);
    registerProgramResources();
    for (LPCSTR name : {IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK}) {
        EXPECT_NE(LoadIcon(0, name), 0) << reinterpret_cast<std::uintptr_t>(name);
    }
    EXPECT_EQ(LoadIcon(0, IDI_APPLICATION), 0) << "the program has no picture for it";
    EXPECT_NE(LoadIcon(programInstance(), MAKEINTRESOURCE(102)), 0);
}

// The four system icons and the program's own side by side, over stripes of
// dialog grey and desktop teal, so that what is transparent shows.
TEST(SystemIcons, LookAsTheGoldenPictureShows)
{
    constexpr std::int16_t width = 5 * 40 + 8;
    constexpr std::int16_t height = 48;
    host::HeadlessHost host(width, height);
    Session session(host);
    registerProgramResources();
    ASSERT_NE(test_support::registerClass("IconSheet", DefWindowProc), 0);
    const HWND window = CreateWindow("IconSheet", "", WS_POPUP | WS_VISIBLE, 0, 0, width, height, 0, 0, 0, nullptr);
    const HDC dc = GetDC(window);
    const HBRUSH grey = CreateSolidBrush(RGB(192, 192, 192));
    const HBRUSH teal = CreateSolidBrush(RGB(0, 128, 128));
    for (std::int16_t y = 0; y < height; y += 4) {
        const RECT stripe{0, y, width, static_cast<std::int16_t>(y + 4)};
        FillRect(dc, &stripe, (y / 4) % 2 == 0 ? grey : teal);
    }
    std::int16_t x = 8;
    for (LPCSTR name : {IDI_HAND, IDI_EXCLAMATION, IDI_ASTERISK, IDI_QUESTION}) {
        EXPECT_TRUE(DrawIcon(dc, x, 8, LoadIcon(0, name)));
        x = static_cast<std::int16_t>(x + 40);
    }
    EXPECT_TRUE(DrawIcon(dc, x, 8, LoadIcon(programInstance(), MAKEINTRESOURCE(102))));
    ReleaseDC(window, dc);
    DeleteObject(grey);
    DeleteObject(teal);
    golden::expectFrameMatches(session.frame(), session.systemColours(), "resources/golden/icons.png");
}

}  // namespace
