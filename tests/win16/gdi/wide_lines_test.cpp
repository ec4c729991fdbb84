// The flush rule of batched wide lines: whatever call comes between two wide
// lines (a fill or an inversion that reads what lies under it, a change of
// pen, a new pen, mapping or clip, a second context, a read of the frame)
// sees the screen as if every line had been drawn at once. Random scripts of calls run
// twice, batched and with every line drawn at once by the old fill, and must
// leave the same frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

#include "support/fake_host.h"
#include "win16/gdi/gdi.h"
#include "win16/gdi/reference_capsule.h"
#include "win16/gdi/state.h"
#include "win16/gdi/wide_lines.h"
#include "win16/session.h"
#include "win16/windows.h"

namespace win16::testing {

using test_support::FakeHost;
namespace {

constexpr int screenWidth = 120;
constexpr int screenHeight = 90;

enum class Fill { Batched, OneByOne };

// Every frame read during the script, one after the other.
std::vector<std::uint8_t> runScript(unsigned seed, Fill fill)
{
    FakeHost host(screenWidth, screenHeight);
    Session session(host);
    if (fill == Fill::OneByOne) detail::drawWideLinesWith(&referenceDrawCapsule);
    const RECT all{0, 0, screenWidth, screenHeight};
    const RECT parts[] = {{0, 0, 70, 40}, {20, 40, 120, 90}};
    const HDC first = detail::createWindowDC(1, POINT{0, 0}, std::span<const RECT>(&all, 1));
    const HDC second = detail::createWindowDC(2, POINT{0, 0}, std::span<const RECT>(&all, 1));
    const HPEN pens[] = {CreatePen(PS_SOLID, 17, RGB(255, 255, 255)), CreatePen(PS_SOLID, 9, RGB(255, 0, 0)),
                         CreatePen(PS_SOLID, 1, RGB(0, 255, 0)), CreatePen(PS_SOLID, 30, RGB(0, 0, 255))};
    const HBRUSH brush = CreateSolidBrush(RGB(255, 255, 0));
    std::vector<std::uint8_t> frames;
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> action(0, 20), x(-20, screenWidth + 20), y(-20, screenHeight + 20);
    std::uniform_int_distribution<int> pen(0, 3), step(-12, 12);
    HDC dc = first;
    SelectObject(first, pens[0]);
    SelectObject(second, pens[1]);
    for (int i = 0; i < 400; ++i) {
        const int what = action(random);
        RECT rect{static_cast<std::int16_t>(x(random)), static_cast<std::int16_t>(y(random)), 0, 0};
        rect.right = static_cast<std::int16_t>(rect.left + 30);
        rect.bottom = static_cast<std::int16_t>(rect.top + 20);
        if (what < 12) {
            // Mostly lines that continue the batch: short moves of the same pen.
            const DWORD at = MoveTo(dc, 0, 0);
            const auto fromX = static_cast<std::int16_t>(LOWORD(at) + step(random));
            const auto fromY = static_cast<std::int16_t>(HIWORD(at) + step(random));
            MoveTo(dc, fromX, fromY);
            LineTo(dc, static_cast<std::int16_t>(fromX + step(random)), static_cast<std::int16_t>(fromY + step(random)));
        } else if (what == 12) {
            MoveTo(dc, static_cast<std::int16_t>(x(random)), static_cast<std::int16_t>(y(random)));
        } else if (what == 13) {
            InvertRect(dc, &rect);
        } else if (what == 14) {
            PatBlt(dc, rect.left, rect.top, 25, 15, DSTINVERT);
        } else if (what == 15) {
            FillRect(dc, &rect, brush);
        } else if (what == 16) {
            SelectObject(dc, pens[pen(random)]);
        } else if (what == 17) {
            dc = dc == first ? second : first;
        } else if (what == 20) {
            // Lines of a pen made for them and deleted after, as the saver
            // draws each set of curves, over and under the other lines.
            const HPEN made = CreatePen(PS_SOLID, static_cast<std::int16_t>(2 + pen(random) * 11),
                                        RGB(255, 0, random() % 2 == 0 ? 255 : 0));
            SelectObject(dc, made);
            for (int line = 0; line < 3; ++line) {
                MoveTo(dc, static_cast<std::int16_t>(x(random)), static_cast<std::int16_t>(y(random)));
                LineTo(dc, static_cast<std::int16_t>(x(random)), static_cast<std::int16_t>(y(random)));
            }
            DeleteObject(SelectObject(dc, GetStockObject(BLACK_PEN)));
            SelectObject(dc, pens[pen(random)]);
        } else if (what == 18) {
            SetWindowOrg(dc, static_cast<std::int16_t>(step(random)), static_cast<std::int16_t>(step(random)));
        } else {
            // The visible part of the first context changes, as a window moving over it would make it.
            if (random() % 2 == 0) {
                detail::setWindowDCVisible(first, POINT{0, 0}, parts);
            } else {
                detail::setWindowDCVisible(first, POINT{0, 0}, std::span<const RECT>(&all, 1));
            }
        }
        if (i % 37 == 0) {
            const FrameView frame = session.frame();
            frames.insert(frames.end(), frame.pixels.begin(), frame.pixels.end());
        }
    }
    const FrameView frame = session.frame();
    frames.insert(frames.end(), frame.pixels.begin(), frame.pixels.end());
    SelectObject(first, GetStockObject(BLACK_PEN));
    SelectObject(second, GetStockObject(BLACK_PEN));
    for (const HPEN made : pens) DeleteObject(made);
    DeleteObject(brush);
    detail::destroyWindowDC(first);
    detail::destroyWindowDC(second);
    return frames;
}

TEST(WideLineBatch, EveryCallBetweenLinesSeesThemDrawn)
{
    for (unsigned seed = 1; seed <= 40; ++seed) {
        ASSERT_TRUE(runScript(seed, Fill::Batched) == runScript(seed, Fill::OneByOne)) << "script " << seed;
    }
}

// The batch is real: lines of one pen wait until something reads the frame,
// and are then written as one union.
TEST(WideLineBatch, ConsecutiveLinesOfOnePenAreFilledTogetherWhenTheFrameIsRead)
{
    FakeHost host(screenWidth, screenHeight);
    Session session(host);
    const RECT all{0, 0, screenWidth, screenHeight};
    const HDC dc = detail::createWindowDC(1, POINT{0, 0}, std::span<const RECT>(&all, 1));
    const HPEN pen = CreatePen(PS_SOLID, 40, RGB(255, 255, 255));
    SelectObject(dc, pen);
    for (std::int16_t i = 0; i < 50; ++i) {
        MoveTo(dc, static_cast<std::int16_t>(40 + i % 7), 45);
        LineTo(dc, static_cast<std::int16_t>(50 + i % 5), 50);
    }
    const gdi::GdiState& waiting = *gdi::state();
    EXPECT_EQ(waiting.wideLines.segments.size(), 50u);
    EXPECT_EQ(waiting.capsuleFill.written().spans, 0);
    const FrameView frame = session.frame();
    EXPECT_EQ(frame.pixels[static_cast<std::size_t>(47 * screenWidth + 45)], 255);
    // About one span per row of the union, not one per row of every line.
    EXPECT_LE(waiting.capsuleFill.written().spans, 50);
    EXPECT_TRUE(waiting.wideLines.segments.empty());
    SelectObject(dc, GetStockObject(BLACK_PEN));
    DeleteObject(pen);
    detail::destroyWindowDC(dc);
}

// Lines of several pens wait together, across making, selecting and deleting
// pens, and only what shows of them at the end is written: the lines of a
// later pen over those of an earlier one cost no writing of the earlier one.
TEST(WideLineBatch, LinesOfSeveralPensWaitTogetherAndOnlyWhatShowsIsWritten)
{
    FakeHost host(screenWidth, screenHeight);
    Session session(host);
    const RECT all{0, 0, screenWidth, screenHeight};
    const HDC dc = detail::createWindowDC(1, POINT{0, 0}, std::span<const RECT>(&all, 1));
    const COLORREF colours[] = {RGB(255, 255, 255), RGB(255, 0, 0), RGB(0, 0, 255)};
    for (int round = 0; round < 3; ++round) {
        for (const COLORREF colour : colours) {
            const HPEN pen = CreatePen(PS_SOLID, 40, colour);
            SelectObject(dc, pen);
            MoveTo(dc, 30, 45);
            LineTo(dc, 60, 45);
            DeleteObject(SelectObject(dc, GetStockObject(BLACK_PEN)));
        }
    }
    const gdi::GdiState& waiting = *gdi::state();
    EXPECT_EQ(waiting.wideLines.segments.size(), 9u);
    EXPECT_EQ(waiting.wideLines.groups.size(), 9u);
    const FrameView frame = session.frame();
    EXPECT_EQ(frame.pixels[static_cast<std::size_t>(45 * screenWidth + 45)], 252);  // the last pen's blue
    // The capsule is written once, by the last pen, not nine times.
    const std::int64_t capsule = std::count(frame.pixels.begin(), frame.pixels.end(), std::uint8_t{252});
    EXPECT_EQ(waiting.spanLayers.written().pixels, capsule);
    EXPECT_TRUE(waiting.wideLines.segments.empty());
    detail::destroyWindowDC(dc);
}

// Which calls fill the waiting lines: those that would see a waiting line
// differ from a drawn one fill them once, the rest leave them waiting, so
// that a call added to either side without thought fails here rather than
// in a benchmark.
struct BetweenLines {
    const char* name;
    std::function<void(HDC)> call;
    bool fills;
};

void PrintTo(const BetweenLines& c, std::ostream* out) { *out << c.name; }

class CallBetweenLines : public ::testing::TestWithParam<BetweenLines> {};

TEST_P(CallBetweenLines, FillsTheWaitingLinesOnlyWhenItWouldSeeThem)
{
    FakeHost host(screenWidth, screenHeight);
    Session session(host);
    const RECT all{0, 0, screenWidth, screenHeight};
    const HDC dc = detail::createWindowDC(1, POINT{0, 0}, std::span<const RECT>(&all, 1));
    const HPEN pen = CreatePen(PS_SOLID, 20, RGB(255, 255, 255));
    SelectObject(dc, pen);
    MoveTo(dc, 30, 45);
    LineTo(dc, 60, 45);
    const std::size_t before = session.wideLineFills();
    ASSERT_TRUE(gdi::state()->wideLines.waiting());
    GetParam().call(dc);
    EXPECT_EQ(session.wideLineFills() - before, GetParam().fills ? 1u : 0u);
    EXPECT_EQ(gdi::state()->wideLines.waiting(), !GetParam().fills);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    DeleteObject(pen);
    detail::destroyWindowDC(dc);
}

const RECT box{10, 10, 40, 30};
const POINT triangle[] = {{5, 5}, {50, 5}, {5, 50}};
const RECT part{0, 0, 70, 40};

INSTANTIATE_TEST_SUITE_P(
    Calls, CallBetweenLines,
    ::testing::Values(
        BetweenLines{"PatBlt", [](HDC dc) { PatBlt(dc, 0, 0, 5, 5, BLACKNESS); }, true},
        BetweenLines{"FillRect", [](HDC dc) { FillRect(dc, &box, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH))); },
                     true},
        BetweenLines{"InvertRect", [](HDC dc) { InvertRect(dc, &box); }, true},
        BetweenLines{"Rectangle", [](HDC dc) { Rectangle(dc, 0, 0, 5, 5); }, true},
        BetweenLines{"Polygon", [](HDC dc) { Polygon(dc, triangle, 3); }, true},
        BetweenLines{"TextOut", [](HDC dc) { TextOut(dc, 0, 0, "A", 1); }, true},
        BetweenLines{"DrawText",
                     [](HDC dc) {
                         RECT rect = box;
                         DrawText(dc, "A", 1, &rect, 0);
                     },
                     true},
        BetweenLines{"AThinLine",
                     [](HDC dc) {
                         SelectObject(dc, GetStockObject(BLACK_PEN));
                         LineTo(dc, 0, 0);
                     },
                     true},
        BetweenLines{"ReadingTheFrame", [](HDC) { detail::frame(); }, true},
        BetweenLines{"SavingScreenBits", [](HDC) { detail::saveScreenBits(box); }, true},
        BetweenLines{"RestoringScreenBits",
                     [](HDC) { detail::restoreScreenBits(box, std::vector<std::uint8_t>(30 * 20, 0)); }, true},
        BetweenLines{"ANewVisiblePart", [](HDC dc) { detail::setWindowDCVisible(dc, POINT{0, 0}, {&part, 1}); },
                     true},
        BetweenLines{"ResizingTheScreen", [](HDC) { detail::resizeScreen(screenWidth, screenHeight); }, true},
        BetweenLines{"RealizePalette", [](HDC dc) { RealizePalette(dc); }, true},
        BetweenLines{"AnimatePalette",
                     [](HDC) {
                         LOGPALETTE logical{0x300, 1, {}};
                         logical.palPalEntry[0] = PALETTEENTRY{1, 2, 3, PC_RESERVED};
                         const HPALETTE palette = CreatePalette(&logical);
                         AnimatePalette(palette, 0, 1, logical.palPalEntry);
                         DeleteObject(palette);
                     },
                     true},
        BetweenLines{"TheEndOfAMessage", [](HDC) { detail::flushDrawing(); }, true},
        BetweenLines{"MoveTo", [](HDC dc) { MoveTo(dc, 1, 1); }, false},
        BetweenLines{"AnotherWideLine", [](HDC dc) { LineTo(dc, 60, 60); }, false},
        BetweenLines{"NewPens",
                     [](HDC dc) {
                         const HPEN other = CreatePen(PS_SOLID, 9, RGB(255, 0, 0));
                         SelectObject(dc, other);
                         DeleteObject(SelectObject(dc, GetStockObject(BLACK_PEN)));
                     },
                     false},
        BetweenLines{"BrushesAndFonts",
                     [](HDC dc) {
                         const HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
                         SelectObject(dc, brush);
                         SelectObject(dc, GetStockObject(ANSI_VAR_FONT));
                         SelectObject(dc, GetStockObject(WHITE_BRUSH));
                         DeleteObject(brush);
                     },
                     false},
        BetweenLines{"Mapping",
                     [](HDC dc) {
                         SetMapMode(dc, MM_ANISOTROPIC);
                         SetWindowOrg(dc, 3, 3);
                         SetMapMode(dc, MM_TEXT);
                     },
                     false},
        BetweenLines{"TextColoursAndMeasures",
                     [](HDC dc) {
                         SetTextColor(dc, RGB(255, 0, 0));
                         SetBkMode(dc, TRANSPARENT);
                         GetTextExtent(dc, "A", 1);
                     },
                     false},
        BetweenLines{"SelectPalette",
                     [](HDC dc) {
                         SelectPalette(dc, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
                     },
                     false}),
    [](const ::testing::TestParamInfo<BetweenLines>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace win16::testing
