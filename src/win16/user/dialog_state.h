// What the dialog manager keeps for the session beyond each dialog's own
// record: the modal loops that run, innermost last. Only USER's files include it.
#pragma once

#include <cstdint>
#include <vector>

#include "win16/windows.h"

namespace win16::user {

// One running DialogBox or MessageBox loop and how EndDialog ended it. The
// loop's own entry outlives a dialog that its procedure destroys.
struct ModalLoop {
    HWND dialog = 0;
    bool ended = false;
    std::int16_t result = 0;
};

struct DialogManagerState {
    std::vector<ModalLoop> modalLoops;
};

}  // namespace win16::user
