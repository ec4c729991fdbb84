// Presents that follow presents on a real, private X server: the presenter
// writes only the parts of its image that changed, and the screen must still
// show every pixel of every frame, through shared memory and plain XPutImage,
// also after an Expose.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <vector>

#include "host/x11/x11_host.h"
#include "x11_fixture.h"

namespace {

using x11test::screenHeight;
using x11test::screenWidth;
using x11test::X11HostTest;

// A frame like the saver's: bands of animated indices on black.
struct BandedFrame {
    std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(static_cast<std::size_t>(screenWidth * screenHeight));
    win16::SystemColours colours{};

    BandedFrame()
    {
        for (int y = 0; y < screenHeight; ++y) {
            for (int x = 0; x < screenWidth; ++x) {
                const int band = (x + y) / 48 % 3;
                at(x, y) = band == 0 ? 0 : static_cast<std::uint8_t>(10 + band * 20 + x / 64);
            }
        }
        for (int index = 0; index < 256; ++index) {
            colours[static_cast<std::size_t>(index)] = {static_cast<std::uint8_t>(index * 3), static_cast<std::uint8_t>(index),
                                                        static_cast<std::uint8_t>(255 - index)};
        }
        colours[0] = {0, 0, 0};
    }

    std::uint8_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y * screenWidth + x)]; }

    win16::FrameView view() const { return {pixels, screenWidth, screenHeight}; }

    unsigned long expected(int x, int y) const
    {
        return x11test::screenPixel(colours[pixels[static_cast<std::size_t>(y * screenWidth + x)]]);
    }
};

class PresentsInARow : public X11HostTest, public ::testing::WithParamInterface<host::SharedMemoryUse> {
protected:
    // How many pixels of the screen differ from the frame.
    int wrongPixels(const BandedFrame& frame)
    {
        XImage* image =
            XGetImage(observer_, DefaultRootWindow(observer_), 0, 0, screenWidth, screenHeight, AllPlanes, ZPixmap);
        int wrong = 0;
        for (int y = 0; y < screenHeight; ++y) {
            for (int x = 0; x < screenWidth; ++x) {
                if ((XGetPixel(image, x, y) & 0xFFFFFF) != frame.expected(x, y)) ++wrong;
            }
        }
        XDestroyImage(image);
        return wrong;
    }
};

TEST_P(PresentsInARow, EveryFrameReachesTheScreenWhole)
{
    host::X11HostOptions settings = options(host::ScreenKind::FullScreen);
    settings.sharedMemory = GetParam();
    host::X11Host host(settings);
    BandedFrame frame;
    host.present(frame.view(), frame.colours);
    pump(host, 100);
    EXPECT_EQ(wrongPixels(frame), 0) << "the first frame";

    // The palette animates, black stays: the bands change colour.
    for (int index = 10; index < 246; ++index) frame.colours[static_cast<std::size_t>(index)].green ^= 0x55;
    host.present(frame.view(), frame.colours);
    pump(host, 100);
    EXPECT_EQ(wrongPixels(frame), 0) << "after the palette moved";

    // Part of the frame drawn again: black over bands, a band over black,
    // a single pixel in a run of black.
    for (int y = 20; y < 60; ++y) {
        for (int x = 0; x < 100; ++x) frame.at(x, y) = 0;
        for (int x = 150; x < 230; ++x) frame.at(x, y) = 99;
    }
    frame.at(1, 100) = frame.at(1, 100) == 0 ? 250 : 0;
    host.present(frame.view(), frame.colours);
    pump(host, 100);
    EXPECT_EQ(wrongPixels(frame), 0) << "after a partial redraw";

    // Black itself changes colour.
    frame.colours[0] = {40, 50, 60};
    host.present(frame.view(), frame.colours);
    pump(host, 100);
    EXPECT_EQ(wrongPixels(frame), 0) << "after black changed";

    // Another client's window comes and goes; the Expose is answered from the
    // image, which must hold the whole last frame.
    const Window cover = XCreateSimpleWindow(observer_, DefaultRootWindow(observer_), 30, 40, 200, 150, 0, 0,
                                             WhitePixel(observer_, DefaultScreen(observer_)));
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    XChangeWindowAttributes(observer_, cover, CWOverrideRedirect, &attributes);
    XMapRaised(observer_, cover);
    XSync(observer_, False);
    XDestroyWindow(observer_, cover);
    XSync(observer_, False);
    pump(host, 100);
    EXPECT_EQ(wrongPixels(frame), 0) << "after an Expose";

    // And the next present after it is still whole.
    for (int y = 100; y < 140; ++y) {
        for (int x = 0; x < screenWidth; ++x) frame.at(x, y) = 0;
    }
    frame.colours[30] = {1, 2, 3};
    host.present(frame.view(), frame.colours);
    pump(host, 100);
    EXPECT_EQ(wrongPixels(frame), 0) << "after a present that followed the Expose";
}

INSTANTIATE_TEST_SUITE_P(BothPaths, PresentsInARow,
                         ::testing::Values(host::SharedMemoryUse::WhenOffered, host::SharedMemoryUse::Never),
                         x11test::presentPathName);

}  // namespace
