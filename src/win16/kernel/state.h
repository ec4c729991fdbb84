// The kernel's part of a session: the global memory blocks and the procedure
// instances. The string table and the instance lock belong to the program and
// outlive sessions; they are kept in resources.cpp.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "win16/session.h"
#include "win16/windows.h"

namespace win16::kernel {

struct GlobalBlock {
    std::unique_ptr<unsigned char[]> bytes;
    std::size_t size = 0;
    unsigned lockCount = 0;
};

// A profile write that the cache holds until its file is flushed.
struct HeldProfileChange {
    std::string section;
    std::optional<std::string> key;    // none: the whole section goes
    std::optional<std::string> value;  // none: the key goes
};

struct KernelState {
    std::map<HGLOBAL, GlobalBlock> blocks;
    std::size_t totalBytes = 0;
    HGLOBAL lastHandle = 0;

    std::size_t procInstances = 0;
    ProcInstances procInstanceAvailability = ProcInstances::Available;

    ProfileFailureObserver unreadableProfile;

    // The profile files whose writes are held (HoldPrivateProfileWrites), by
    // their full path, each with its writes in order. What a session holds
    // when it ends was never flushed, and is not written.
    std::map<std::string, std::vector<HeldProfileChange>> heldProfileWrites;

    // The keys this session answers itself, over the profile (profile_overlay.cpp).
    std::vector<ProfileOverride> profileOverrides;
};

// The running session's kernel, or nullptr while none runs.
KernelState* state();

}  // namespace win16::kernel
