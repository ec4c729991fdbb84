// DialogBox's modal loop: the owner disabled while it runs and enabled and
// active again after, every message of the task dispatched (a window's timer
// keeps ticking behind the dialog), the message-filter hook called with
// MSGF_DIALOGBOX, WM_ENTERIDLE to the owner, WM_QUIT handed on, and the
// EndDialog value returned.
#include <gtest/gtest.h>

#include "win16/user/dialog_fixture.h"

namespace win16::testing {
namespace {

using ModalDialogs = DialogFixture;

// The hook is a plain function and cannot reach a test's locals, so its record is global, and the
// test that uses it empties it first.
std::vector<MSG> filtered;
std::vector<std::int16_t> filterCodes;
WPARAM keyTaken = 0;

LRESULT recordingFilter(std::int16_t code, WPARAM, MSG* message)
{
    filterCodes.push_back(code);
    filtered.push_back(*message);
    // Nonzero takes the message away from the dialog's loop; 0 lets it go on.
    return message->message == WM_KEYDOWN && message->wParam == keyTaken ? 1 : 0;
}

TEST_F(ModalDialogs, KeepTheOwnersTimerTickingWhileTheOwnerIsDisabled)
{
    const HWND owner = makeOwner();
    ASSERT_NE(SetTimer(owner, 7, 110, nullptr), 0u);
    bool ownerEnabledInside = true;
    onInit = [&](HWND) { typeAt(host.tickCount() + 1150, "{Enter}"); };
    onIdle = [&](HWND) { ownerEnabledInside = ownerEnabledInside && IsWindowEnabled(owner); };
    const std::uint32_t start = host.tickCount();
    EXPECT_EQ(DialogBoxIndirect(programInstance(), &testTemplate, owner, dialogProcedure), IDOK);
    EXPECT_GE(host.tickCount(), start + 1150);
    EXPECT_EQ(count(owner, WM_TIMER), 10u) << "one tick every 110 ms for 1.1 s";
    EXPECT_FALSE(ownerEnabledInside);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner);
    EXPECT_FALSE(IsWindow(dialog));
    std::vector<WPARAM> enables;
    for (const Heard& entry : heard) {
        if (entry.window == owner && entry.message == WM_ENABLE) enables.push_back(entry.wParam);
    }
    EXPECT_EQ(enables, (std::vector<WPARAM>{0, 1}));
}

TEST_F(ModalDialogs, HandEveryMessageToTheFilterWithTheDialogCode)
{
    filtered.clear();
    filterCodes.clear();
    keyTaken = VK_ESCAPE;
    SetWindowsHook(WH_MSGFILTER, recordingFilter);
    onInit = [&](HWND) {
        typeAt(host.tickCount() + 10, "{Escape}{Tab}{Enter}", 10);
    };
    EXPECT_EQ(DialogBoxIndirect(programInstance(), &testTemplate, makeOwner(), dialogProcedure), IDOK)
        << "the hook took the Escape key, so the dialog never saw Cancel";
    UnhookWindowsHook(WH_MSGFILTER, recordingFilter);
    ASSERT_FALSE(filterCodes.empty());
    EXPECT_TRUE(
        std::all_of(filterCodes.begin(), filterCodes.end(), [](std::int16_t code) { return code == MSGF_DIALOGBOX; }));
    std::vector<WPARAM> keys;
    for (const MSG& message : filtered) {
        if (message.message == WM_KEYDOWN) keys.push_back(message.wParam);
    }
    EXPECT_EQ(keys, (std::vector<WPARAM>{VK_ESCAPE, VK_TAB, VK_RETURN}));
    EXPECT_TRUE(
        std::any_of(filtered.begin(), filtered.end(), [](const MSG& message) { return message.message == WM_PAINT; }));
}

TEST_F(ModalDialogs, TellTheOwnerWhenTheyGoIdleUnlessAskedNotTo)
{
    for (const DWORD noIdle : {DWORD{0}, DS_NOIDLEMSG}) {
        heard.clear();
        DialogTemplate quiet = testTemplate;
        quiet.style |= noIdle;
        const HWND owner = makeOwner();
        onInit = [&](HWND) { typeAt(host.tickCount() + 100, "{Escape}"); };
        EXPECT_EQ(DialogBoxIndirect(programInstance(), &quiet, owner, dialogProcedure), IDCANCEL);
        const auto idle = std::find_if(heard.begin(), heard.end(), [&](const Heard& entry) {
            return entry.window == owner && entry.message == WM_ENTERIDLE;
        });
        if (noIdle != 0) {
            EXPECT_EQ(idle, heard.end());
        } else {
            ASSERT_NE(idle, heard.end());
            EXPECT_EQ(idle->wParam, static_cast<WPARAM>(MSGF_DIALOGBOX));
            EXPECT_EQ(static_cast<HWND>(LOWORD(idle->lParam)), dialog);
        }
        DestroyWindow(owner);
    }
}

TEST_F(ModalDialogs, ShowADialogWithoutWsVisibleWhenTheQueueFirstRunsDry)
{
    bool visibleAtInit = true;
    bool visibleWhenIdle = false;
    onInit = [&](HWND made) {
        visibleAtInit = IsWindowVisible(made) != FALSE;
        typeAt(host.tickCount() + 100, "{Escape}");
    };
    onIdle = [&](HWND made) { visibleWhenIdle = IsWindowVisible(made) != FALSE; };
    EXPECT_EQ(DialogBoxIndirect(programInstance(), &testTemplate, makeOwner(), dialogProcedure), IDCANCEL);
    EXPECT_FALSE(visibleAtInit);
    EXPECT_TRUE(visibleWhenIdle);
}

TEST_F(ModalDialogs, EndAtOnceWhenEndedDuringInitialisation)
{
    const HWND owner = makeOwner();
    // The result is set before the modal loop has started; the loop has to notice this and not
    // wait for a message.
    onInit = [&](HWND made) { EndDialog(made, 42); };
    EXPECT_EQ(DialogBoxIndirect(programInstance(), &testTemplate, owner, dialogProcedure), 42);
    EXPECT_EQ(count(dialog, WM_PAINT), 0u) << "never shown";
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_FALSE(IsWindow(dialog));
}

TEST_F(ModalDialogs, HandTheQuitRequestToTheLoopOutside)
{
    const HWND owner = makeOwner();
    onInit = [&](HWND) { PostQuitMessage(5); };
    // WM_QUIT ends the dialog with 0 although EndDialog was not called, and stays available so the
    // program's own loop can stop on it with the exit code 5.
    EXPECT_EQ(DialogBoxIndirect(programInstance(), &testTemplate, owner, dialogProcedure), 0);
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_TRUE(IsWindowEnabled(owner));
    MSG message;
    EXPECT_FALSE(GetMessage(&message, 0, 0, 0));
    EXPECT_EQ(message.wParam, 5);
}

TEST_F(ModalDialogs, TurnTheHostsCloseRequestIntoCancel)
{
    host.scheduleClose(host.tickCount() + 500);
    // IDCANCEL is in endOn by default, so the command made from the close ends the dialog.
    EXPECT_EQ(DialogBoxIndirect(programInstance(), &testTemplate, 0, dialogProcedure), IDCANCEL);
}

// The outer dialog's Help button opens a second dialog owned by the first.
HWND outerDialog = 0;
// Neither IDCANCEL nor the -1 of a failed dialog, so if it is still here afterwards the inner
// dialog never ran.
std::int16_t innerResult = -2;
bool outerDisabledInside = false;
std::int16_t focusAfterInner = 0;

BOOL innerProcedure(HWND made, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG) return TRUE;
    if (message == WM_COMMAND && wParam == static_cast<WPARAM>(IDCANCEL)) {
        // Read before EndDialog, while the inner dialog still keeps its owner disabled.
        outerDisabledInside = IsWindowEnabled(outerDialog) == FALSE;
        EndDialog(made, IDCANCEL);
    }
    return message == WM_COMMAND ? TRUE : FALSE;
}

BOOL outerProcedure(HWND made, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG) {
        outerDialog = made;
        return TRUE;
    }
    if (message != WM_COMMAND) return FALSE;
    if (wParam == static_cast<WPARAM>(helpButton)) {
        // This runs a second modal loop inside the outer dialog's WM_COMMAND and returns when the
        // inner dialog has ended, so the focus read next is the one given back.
        innerResult = DialogBoxIndirect(programInstance(), &testTemplate, made, innerProcedure);
        focusAfterInner = GetDlgCtrlID(GetFocus());
    }
    if (wParam == static_cast<WPARAM>(IDCANCEL)) EndDialog(made, IDCANCEL);
    return TRUE;
}

TEST_F(ModalDialogs, NestAndGiveTheActivationAndFocusBackToEachOwner)
{
    const HWND owner = makeOwner();
    const std::uint32_t start = host.tickCount();
    typeAt(start + 100, "{Alt+h}{Escape}{Escape}", 100);
    EXPECT_EQ(DialogBoxIndirect(programInstance(), &testTemplate, owner, outerProcedure), IDCANCEL);
    EXPECT_EQ(innerResult, IDCANCEL);
    EXPECT_TRUE(outerDisabledInside);
    EXPECT_EQ(focusAfterInner, helpButton) << "the outer dialog kept the focus it had";
    EXPECT_EQ(GetActiveWindow(), owner);
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(ModalDialogs, EndOnlyDialogs)
{
    // A live window that is no dialog is refused just like the null handle.
    EXPECT_FALSE(EndDialog(makeOwner(), 1));
    EXPECT_FALSE(EndDialog(0, 1));
}

}  // namespace
}  // namespace win16::testing
