// The kernel's part of a session: the global memory blocks and the procedure
// instances. The string table and the instance lock belong to the program and
// outlive sessions; they are kept in resources.cpp.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <vector>

#include "win16/session.h"
#include "win16/windows.h"

namespace win16::kernel {

struct GlobalBlock {
    std::unique_ptr<unsigned char[]> bytes;
    std::size_t size = 0;
    unsigned lockCount = 0;
};

struct KernelState {
    std::map<HGLOBAL, GlobalBlock> blocks;
    std::size_t totalBytes = 0;
    HGLOBAL lastHandle = 0;

    std::size_t procInstances = 0;
    ProcInstances procInstanceAvailability = ProcInstances::Available;

    ProfileFailureObserver unreadableProfile;
    std::vector<ProfileOverride> profileOverrides;
};

// The running session's kernel, or nullptr while none runs.
KernelState* state();

}  // namespace win16::kernel
