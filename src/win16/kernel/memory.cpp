// Global memory blocks: GlobalAlloc, GlobalLock, GlobalUnlock and GlobalFree
// over a table of 16-bit handles, with a count of live blocks so that tests can
// prove every block freed. Blocks never move; "moveable" only names the flag.
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

#include "win16/kernel/kernel.h"
#include "win16/kernel/state.h"
#include "win16/windows.h"

namespace win16 {
namespace {

// The largest block a 386 enhanced-mode Windows 3.1 handed out was just under
// 16 MB; anything bigger asked of this layer is a corrupted size, not a need.
constexpr DWORD largestBlock = 16u * 1024u * 1024u;
// All blocks together stay within what such a machine had, so a leak in a loop
// ends in failed allocations instead of eating the host's memory.
constexpr std::size_t largestTotal = 64u * 1024u * 1024u;
// Without GMEM_ZEROINIT a block is filled with this byte, so a reader that
// forgets to initialise a block sees the same wrong values in every run.
constexpr unsigned char uninitialisedFill = 0xCC;

kernel::GlobalBlock* findBlock(kernel::KernelState& kernel, HGLOBAL handle)
{
    auto found = kernel.blocks.find(handle);
    return found == kernel.blocks.end() ? nullptr : &found->second;
}

// Handles are handed out round the 16-bit space, skipping 0 and those in use,
// so a freed handle is not reused at once and a stale one is likely caught.
HGLOBAL freeHandle(kernel::KernelState& kernel)
{
    for (unsigned attempt = 0; attempt < 0xFFFF; ++attempt) {
        kernel.lastHandle = static_cast<HGLOBAL>(kernel.lastHandle == 0xFFFF ? 1 : kernel.lastHandle + 1);
        if (!kernel.blocks.contains(kernel.lastHandle)) return kernel.lastHandle;
    }
    return 0;
}

}  // namespace

namespace detail {

std::size_t liveGlobalBlocks()
{
    const kernel::KernelState* kernel = kernel::state();
    return kernel != nullptr ? kernel->blocks.size() : 0;
}

}  // namespace detail

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes)
{
    kernel::KernelState* kernel = kernel::state();
    if (kernel == nullptr || bytes == 0 || bytes > largestBlock || kernel->totalBytes + bytes > largestTotal) return 0;
    HGLOBAL handle = freeHandle(*kernel);
    if (handle == 0) return 0;
    kernel::GlobalBlock block;
    block.bytes = std::make_unique_for_overwrite<unsigned char[]>(bytes);
    block.size = bytes;
    std::memset(block.bytes.get(), (flags & GMEM_ZEROINIT) != 0 ? 0 : uninitialisedFill, bytes);
    kernel->totalBytes += bytes;
    kernel->blocks.emplace(handle, std::move(block));
    return handle;
}

void* GlobalLock(HGLOBAL handle)
{
    kernel::KernelState* kernel = kernel::state();
    kernel::GlobalBlock* block = kernel != nullptr ? findBlock(*kernel, handle) : nullptr;
    if (block == nullptr) return nullptr;
    ++block->lockCount;
    return block->bytes.get();
}

// As on Windows 3.1: zero once the lock count is down to zero (or was already),
// non-zero while the block stays locked.
BOOL GlobalUnlock(HGLOBAL handle)
{
    kernel::KernelState* kernel = kernel::state();
    kernel::GlobalBlock* block = kernel != nullptr ? findBlock(*kernel, handle) : nullptr;
    if (block == nullptr || block->lockCount == 0) return FALSE;
    --block->lockCount;
    return block->lockCount > 0 ? TRUE : FALSE;
}

// A locked block is not freed, as on Windows 3.1: the caller gets its handle
// back, and the block stays counted, so a missing GlobalUnlock shows as a leak.
HGLOBAL GlobalFree(HGLOBAL handle)
{
    kernel::KernelState* kernel = kernel::state();
    if (kernel == nullptr) return handle;
    auto found = kernel->blocks.find(handle);
    if (found == kernel->blocks.end() || found->second.lockCount > 0) return handle;
    kernel->totalBytes -= found->second.size;
    kernel->blocks.erase(found);
    return 0;
}

}  // namespace win16
