// The Windows 3.1 API as the saver calls it, and the one header the saver
// includes: the types and the calls of KERNEL, GDI and USER, of dialogs and controls,
// each subsystem in a header of its own under api/, implemented by our own
// layer. It is not a copy of any SDK header; it holds only what the saver
// needs, with the values the saver relies on where Windows fixed them and our
// own values elsewhere.
#pragma once

#include "win16/api/controls.h"
#include "win16/api/dialogs.h"
#include "win16/api/gdi.h"
#include "win16/api/kernel.h"
#include "win16/api/keys.h"
#include "win16/api/types.h"
#include "win16/api/user.h"
