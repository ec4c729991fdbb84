// The message queue: the order of retrieval, keys and characters, WM_QUIT,
// registered messages and the message-filter hook chain.
#include <cstdio>
#include <cstdlib>
#include <tuple>

#include "win16/user/fixture.h"
#include "win16/user/user.h"

namespace win16::testing {
namespace {

using Names = std::vector<std::string>;

// Exercises retrieval from the message queue, with the fake host's clock and scripted events
// deciding what is waiting. A test sets the tick, posts messages or queues host events, and only
// then retrieves; it compares the trace names from next(), the MSG itself, or what the fixture's
// window recorded in received. Where pump() or received.clear() comes first, it keeps the messages
// of window creation out of the comparison. The hook procedures share file-level variables with
// their test, and the last test sends the trace to memory and compares it as text.
class Queue : public UserFixture {
protected:
    // Retrieves one message with GetMessage and dispatches it; its name.
    std::string next()
    {
        MSG message;
        // The result is ignored, so a WM_QUIT would come back as just another name.
        GetMessage(&message, 0, 0, 0);
        // This must come before the dispatch: it is what posts the character message behind a key
        // message, for a later call to return.
        TranslateMessage(&message);
        DispatchMessage(&message);
        return trace::messageName(message.message);
    }
};

TEST_F(Queue, PostedMessagesComeBeforePaintAndPaintBeforeTimers)
{
    const HWND window = popup(0, 0, 64, 48);
    pump();
    host.setTick(1000);
    SetTimer(window, 5, 55, nullptr);
    host.setTick(1100);  // the timer is due
    // The window is invalidated before anything is posted, yet both posted messages are expected
    // first, so the order follows the kind of message and not its age.
    InvalidateRect(window, nullptr, FALSE);
    PostMessage(window, WM_USER, 1, 0);
    PostMessage(window, WM_USER + 1, 2, 0);
    EXPECT_EQ(next(), "0x0400");
    EXPECT_EQ(next(), "0x0401");
    EXPECT_EQ(next(), "WM_PAINT");
    EXPECT_EQ(next(), "WM_TIMER");
    // Input that arrives while a timer is due is still read first.
    host.queueEvent(HostEvent{.kind = HostEventKind::KeyDown, .virtualKey = VK_ESCAPE, .character = 0x1B});
    // The WM_TIMER taken at 1100 began a new interval that ended by 1155, so at 1300 the timer is
    // due again while the key still sits in the host.
    host.setTick(1300);
    EXPECT_EQ(next(), "WM_TIMER");  // nothing waited when GetMessage looked
    EXPECT_EQ(next(), "WM_KEYDOWN");
    EXPECT_EQ(next(), "WM_CHAR");
}

TEST_F(Queue, KeysGoToTheFocusAsKeyOrSystemKeyMessages)
{
    const HWND window = popup(0, 0, 64, 48);
    pump();
    received.clear();
    host.queueEvent(HostEvent{.kind = HostEventKind::KeyDown, .virtualKey = 'A', .character = 'a'});
    host.queueEvent(HostEvent{.kind = HostEventKind::KeyUp, .virtualKey = 'A'});
    host.queueEvent(HostEvent{.kind = HostEventKind::KeyDown, .virtualKey = 'X', .character = 'x', .altDown = true});
    host.queueEvent(HostEvent{.kind = HostEventKind::KeyDown, .virtualKey = 0x79});  // F10
    host.queueEvent(HostEvent{.kind = HostEventKind::KeyDown, .virtualKey = VK_F1});
    // Five events give seven messages: the key-downs of A and X carry a character and so yield a
    // character message each, while F10 and F1 carry none.
    for (int i = 0; i < 7; ++i) next();
    ASSERT_EQ(received.size(), 7u);
    // In lParam the low word is the repeat count, here 1. Bit 29 (0x20000000) says that Alt is
    // down, and bits 30 and 31 (0xC0000000) mark a release of a key that was down. F10 is a system
    // key even without Alt, so its bit 29 stays clear.
    const std::vector<std::tuple<std::string, WPARAM, LPARAM>> expected{
        {"WM_KEYDOWN", 'A', 1},
        {"WM_CHAR", 'a', 1},
        {"WM_KEYUP", 'A', static_cast<LPARAM>(0xC0000001u)},
        {"WM_SYSKEYDOWN", 'X', 0x20000001},
        {"WM_SYSCHAR", 'x', 0x20000001},
        {"WM_SYSKEYDOWN", 0x79, 1},
        {"WM_KEYDOWN", VK_F1, 1},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(received[i].window, window);
        EXPECT_EQ(trace::messageName(received[i].message), std::get<0>(expected[i])) << i;
        EXPECT_EQ(received[i].wParam, std::get<1>(expected[i])) << i;
        EXPECT_EQ(received[i].lParam, std::get<2>(expected[i])) << i;
    }
}

TEST_F(Queue, PostQuitMessageEndsGetMessageAfterThePostedMessages)
{
    const HWND window = popup(0, 0, 8, 8);
    pump();
    // The quit is requested before the post, but it is held back until the posted WM_USER has been
    // retrieved.
    PostQuitMessage(3);
    PostMessage(window, WM_USER, 0, 0);
    MSG message;
    EXPECT_TRUE(GetMessage(&message, 0, 0, 0));
    EXPECT_EQ(message.message, WM_USER);
    EXPECT_FALSE(GetMessage(&message, 0, 0, 0));
    // GetMessage still fills in the message when it returns FALSE, which is how a loop learns the
    // exit code from wParam.
    EXPECT_EQ(message.message, WM_QUIT);
    EXPECT_EQ(message.wParam, 3);
}

TEST_F(Queue, ACloseFromTheHostPostsWmCloseToOwnerlessVisibleWindowsOrQuits)
{
    const HWND first = popup(0, 0, 8, 8);
    // An owned window is not asked to close by itself; it goes when its owner is destroyed.
    const HWND owned = popup(0, 0, 4, 4, 0, first);
    // Without WS_VISIBLE this window gets no WM_CLOSE, and it doesn't keep the loop alive either.
    const HWND hidden = CreateWindow("Recorder", "", WS_POPUP, 0, 0, 4, 4, 0, 0, 0, nullptr);
    pump();
    received.clear();
    host.queueEvent(HostEvent{.kind = HostEventKind::Close});
    MSG message;
    ASSERT_TRUE(GetMessage(&message, 0, 0, 0));
    EXPECT_EQ(message.hwnd, first);
    EXPECT_EQ(message.message, WM_CLOSE);
    DispatchMessage(&message);
    EXPECT_FALSE(IsWindow(first));
    EXPECT_FALSE(IsWindow(owned));
    EXPECT_TRUE(IsWindow(hidden));
    // Nothing visible is left, and the host has nothing more to say.
    EXPECT_FALSE(GetMessage(&message, 0, 0, 0));
    // The loop ends with exit code 0 although nothing here called PostQuitMessage and the hidden
    // window still exists.
    EXPECT_EQ(message.wParam, 0);
}

TEST_F(Queue, GetMessageRecordsTheTimeAndCursorOfTheMessage)
{
    const HWND window = popup(0, 0, 64, 48);
    pump();
    // The tick is set before the event is queued and read, so the message time can only be 250.
    host.setTick(250);
    host.queueEvent(HostEvent{.kind = HostEventKind::MouseMove, .x = 12, .y = 34});
    MSG message;
    ASSERT_TRUE(GetMessage(&message, 0, 0, 0));
    EXPECT_EQ(message.hwnd, window);
    EXPECT_EQ(message.message, WM_MOUSEMOVE);
    EXPECT_EQ(GetMessageTime(), 250);
    // x is in the low word and y in the high word: 34 * 65536 + 12 = 2228236.
    EXPECT_EQ(GetMessagePos(), static_cast<DWORD>(MAKELONG(12, 34)));
}

TEST_F(Queue, RegisteredMessagesAreNumberedFromC000AndFoundAgainByName)
{
    const UINT first = RegisterWindowMessage("Screen Saver.Gyrelle");
    EXPECT_EQ(first, 0xC000);
    // Names match without regard to case, and a repeated name uses up no number, so "Another"
    // below gets 0xC001 and not 0xC002.
    EXPECT_EQ(RegisterWindowMessage("SCREEN SAVER.GYRELLE"), first);
    EXPECT_EQ(RegisterWindowMessage("Another"), 0xC001);
    EXPECT_EQ(RegisterWindowMessage("screen saver.gyrelle"), first);
    // An empty or null name is refused with 0, which lies outside the registered range.
    EXPECT_EQ(RegisterWindowMessage(""), 0);
    EXPECT_EQ(RegisterWindowMessage(nullptr), 0);
}

std::vector<std::string> hookCalls;
// Each hook keeps the procedure that was installed before it. DefHookProc is given the address of
// that variable and follows it to the next hook; null ends the chain.
HOOKPROC firstPrevious = nullptr;
HOOKPROC secondPrevious = nullptr;

LRESULT firstHook(std::int16_t code, WPARAM wParam, MSG* message)
{
    hookCalls.push_back("first " + std::to_string(code));
    return DefHookProc(code, wParam, message, &firstPrevious);
}

LRESULT secondHook(std::int16_t code, WPARAM wParam, MSG* message)
{
    hookCalls.push_back("second " + std::to_string(code));
    // Returning without DefHookProc ends the walk here: older hooks don't hear of F1, and the 1
    // becomes the result of the whole filter call.
    if (message->message == WM_KEYDOWN && message->wParam == VK_F1) return 1;
    return DefHookProc(code, wParam, message, &secondPrevious);
}

TEST_F(Queue, MessageFilterHooksFormAChainThatDefHookProcWalks)
{
    firstPrevious = SetWindowsHook(WH_MSGFILTER, firstHook);
    EXPECT_EQ(firstPrevious, nullptr);
    secondPrevious = SetWindowsHook(WH_MSGFILTER, secondHook);
    // The newest hook stands at the head and gets the older one as its link, so calls run second,
    // then first.
    EXPECT_EQ(secondPrevious, firstHook);

    MSG key{0, WM_KEYDOWN, VK_F1, 1, 0, {0, 0}};
    EXPECT_EQ(detail::callMessageFilter(key, MSGF_DIALOGBOX), 1);
    EXPECT_EQ(hookCalls, (std::vector<std::string>{"second 0"}));
    hookCalls.clear();
    MSG other{0, WM_KEYDOWN, VK_ESCAPE, 1, 0, {0, 0}};
    // Escape is claimed by neither hook, so the call passes through both and ends with 0.
    EXPECT_EQ(detail::callMessageFilter(other, MSGF_DIALOGBOX), 0);
    EXPECT_EQ(hookCalls, (std::vector<std::string>{"second 0", "first 0"}));

    hookCalls.clear();
    EXPECT_TRUE(UnhookWindowsHook(WH_MSGFILTER, secondHook));
    // A hook is removed by its procedure, and removing one that is no longer in the chain fails.
    EXPECT_FALSE(UnhookWindowsHook(WH_MSGFILTER, secondHook));
    detail::callMessageFilter(key, MSGF_DIALOGBOX);
    EXPECT_EQ(hookCalls, (std::vector<std::string>{"first 0"}));
    EXPECT_TRUE(UnhookWindowsHook(WH_MSGFILTER, firstHook));
    // With no hook installed the filter answers 0, the same as when no hook claims the message.
    EXPECT_EQ(detail::callMessageFilter(key, MSGF_DIALOGBOX), 0);
}

TEST_F(Queue, MessagesOfAWatchedClassAreTracedWithTheTick)
{
    char* text = nullptr;
    std::size_t size = 0;
    std::FILE* sink = open_memstream(&text, &size);
    trace::setSink(sink);
    // The fixture's class is spelled "Recorder", so the watch has to match names without regard to
    // case.
    trace::watchWindowClass("RECORDER");
    host.setTick(77);
    const HWND window = popup(0, 0, 8, 8);
    SetTimer(window, 0, 1, nullptr);
    SendMessage(window, WM_USER, 0, 0);
    // The timer was set with number 0, and 1 is the answer SetTimer gave for it.
    KillTimer(window, 1);
    // The sink is detached before fclose, or a later trace line would be written to a closed
    // stream.
    trace::setSink(nullptr);
    trace::watchWindowClass(nullptr);
    std::fclose(sink);
    // The buffer and size of open_memstream are settled only by a flush or close, so they are read
    // after fclose; the buffer then belongs to the caller, who frees it.
    const std::string lines(text, size);
    std::free(text);
    EXPECT_EQ(lines,
              "msg 77 WM_NCCREATE\nmsg 77 WM_NCCALCSIZE\nmsg 77 WM_CREATE\nmsg 77 WM_SIZE\nmsg 77 WM_MOVE\n"
              "msg 77 WM_SHOWWINDOW\nmsg 77 WM_ACTIVATEAPP\nmsg 77 WM_NCACTIVATE\nmsg 77 WM_ACTIVATE\n"
              "msg 77 WM_SETFOCUS\nSetTimer 0 1 1\nmsg 77 0x0400\nKillTimer 1\n");
}

}  // namespace
}  // namespace win16::testing
