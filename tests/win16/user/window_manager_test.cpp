// Desktop mode under a window manager, headless: what the host is told of a
// modal dialog (its owner, text, kind, modal state, the disabled owner), and
// what win16 does with the window manager's requests: a move it made, the
// focus it gave (to a disabled owner too), a close it asks for, and a drag by
// the caption that it takes over.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "win16/user/dialog_fixture.h"

namespace win16::testing {
namespace {

class WindowManager : public DialogFixture {
protected:
    static HostEvent request(HostEventKind kind, HWND window, int x = 0, int y = 0)
    {
        HostEvent event{.kind = kind, .x = x, .y = y};
        event.window = window;
        return event;
    }

    const TopLevelWindow* told(HWND handle) const
    {
        for (const TopLevelWindow& window : host.topLevelWindows()) {
            if (window.handle == handle) return &window;
        }
        return nullptr;
    }

    // Runs a modal copy of the test dialog owned by the owner; inside its loop
    // the test's steps run once it waits, and a last Escape ends it.
    std::int16_t runModal(HWND owner, std::function<void(HWND)> whileOpen)
    {
        onIdle = [this, whileOpen, done = false](HWND box) mutable {
            if (done) return;
            done = true;
            whileOpen(box);
        };
        return DialogBoxIndirect(programInstance(), &testTemplate, owner, dialogProcedure);
    }
};

TEST_F(WindowManager, AModalDialogIsToldWithItsOwnerTextKindAndModalStateAndItsOwnerDisabled)
{
    const HWND owner = makeOwner(0, 0, 300, 200);
    SetWindowText(owner, "Owner");
    std::optional<TopLevelWindow> dialogSeen;
    std::optional<TopLevelWindow> ownerSeen;
    runModal(owner, [&](HWND box) {
        session.presentIfChanged();
        if (const TopLevelWindow* window = told(box)) dialogSeen = *window;
        if (const TopLevelWindow* window = told(owner)) ownerSeen = *window;
        EndDialog(box, IDCANCEL);
    });
    ASSERT_TRUE(dialogSeen && ownerSeen);
    EXPECT_EQ(dialogSeen->owner, owner);
    EXPECT_TRUE(dialogSeen->modal);
    EXPECT_EQ(dialogSeen->kind, TopLevelKind::Dialog);
    EXPECT_EQ(dialogSeen->title, "Test");
    EXPECT_TRUE(dialogSeen->active);
    EXPECT_TRUE(dialogSeen->enabled);
    EXPECT_EQ(ownerSeen->owner, 0);
    EXPECT_FALSE(ownerSeen->modal);
    EXPECT_EQ(ownerSeen->kind, TopLevelKind::Plain);
    EXPECT_EQ(ownerSeen->title, "Owner");
    EXPECT_FALSE(ownerSeen->enabled);

    // Once it is over, the owner is enabled and active again, and alone.
    session.presentIfChanged();
    ASSERT_EQ(host.topLevelWindows().size(), 1u);
    EXPECT_TRUE(host.topLevelWindows()[0].enabled);
    EXPECT_TRUE(host.topLevelWindows()[0].active);

    // A modeless dialog is a dialog, but modal to nothing.
    const HWND modeless = openModeless(owner);
    session.presentIfChanged();
    ASSERT_NE(told(modeless), nullptr);
    EXPECT_EQ(told(modeless)->kind, TopLevelKind::Dialog);
    EXPECT_EQ(told(modeless)->owner, owner);
    EXPECT_FALSE(told(modeless)->modal);
}

TEST_F(WindowManager, AWindowTheWindowManagerMovedIsWhereItPutItAndHearsOfIt)
{
    const HWND made = openModeless();
    RECT before;
    GetWindowRect(made, &before);
    heard.clear();
    host.schedule(host.tickCount(), request(HostEventKind::WindowMoved, made, 200, 150));
    pump();
    RECT after;
    GetWindowRect(made, &after);
    EXPECT_EQ(after.left, 200);
    EXPECT_EQ(after.top, 150);
    EXPECT_EQ(after.right - after.left, before.right - before.left);
    EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);
    EXPECT_EQ(count(made, WM_MOVE), 1u);
    session.presentIfChanged();
    ASSERT_NE(told(made), nullptr);
    EXPECT_EQ(told(made)->left, 200);
    EXPECT_EQ(told(made)->top, 150);
    // A click lands where the window is now: on its OK button.
    click(item(IDOK));
    EXPECT_EQ(commands(), std::vector<std::int16_t>{IDOK});
}

TEST_F(WindowManager, TheFocusTheWindowManagerGivesActivatesTheWindowOrTheModalDialogOverIt)
{
    const HWND owner = makeOwner(0, 0, 300, 200);
    const HWND other = makeOwner(320, 0, 100, 100);
    runModal(owner, [&](HWND box) {
        struct Case {
            const char* given;
            HWND window;
            HWND active;
        };
        // Another program had the focus each time; the window manager then
        // gives it to one of ours.
        const Case cases[] = {
            {"the dialog", box, box},
            {"its disabled owner", owner, box},
            {"an unrelated window", other, other},
        };
        for (const Case& entry : cases) {
            host.scheduleFocusLoss(host.tickCount());
            pump();
            EXPECT_EQ(GetActiveWindow(), 0) << entry.given;
            host.schedule(host.tickCount(), request(HostEventKind::WindowActivated, entry.window));
            pump();
            EXPECT_EQ(GetActiveWindow(), entry.active) << entry.given;
        }
        EndDialog(box, IDCANCEL);
    });
}

TEST_F(WindowManager, TheWindowManagersCloseIsTheSystemMenusCloseAndADisabledOwnerIgnoresIt)
{
    const HWND owner = makeOwner(0, 0, 300, 200);
    std::int16_t result = runModal(owner, [&](HWND) {
        // The owner under its modal dialog takes it no more than a click.
        host.schedule(host.tickCount(), request(HostEventKind::WindowClosed, owner));
        pump();
        EXPECT_TRUE(IsWindow(owner));
        EXPECT_TRUE(commands().empty());
        host.schedule(host.tickCount(), request(HostEventKind::WindowClosed, dialog));
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(commands(), std::vector<std::int16_t>{IDCANCEL});
    bool systemClose = false;
    for (const Heard& entry : heard) {
        if (entry.window == dialog && entry.message == WM_SYSCOMMAND && (entry.wParam & 0xFFF0) == SC_CLOSE) {
            systemClose = true;
        }
    }
    EXPECT_TRUE(systemClose) << "the close comes as SC_CLOSE, as the system menu's Close";
}

TEST_F(WindowManager, ADragByTheCaptionGoesToAWindowManagerThatTakesItAndStaysWithWin16Otherwise)
{
    struct Case {
        host::WindowMoveAnswer answer;
        int movedBy;  // how far the dialog follows a drag of 30 pixels
    };
    for (const Case& entry : {Case{host::WindowMoveAnswer::Taken, 0}, Case{host::WindowMoveAnswer::LeftToWin16, 30}}) {
        host.setWindowMoveAnswer(entry.answer);
        const HWND made = openModeless();
        RECT before;
        GetWindowRect(made, &before);
        const int x = before.left + 40;
        const int y = before.top + 8;  // in the caption
        const std::size_t asked = host.moveRequests().size();
        host.scheduleButtonDown(host.tickCount(), MouseButton::Left, x, y);
        host.scheduleMouseMove(host.tickCount(), x + 30, y);
        host.scheduleButtonUp(host.tickCount(), MouseButton::Left, x + 30, y);
        pump();
        RECT after;
        GetWindowRect(made, &after);
        EXPECT_EQ(after.left - before.left, entry.movedBy);
        ASSERT_EQ(host.moveRequests().size(), asked + 1);
        EXPECT_EQ(host.moveRequests().back(), (host::MoveRequest{made, x, y}));
        // Either way a click on a control afterwards lands on it.
        dialog = made;
        heard.clear();
        click(item(IDOK));
        EXPECT_EQ(commands(), std::vector<std::int16_t>{IDOK});
        DestroyWindow(made);
    }
}

}  // namespace
}  // namespace win16::testing
