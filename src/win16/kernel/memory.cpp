// Global memory blocks: GlobalAlloc, GlobalLock, GlobalUnlock and GlobalFree
// over a table of 16-bit handles, with a count of live blocks so that tests can
// prove every block freed. Blocks never move; "moveable" only names the flag.
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

#include "win16/kernel/kernel.h"
#include "win16/kernel/kernel.h"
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

struct Block {
    std::unique_ptr<unsigned char[]> bytes;
    std::size_t size = 0;
    unsigned lockCount = 0;
};

std::map<HGLOBAL, Block> blocks;
std::size_t totalBytes = 0;
HGLOBAL lastHandle = 0;

Block* findBlock(HGLOBAL handle)
{
    auto found = blocks.find(handle);
    return found == blocks.end() ? nullptr : &found->second;
}

// Handles are handed out round the 16-bit space, skipping 0 and those in use,
// so a freed handle is not reused at once and a stale one is likely caught.
HGLOBAL freeHandle()
{
    for (unsigned attempt = 0; attempt < 0xFFFF; ++attempt) {
        lastHandle = static_cast<HGLOBAL>(lastHandle == 0xFFFF ? 1 : lastHandle + 1);
        if (!blocks.contains(lastHandle)) return lastHandle;
    }
    return 0;
}

}  // namespace

namespace detail {

std::size_t liveGlobalBlocks() { return blocks.size(); }

void resetGlobalMemory()
{
    blocks.clear();
    totalBytes = 0;
    lastHandle = 0;
}

}  // namespace detail

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes)
{
    if (bytes == 0 || bytes > largestBlock || totalBytes + bytes > largestTotal) return 0;
    HGLOBAL handle = freeHandle();
    if (handle == 0) return 0;
    Block block;
    block.bytes = std::make_unique_for_overwrite<unsigned char[]>(bytes);
    block.size = bytes;
    std::memset(block.bytes.get(), (flags & GMEM_ZEROINIT) != 0 ? 0 : uninitialisedFill, bytes);
    totalBytes += bytes;
    blocks.emplace(handle, std::move(block));
    return handle;
}

void* GlobalLock(HGLOBAL handle)
{
    Block* block = findBlock(handle);
    if (block == nullptr) return nullptr;
    ++block->lockCount;
    return block->bytes.get();
}

// As on Windows 3.1: zero once the lock count is down to zero (or was already),
// non-zero while the block stays locked.
BOOL GlobalUnlock(HGLOBAL handle)
{
    Block* block = findBlock(handle);
    if (block == nullptr || block->lockCount == 0) return FALSE;
    --block->lockCount;
    return block->lockCount > 0 ? TRUE : FALSE;
}

// A locked block is not freed, as on Windows 3.1: the caller gets its handle
// back, and the block stays counted, so a missing GlobalUnlock shows as a leak.
HGLOBAL GlobalFree(HGLOBAL handle)
{
    auto found = blocks.find(handle);
    if (found == blocks.end() || found->second.lockCount > 0) return handle;
    totalBytes -= found->second.size;
    blocks.erase(found);
    return 0;
}

}  // namespace win16
