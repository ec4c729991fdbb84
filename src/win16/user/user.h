// What USER offers the rest of our Windows layer: its start within a session, the timer granularity, and the message-filter call that every modal
// loop makes. USER's own records are in state.h.
#pragma once

#include <cstdint>

#include "win16/host.h"
#include "win16/windows.h"

namespace win16::detail {

// Fills the session's fresh USER record: the desktop window and the cursor.
void startUser(Host& host);

void setTimerGranularity(unsigned milliseconds);

// For modal loops: hands a message to the message-filter hooks before the loop
// dispatches it; a non-zero answer means a hook took the message.
LRESULT callMessageFilter(MSG& message, std::int16_t code);

}  // namespace win16::detail
