// The one record of a running session: its host and the state of each part of
// our Windows layer. The Session owns it; each part reaches its own record only
// through its accessor (kernel::state(), gdi::state(), user::state(),
// trace::state()), which is nullptr while no session runs. A part's new state
// is a new member of its record, started by the record's own initialisers.
#pragma once

#include "win16/gdi/state.h"
#include "win16/host.h"
#include "win16/kernel/state.h"
#include "win16/trace.h"
#include "win16/user/state.h"

namespace win16::detail {

struct SessionState {
    explicit SessionState(Host& runningHost) : host(runningHost) {}

    Host& host;
    kernel::KernelState kernel;
    gdi::GdiState gdi;
    user::UserState user;
    trace::TraceState trace;
};

}  // namespace win16::detail
