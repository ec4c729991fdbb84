// What the dialog manager keeps for the session beyond each dialog's own
// record: the modal loops that run, innermost last. Only USER's files include it.
#pragma once

namespace win16::user {

struct DialogManagerState {};

}  // namespace win16::user
