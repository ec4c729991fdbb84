// The caret of the task: the window that owns it, its size, place, hide count
// and blink phase. Only USER's and the controls' files include it.
#pragma once

namespace win16::user {

struct CaretState {};

}  // namespace win16::user
