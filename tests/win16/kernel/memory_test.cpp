// Global memory blocks and procedure instances, the counts that prove them
// freed, and the kernel's reset at the end of a session.
#include <gtest/gtest.h>

#include <cstring>

#include "support/fake_host.h"
#include "win16/kernel/resources.h"
#include "win16/session.h"
#include "win16/windows.h"

namespace win16 {
namespace {

class KernelMemory : public ::testing::Test {
protected:
    test_support::FakeHost host;
    Session session{host};
};

TEST_F(KernelMemory, ZeroFillsOnlyWhenAsked)
{
    HGLOBAL zeroed = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 1028);
    HGLOBAL plain = GlobalAlloc(GMEM_MOVEABLE, 1028);
    ASSERT_NE(zeroed, 0);
    ASSERT_NE(plain, 0);
    EXPECT_NE(zeroed, plain);
    auto* zeroBytes = static_cast<unsigned char*>(GlobalLock(zeroed));
    auto* plainBytes = static_cast<unsigned char*>(GlobalLock(plain));
    ASSERT_NE(zeroBytes, nullptr);
    ASSERT_NE(plainBytes, nullptr);
    for (int index = 0; index < 1028; ++index) ASSERT_EQ(zeroBytes[index], 0) << index;
    int zeros = 0;
    for (int index = 0; index < 1028; ++index) zeros += plainBytes[index] == 0;
    EXPECT_EQ(zeros, 0) << "a block not asked to be zeroed does not happen to be";
    std::memset(zeroBytes, 0x5A, 1028);
    // Both blocks are left locked and unfreed; a later test checks that the next session does not
    // count such leftovers.
    EXPECT_EQ(session.liveGlobalBlocks(), 2u);
}

TEST_F(KernelMemory, CountsLocksAndFreesOnlyUnlockedBlocks)
{
    HGLOBAL block = GlobalAlloc(GHND, 16);
    void* first = GlobalLock(block);
    void* second = GlobalLock(block);
    EXPECT_EQ(first, second) << "blocks do not move";
    // GlobalFree hands the handle back when it fails and 0 when it succeeds. Two locks are held
    // here, so two unlocks must come before it works.
    EXPECT_EQ(GlobalFree(block), block) << "a locked block is not freed";
    EXPECT_EQ(session.liveGlobalBlocks(), 1u);
    EXPECT_NE(GlobalUnlock(block), FALSE) << "still locked once";
    EXPECT_EQ(GlobalUnlock(block), FALSE) << "now unlocked";
    // The count must not fall below zero, or later locks and unlocks would no longer pair up.
    EXPECT_EQ(GlobalUnlock(block), FALSE) << "unlocking an unlocked block";
    EXPECT_EQ(GlobalFree(block), 0) << "freed";
    EXPECT_EQ(session.liveGlobalBlocks(), 0u);
    EXPECT_EQ(GlobalFree(block), block) << "a second free fails";
    EXPECT_EQ(GlobalLock(block), nullptr) << "a freed handle locks nothing";
}

TEST_F(KernelMemory, RefusesEmptyAndAbsurdSizes)
{
    EXPECT_EQ(GlobalAlloc(GHND, 0), 0);
    // The limit is 16 MiB inclusive: 16777216 bytes are given below and one more is refused.
    // 0xFFFFFFFF would wrap round to a small number if anything were added to it.
    EXPECT_EQ(GlobalAlloc(GHND, 16u * 1024u * 1024u + 1u), 0);
    EXPECT_EQ(GlobalAlloc(GHND, 0xFFFFFFFFu), 0);
    EXPECT_EQ(session.liveGlobalBlocks(), 0u);
    HGLOBAL largest = GlobalAlloc(GMEM_MOVEABLE, 16u * 1024u * 1024u);
    EXPECT_NE(largest, 0);
    EXPECT_EQ(GlobalFree(largest), 0);
}

// Serves only as an address; none of these tests calls it.
BOOL dialogProcedure(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

TEST(KernelSession, StartsEachSessionWithNoBlocksAndProcInstancesAvailable)
{
    test_support::FakeHost host;
    {
        Session session(host);
        GlobalLock(GlobalAlloc(GHND, 64));
        EXPECT_NE(MakeProcInstance(&dialogProcedure, programInstance()), nullptr);
        session.setProcInstances(ProcInstances::Refused);
        EXPECT_EQ(session.liveGlobalBlocks(), 1u);
    }
    Session session(host);
    EXPECT_EQ(session.liveGlobalBlocks(), 0u);
    EXPECT_EQ(session.liveProcInstances(), 0u);
    EXPECT_NE(MakeProcInstance(&dialogProcedure, programInstance()), nullptr) << "the refusal switch is back to available";
}

TEST(KernelSession, CountsProcInstancesAndRefusesThemWhenTold)
{
    test_support::FakeHost host;
    Session session(host);
    DLGPROC first = MakeProcInstance(&dialogProcedure, programInstance());
    DLGPROC second = MakeProcInstance(&dialogProcedure, programInstance());
    EXPECT_EQ(first, &dialogProcedure);
    EXPECT_EQ(session.liveProcInstances(), 2u);
    FreeProcInstance(first);
    EXPECT_EQ(session.liveProcInstances(), 1u);
    session.setProcInstances(ProcInstances::Refused);
    EXPECT_EQ(MakeProcInstance(&dialogProcedure, programInstance()), nullptr);
    EXPECT_EQ(session.liveProcInstances(), 1u);
    FreeProcInstance(second);
    FreeProcInstance(static_cast<DLGPROC>(nullptr));
    EXPECT_EQ(session.liveProcInstances(), 0u);
}

TEST(KernelSession, ReadsTheTickCountFromTheHostIncludingItsWrap)
{
    test_support::FakeHost host;
    Session session(host);
    host.setTick(0xFFFFFFF0u);
    EXPECT_EQ(GetTickCount(), 0xFFFFFFF0u);
    host.setTick(5);
    EXPECT_EQ(GetTickCount(), 5u);
}

TEST(KernelSession, AnswersTheSystemMetricsTheSaverAsks)
{
    test_support::FakeHost host(640, 480);
    Session session(host);
    const std::pair<std::int16_t, std::int16_t> cases[] = {
        {SM_CXSCREEN, 640}, {SM_CYSCREEN, 480}, {SM_PENWINDOWS, 0}, {SM_CXICON, 32},    {SM_CYICON, 32},
        {SM_CXCURSOR, 32},  {SM_CYCURSOR, 32},  {SM_CYCAPTION, 20}, {SM_CXDLGFRAME, 4}, {SM_CYDLGFRAME, 4},
        {999, 0},
    };
    for (auto [index, expected] : cases) EXPECT_EQ(GetSystemMetrics(index), expected) << index;
    EXPECT_EQ(GetProcAddress(static_cast<HMODULE>(GetSystemMetrics(SM_PENWINDOWS)), "RegisterPenApp"), nullptr);
}

}  // namespace
}  // namespace win16
