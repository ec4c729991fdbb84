// The test dialog over the test windows, headless, driven as a user drives it
// under X11 (tests/e2e/x11_dialog.sh does the same there): first with the
// keyboard, then with the mouse, checked by what the dialog says at its end
// and by golden pictures of the dialog just opened, in use, under its message
// box and with its system menu open.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "golden_picture.h"
#include "host/headless/headless_host.h"
#include "resources/resources.h"
#include "support/modal_script.h"
#include "support/picture.h"
#include "support/session_test.h"
#include "test_windows/test_windows.h"
#include "win16/gdi/text_fixture.h"
#include "win16/session.h"

namespace {

using namespace win16;

class TestDialog : public test_support::HeadlessSessionTest {
protected:
    TestDialog() : SessionTest(640, 480, 1000) {}
    ~TestDialog() override
    {
        if (said != nullptr) std::fclose(said);
    }

    void SetUp() override
    {
        win16::testing::requireBitmapFonts();
        registerProgramResources();
        said = std::tmpfile();
        ASSERT_NE(said, nullptr);
    }

    // Each step runs when the input of the one before has been handled, with
    // the active window (the dialog, or its message box or menu's owner), and
    // scripts the input of the next.
    using Step = std::function<void()>;

    // Runs the test windows with the dialog open at the start and the steps
    // one after the other, then closes the windows; returns what was said.
    std::vector<std::string> run(std::vector<Step> script)
    {
        steps = std::move(script);
        mark(host.tickCount() + 100);
        EXPECT_EQ(testwindows::runTestWindows(testwindows::DialogAtStart::Yes, said), 0);
        EXPECT_EQ(next, steps.size()) << "a step's marker never came";
        std::vector<std::string> lines;
        std::rewind(said);
        char line[256];
        while (std::fgets(line, sizeof line, said) != nullptr) lines.emplace_back(line, std::strcspn(line, "\n"));
        return lines;
    }

    // The next step, or after the last the end of the run, at the tick; the
    // step's input starts a millisecond later.
    void mark(std::uint32_t tick)
    {
        script.at(tick, [this] {
            if (next < steps.size()) {
                const Step step = steps[next++];
                step();
            } else {
                host.scheduleClose(host.tickCount() + 100);
            }
        });
        at = tick + 1;
    }

    // Keys in the notation of support/key_script.h, each up a millisecond
    // after it went down, one every two.
    void type(const std::string& keys)
    {
        at = script.type(at, keys, test_support::KeyTiming{.upAfter = 1, .apart = 2});
        mark(at + 10);
    }

    // A click at a point of the screen, the button held for a moment.
    void clickAt(POINT point)
    {
        at = script.click(at, point.x, point.y, test_support::ClickTiming{.downAfter = 1, .upAfter = 52}) + 1;
        mark(at + 10);
    }

    void dragBy(POINT from, int dx, int dy)
    {
        host.scheduleMouseMove(at++, from.x, from.y);
        host.scheduleButtonDown(at++, MouseButton::Left, from.x, from.y);
        for (int step = 1; step <= 4; ++step) {
            host.scheduleMouseMove(at, from.x + dx * step / 4, from.y + dy * step / 4);
            at += 20;
        }
        host.scheduleButtonUp(at++, MouseButton::Left, from.x + dx, from.y + dy);
        mark(at + 10);
    }

    static RECT rectOf(HWND window)
    {
        RECT rect;
        GetWindowRect(window, &rect);
        return rect;
    }

    static RECT around(const RECT& first, const RECT& second)
    {
        return RECT{std::min(first.left, second.left), std::min(first.top, second.top),
                    std::max(first.right, second.right), std::max(first.bottom, second.bottom)};
    }

    static POINT centreOf(HWND window)
    {
        const RECT rect = rectOf(window);
        return POINT{static_cast<std::int16_t>((rect.left + rect.right) / 2),
                     static_cast<std::int16_t>((rect.top + rect.bottom) / 2)};
    }

    // The dialog is the active window, or owns it.
    static HWND dialog()
    {
        const HWND active = GetActiveWindow();
        const HWND owner = GetWindow(active, GW_OWNER);
        return GetDlgItem(active, 101) != 0 || owner == 0 ? active : owner;
    }

    static HWND control(std::int16_t id) { return GetDlgItem(dialog(), id); }

    // The screen within the rectangle, as a golden picture.
    void expectPicture(const RECT& rect, const std::string& name)
    {
        const FrameView frame = session.frame();
        std::vector<std::uint8_t> pixels;
        for (int y = rect.top; y < rect.bottom; ++y) {
            for (int x = rect.left; x < rect.right; ++x) {
                pixels.push_back(test_support::pixelAt(frame, x, y));
            }
        }
        golden::expectFrameMatches(FrameView{pixels, rect.right - rect.left, rect.bottom - rect.top},
                                   session.systemColours(), "test_windows/golden/" + name);
    }

    test_support::ModalScript script{host};
    std::FILE* said = nullptr;
    std::vector<Step> steps;
    std::size_t next = 0;
    std::uint32_t at = 0;
};

TEST_F(TestDialog, GoldenTheKeyboardFillsTheDialogAndEnterEndsIt)
{
    const std::vector<std::string> said = run({
        [&] {
            // Just opened: the name selected in its focused field, the caret
            // after it, OK the default button.
            EXPECT_EQ(GetFocus(), control(101));
            EXPECT_EQ(SendMessage(control(101), EM_GETSEL, 0, 0), MAKELONG(0, 7));
            expectPicture(rectOf(dialog()), "dialog_opened.png");
            type("Spiro{Tab}abc{Tab}{Right}{Tab}{Down}{Tab}{Space}");
        },
        [&] {
            // In use: a password of stars, the count one up, the second
            // radio button checked and Shifted, unchecked, with the focus.
            EXPECT_EQ(GetFocus(), control(120));
            expectPicture(rectOf(dialog()), "dialog_used.png");
            type("{Shift+Tab}{Shift+Tab}{Enter}");
        },
    });
    // The owner is active again before DialogBox returns.
    const std::vector<std::string> expected = {
        "active Main",
        "active Owned",
        "active Mover",
        "dialog open 101 47 351 198",
        "count 5",
        "values name=Spiro password=3 count=5 effect=2 shifted=0 protected=0",
        "active Main",
        "dialog 1",
        "active Mover",
    };
    EXPECT_EQ(said, expected);
}

TEST_F(TestDialog, GoldenTheMouseWorksTheControlsTheMessageBoxAndTheSystemMenu)
{
    const std::vector<std::string> said = run({
        [&] {
            const RECT bar = rectOf(control(103));
            clickAt(POINT{static_cast<std::int16_t>(bar.right - 4), static_cast<std::int16_t>(bar.top + 4)});
        },
        [&] { clickAt(centreOf(control(121))); },
        [&] {
            // The caption, dragged 40 pixels right and 30 down.
            const RECT rect = rectOf(dialog());
            dragBy(POINT{static_cast<std::int16_t>(rect.left + 150), static_cast<std::int16_t>(rect.top + 12)}, 40,
                   30);
        },
        [&] { clickAt(centreOf(control(141))); },
        [&] {
            // The message box over the dialog, which shows itself inactive.
            const HWND box = GetActiveWindow();
            ASSERT_NE(box, dialog());
            expectPicture(around(rectOf(dialog()), rectOf(box)), "dialog_message_box.png");
            clickAt(centreOf(GetDlgItem(box, IDOK)));
        },
        [&] {
            const RECT rect = rectOf(dialog());
            clickAt(POINT{static_cast<std::int16_t>(rect.left + 12), static_cast<std::int16_t>(rect.top + 12)});
        },
        [&] {
            // The system menu open under its box: Move and Close.
            const RECT rect = rectOf(dialog());
            const HWND menu =
                WindowFromPoint(POINT{static_cast<std::int16_t>(rect.left + 10), static_cast<std::int16_t>(rect.top + 30)});
            ASSERT_NE(menu, dialog());
            const RECT popup = rectOf(menu);
            expectPicture(around(rect, popup), "dialog_system_menu.png");
            clickAt(POINT{static_cast<std::int16_t>(popup.left + 20), static_cast<std::int16_t>(popup.top + 31)});
        },
    });
    const std::vector<std::string> expected = {
        "dialog open 101 47 351 198",
        "count 5",
        "dialog moved 141 77 351 198",
        "message 1",
        "values name=Gyrelle password=0 count=5 effect=3 shifted=1 protected=1",
        "dialog 2",
    };
    // What the dialog said, the windows' activations aside; the move says
    // every step of the drag, and its last place is what counts.
    std::vector<std::string> settled;
    for (const std::string& line : said) {
        if (line.starts_with("active ")) continue;
        if (line.starts_with("dialog moved") && !settled.empty() && settled.back().starts_with("dialog moved")) {
            settled.back() = line;
        } else {
            settled.push_back(line);
        }
    }
    EXPECT_EQ(settled, expected);
}

// Every way out that a user of the keyboard has ends the dialog as Cancel,
// with the focus in the name field, where it is at the start.
class TestDialogClosing : public TestDialog, public ::testing::WithParamInterface<const char*> {};

TEST_P(TestDialogClosing, TheKeysCancelTheDialog)
{
    const std::vector<std::string> said = run({[&] { type(GetParam()); }});
    EXPECT_NE(std::find(said.begin(), said.end(), "dialog 2"), said.end());
}

INSTANTIATE_TEST_SUITE_P(Keys, TestDialogClosing,
                         ::testing::Values("{Escape}", "{Alt+F4}", "{Alt+Space}c", "{Alt+Space}{Down}{Enter}"));

}  // namespace
