// Timers with the coarse tick of Windows 3.1: intervals rounded up to whole
// ticks, at most one WM_TIMER of a timer due at a time, and no burst of them
// after the loop fell behind. The queue asks here for a due timer last of all.
#include "base/ticks.h"
#include "win16/trace.h"
#include "win16/user/state.h"
#include "win16/user/user.h"

namespace win16 {
namespace user {
namespace {

constexpr std::size_t timerLimit = 256;

std::uint32_t roundedInterval(UINT elapse)
{
    const std::uint32_t tick = state()->granularity;
    const std::uint32_t ticks = std::max<std::uint32_t>(1, (static_cast<std::uint32_t>(elapse) + tick - 1) / tick);
    return ticks * tick;
}

Timer* findTimer(HWND window, UINT id)
{
    for (Timer& timer : state()->timers) {
        if (timer.window == window && timer.id == id) return &timer;
    }
    return nullptr;
}

UINT unusedTaskTimerId()
{
    UserState& user = *state();
    for (int attempt = 0; attempt < 0xFFFF; ++attempt) {
        const UINT candidate = user.nextTaskTimerId;
        user.nextTaskTimerId = candidate == 0xFFFF ? 1 : static_cast<UINT>(candidate + 1);
        if (findTimer(0, candidate) == nullptr) return candidate;
    }
    return 0;
}

UINT setTimer(HWND window, UINT id, UINT elapse, TIMERPROC procedure)
{
    UserState& user = *state();
    if (window != 0 && find(window) == nullptr) return 0;
    Timer* timer = window != 0 ? findTimer(window, id) : nullptr;
    if (timer == nullptr) {
        if (user.timers.size() >= timerLimit) return 0;
        const UINT timerId = window != 0 ? id : unusedTaskTimerId();
        if (window == 0 && timerId == 0) return 0;
        // A window's timer 0 is a timer like any other, but the caller must get a
        // non-zero answer to know that it was set, and may kill it by that answer.
        const UINT answer = window != 0 && id == 0 ? 1 : timerId;
        user.timers.push_back(Timer{window, timerId, answer, 0, 0, nullptr, 0});
        timer = &user.timers.back();
    }
    timer->interval = roundedInterval(elapse);
    timer->due = now() + timer->interval;
    timer->procedure = procedure;
    timer->token = procedure != nullptr ? user.nextTimerToken++ : 0;
    if (user.nextTimerToken <= 0) user.nextTimerToken = 1;
    return timer->answer;
}

}  // namespace

void killTimersOf(HWND window)
{
    std::erase_if(state()->timers, [window](const Timer& timer) { return timer.window == window; });
}

std::optional<std::uint32_t> earliestTimerDue()
{
    std::optional<std::uint32_t> earliest;
    const std::uint32_t tick = now();
    for (const Timer& timer : state()->timers) {
        if (!earliest || base::ticksUntil(tick, timer.due) < base::ticksUntil(tick, *earliest)) {
            earliest = timer.due;
        }
    }
    return earliest;
}

bool takeDueTimer(HWND filter, UINT first, UINT last, Removal removal, MSG& message)
{
    if (!inRange(WM_TIMER, first, last)) return false;
    const std::uint32_t tick = now();
    Timer* chosen = nullptr;
    for (Timer& timer : state()->timers) {
        if ((filter != 0 && timer.window != filter) || !base::tickReached(tick, timer.due)) continue;
        if (chosen == nullptr || base::tickIsAfter(chosen->due, timer.due)) chosen = &timer;
    }
    if (chosen == nullptr) return false;
    message = MSG{chosen->window, WM_TIMER, chosen->id, chosen->token, tick,
                  POINT{static_cast<std::int16_t>(state()->cursorX), static_cast<std::int16_t>(state()->cursorY)}};
    if (removal == Removal::Remove) {
        std::uint32_t next = chosen->due + chosen->interval;
        if (base::tickReached(tick, next)) next = tick + chosen->interval;
        chosen->due = next;
    }
    return true;
}

TIMERPROC timerProcedure(LPARAM token)
{
    for (const Timer& timer : state()->timers) {
        if (timer.token == token) return timer.procedure;
    }
    return nullptr;
}

}  // namespace user

using namespace user;

namespace detail {

void setTimerGranularity(unsigned milliseconds)
{
    if (UserState* user = state()) user->granularity = std::max(1u, milliseconds);
}

}  // namespace detail

UINT SetTimer(HWND window, UINT id, UINT elapse, TIMERPROC procedure)
{
    const UINT result = state() != nullptr ? setTimer(window, id, elapse, procedure) : 0;
    trace::Line("SetTimer").number(id).number(elapse).number(result);
    return result;
}

BOOL KillTimer(HWND window, UINT id)
{
    trace::Line("KillTimer").number(id);
    UserState* user = state();
    if (user == nullptr) return FALSE;
    // The timer's own id first; failing that, the timer whose SetTimer answer
    // this is (a window's timer 0 answered 1).
    Timer* timer = findTimer(window, id);
    if (timer == nullptr) {
        for (Timer& candidate : user->timers) {
            if (candidate.window == window && candidate.answer == id) timer = &candidate;
        }
    }
    if (timer == nullptr) return FALSE;
    const std::size_t index = static_cast<std::size_t>(timer - user->timers.data());
    user->timers.erase(user->timers.begin() + static_cast<std::ptrdiff_t>(index));
    return TRUE;
}

}  // namespace win16
