// The task's message queue: posting and sending, the order in which GetMessage
// and PeekMessage hand messages out, waiting on the host, TranslateMessage,
// DispatchMessage and registered messages. Host events become messages in
// input.cpp, timers are kept in timers.cpp, hooks in hooks.cpp.
#include <algorithm>

#include "base/ticks.h"
#include "win16/gdi/gdi.h"
#include "win16/session.h"
#include "win16/trace.h"
#include "win16/user/state.h"

namespace win16 {
namespace user {
namespace {

// Far more than Windows 3.1's eight entries, but a bound all the same, so that
// a runaway poster fails visibly instead of eating memory.
constexpr std::size_t queueLimit = 4096;
constexpr HWND broadcast = 0xFFFF;

MSG makeMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return MSG{window, message, wParam, lParam, now(),
               POINT{static_cast<std::int16_t>(state()->cursorX), static_cast<std::int16_t>(state()->cursorY)}};
}

bool matches(const MSG& message, HWND filter, UINT first, UINT last)
{
    return (filter == 0 || message.hwnd == filter) && inRange(message.message, first, last);
}

void processPendingInput()
{
    while (!state()->pendingInput.empty()) {
        const HostEvent event = state()->pendingInput.front();
        state()->pendingInput.pop_front();
        handleHostEvent(event);
    }
}

// Posted and input messages first, in the order they came; then the quit
// request; then WM_PAINT for a window with an update region; then a due timer.
bool retrieve(MSG& out, HWND filter, UINT first, UINT last, Removal removal)
{
    blinkCaretIfDue();
    processPendingInput();
    UserState& user = *state();
    for (auto it = user.queue.begin(); it != user.queue.end(); ++it) {
        if (!matches(it->message, filter, first, last)) continue;
        out = it->message;
        if (removal == Removal::Remove) {
            user.lastCharacter = it->character;
            user.lastFromInput = it->fromInput;
            user.queue.erase(it);
        }
        return true;
    }
    if (user.quitPosted && filter == 0 && inRange(WM_QUIT, first, last)) {
        out = makeMessage(0, WM_QUIT, static_cast<WPARAM>(user.quitCode), 0);
        if (removal == Removal::Remove) user.quitPosted = false;
        return true;
    }
    if (inRange(WM_PAINT, first, last)) {
        for (HWND handle : allWindowsInZOrder()) {
            if (filter != 0 && handle != filter) continue;
            // A frame is drawn as soon as the window's paint is due, whether or
            // not its client area needs painting too.
            paintFrameIfPending(handle);
            const Window* window = find(handle);
            if (window == nullptr || window->update.empty()) continue;
            out = makeMessage(handle, WM_PAINT, 0, 0);
            return true;
        }
    }
    return takeDueTimer(filter, first, last, removal, out);
}

void noteRetrieved(const MSG& message, Removal removal)
{
    if (removal != Removal::Remove) return;
    state()->lastMessage = message;
    if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) state()->lastFromInput = false;
}

// The character an application's own WM_KEYDOWN types when no keyboard event
// stands behind it: the keys a dialog needs, without shift state.
std::uint8_t characterOfKey(WPARAM key)
{
    if (key >= 'A' && key <= 'Z') return static_cast<std::uint8_t>(key - 'A' + 'a');
    if (key >= '0' && key <= '9') return static_cast<std::uint8_t>(key);
    switch (key) {
    case VK_SPACE: return ' ';
    case VK_RETURN: return '\r';
    case VK_BACK: return '\b';
    case VK_TAB: return '\t';
    case VK_ESCAPE: return 0x1B;
    default: return 0;
    }
}

std::optional<std::uint32_t> sooner(std::uint32_t tick, std::optional<std::uint32_t> first,
                                    std::optional<std::uint32_t> second)
{
    if (!first) return second;
    if (!second) return first;
    return base::ticksUntil(tick, *second) < base::ticksUntil(tick, *first) ? second : first;
}

}  // namespace

void waitForInput(std::optional<std::uint32_t> deadline)
{
    Host& host = *detail::host();
    detail::presentScreen(host);
    const std::uint32_t tick = now();
    std::optional<std::uint32_t> wake = earliestTimerDue();
    // With no timer and no input to come, nothing but the caret would ever
    // change again: the wait is for nothing, and a host that knows it (a
    // headless script that has run out) ends the run instead of blinking on.
    if (wake || host.mayDeliverInput()) {
        wake = sooner(tick, wake, caretBlinkDue());
        wake = sooner(tick, wake, deadline);
    }
    const std::optional<HostEvent> event = host.waitEvent(wake);
    if (event) handleHostEvent(*event);
}

bool inRange(UINT message, UINT first, UINT last)
{
    return (first == 0 && last == 0) || (message >= first && message <= last);
}

bool post(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (state()->queue.size() >= queueLimit) return false;
    state()->queue.push_back(QueuedMessage{makeMessage(window, message, wParam, lParam), 0, false});
    return true;
}

void postInput(HWND window, UINT message, WPARAM wParam, LPARAM lParam, std::uint8_t character)
{
    std::deque<QueuedMessage>& queue = state()->queue;
    // Mouse moves that nobody has read yet are merged, as Windows does, so a
    // slow loop sees where the mouse is rather than every step of its way.
    if (message == WM_MOUSEMOVE && !queue.empty() && queue.back().message.message == WM_MOUSEMOVE &&
        queue.back().message.hwnd == window && queue.back().fromInput) {
        queue.back().message = makeMessage(window, message, wParam, lParam);
        return;
    }
    if (queue.size() >= queueLimit) return;
    queue.push_back(QueuedMessage{makeMessage(window, message, wParam, lParam), character, true});
}

void removeMessagesOf(HWND window)
{
    std::erase_if(state()->queue, [window](const QueuedMessage& entry) { return entry.message.hwnd == window; });
}

// The one place where window procedures are called, for sent and dispatched
// messages alike, so that the trace sees every message that reaches a watched
// window.
LRESULT callProcedure(WNDPROC procedure, HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (procedure == nullptr) return 0;
    const Window* window = find(handle);
    if (window != nullptr && window->windowClass != nullptr &&
        trace::watchesWindowClass(window->windowClass->name.c_str())) {
        trace::Line("msg").number(now()).text(trace::messageName(message));
    }
    return procedure(handle, message, wParam, lParam);
}

LRESULT send(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    const Window* window = find(handle);
    if (window == nullptr) return 0;
    return callProcedure(window->procedure, handle, message, wParam, lParam);
}

}  // namespace user

using namespace user;

void detail::waitForMessage(std::optional<std::uint32_t> deadline)
{
    if (state() != nullptr) waitForInput(deadline);
}

// Without a session there is nothing to wait for: the call answers as if the
// quit message had come, so no loop waits forever.
BOOL GetMessage(MSG* message, HWND window, UINT first, UINT last)
{
    MSG found{};
    if (state() == nullptr) {
        if (message != nullptr) *message = MSG{0, WM_QUIT, 0, 0, 0, POINT{0, 0}};
        return FALSE;
    }
    while (!retrieve(found, window, first, last, Removal::Remove)) waitForInput(std::nullopt);
    noteRetrieved(found, Removal::Remove);
    if (message != nullptr) *message = found;
    return found.message == WM_QUIT ? FALSE : TRUE;
}

BOOL PeekMessage(MSG* message, HWND window, UINT first, UINT last, UINT remove)
{
    if (state() == nullptr) return FALSE;
    const Removal removal = (remove & PM_REMOVE) != 0 ? Removal::Remove : Removal::Keep;
    MSG found{};
    bool got = retrieve(found, window, first, last, removal);
    if (!got) {
        // Look once at what the host already holds, without waiting.
        const std::optional<HostEvent> event = detail::host()->waitEvent(now());
        if (event) {
            handleHostEvent(*event);
            got = retrieve(found, window, first, last, removal);
        }
    }
    if (!got) return FALSE;
    noteRetrieved(found, removal);
    if (message != nullptr) *message = found;
    return TRUE;
}

BOOL TranslateMessage(const MSG* message)
{
    const UserState* user = state();
    if (user == nullptr || message == nullptr || (message->message != WM_KEYDOWN && message->message != WM_SYSKEYDOWN))
        return FALSE;
    const MSG& last = user->lastMessage;
    const bool fromKeyboard = user->lastFromInput && last.hwnd == message->hwnd && last.message == message->message &&
                              last.wParam == message->wParam;
    const std::uint8_t character = fromKeyboard ? user->lastCharacter : characterOfKey(message->wParam);
    if (character == 0) return FALSE;
    post(message->hwnd, message->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR, character, message->lParam);
    return TRUE;
}

LONG DispatchMessage(const MSG* message)
{
    if (state() == nullptr || message == nullptr) return 0;
    if (message->message == WM_TIMER && message->lParam != 0) {
        if (const TIMERPROC procedure = timerProcedure(message->lParam)) {
            procedure(message->hwnd, WM_TIMER, message->wParam, now());
            detail::flushDrawing();
            return 0;
        }
    }
    const LONG result = send(message->hwnd, message->message, message->wParam, message->lParam);
    detail::flushDrawing();
    return result;
}

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (state() == nullptr) return FALSE;
    if (window == broadcast) {
        for (HWND handle : std::vector<HWND>(state()->topLevel)) post(handle, message, wParam, lParam);
        return TRUE;
    }
    if (window != 0 && find(window) == nullptr) return FALSE;
    return post(window, message, wParam, lParam) ? TRUE : FALSE;
}

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (state() == nullptr) return 0;
    if (window == broadcast) {
        for (HWND handle : std::vector<HWND>(state()->topLevel)) send(handle, message, wParam, lParam);
        return 0;
    }
    return send(window, message, wParam, lParam);
}

void PostQuitMessage(std::int16_t exitCode)
{
    UserState* user = state();
    if (user == nullptr) return;
    user->quitPosted = true;
    user->quitCode = exitCode;
}

UINT RegisterWindowMessage(LPCSTR name)
{
    UserState* user = state();
    if (user == nullptr || name == nullptr || IS_INTRESOURCE(name) || name[0] == '\0') return 0;
    auto& registered = user->registeredMessages;
    for (const auto& [known, number] : registered) {
        if (sameNameIgnoringCase(known, name)) return number;
    }
    const unsigned next = 0xC000u + static_cast<unsigned>(registered.size());
    if (next > 0xFFFFu) return 0;
    registered.emplace_back(name, static_cast<UINT>(next));
    return static_cast<UINT>(next);
}

DWORD GetMessagePos()
{
    const UserState* user = state();
    return user != nullptr ? detail::packPoint(user->lastMessage.pt) : 0;
}

LONG GetMessageTime()
{
    const UserState* user = state();
    return user != nullptr ? static_cast<LONG>(user->lastMessage.time) : 0;
}

}  // namespace win16
