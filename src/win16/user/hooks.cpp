// Message-filter hooks: SetWindowsHook, UnhookWindowsHook and DefHookProc, the
// most recent hook first, and the call that every modal loop makes to them
// before it dispatches a message.
#include <algorithm>

#include "win16/user/state.h"
#include "win16/user/user.h"

namespace win16 {

using namespace user;

namespace detail {

LRESULT callMessageFilter(MSG& message, std::int16_t code)
{
    const UserState* user = state();
    if (user == nullptr || user->messageFilters.empty()) return 0;
    return user->messageFilters.front()(code, 0, &message);
}

}  // namespace detail

HOOKPROC SetWindowsHook(std::int16_t hookId, HOOKPROC procedure)
{
    UserState* user = state();
    if (user == nullptr || hookId != WH_MSGFILTER || procedure == nullptr) return nullptr;
    auto& filters = user->messageFilters;
    const HOOKPROC previous = filters.empty() ? nullptr : filters.front();
    filters.insert(filters.begin(), procedure);
    return previous;
}

BOOL UnhookWindowsHook(std::int16_t hookId, HOOKPROC procedure)
{
    UserState* user = state();
    if (user == nullptr || hookId != WH_MSGFILTER) return FALSE;
    auto& filters = user->messageFilters;
    const auto found = std::find(filters.begin(), filters.end(), procedure);
    if (found == filters.end()) return FALSE;
    filters.erase(found);
    return TRUE;
}

LRESULT DefHookProc(std::int16_t code, WPARAM wParam, MSG* message, HOOKPROC* nextHook)
{
    if (nextHook == nullptr || *nextHook == nullptr) return 0;
    return (*nextHook)(code, wParam, message);
}

}  // namespace win16
