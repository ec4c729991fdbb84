// The kernel's life within a session: the host it reads the time from, the
// count of procedure instances, and the small queries of the system (tick
// count, system metrics, module entry points). Profiles, memory, strings and
// resources live in their own files.
#include <stdexcept>

#include "win16/internal.h"
#include "win16/kernel.h"
#include "win16/windows.h"

namespace win16 {
namespace {

Host* kernelHost = nullptr;
std::size_t procInstanceCount = 0;
ProcInstances procInstanceAvailability = ProcInstances::Available;

}  // namespace

namespace detail {

void startKernel(Host& host)
{
    kernelHost = &host;
    procInstanceCount = 0;
    procInstanceAvailability = ProcInstances::Available;
    resetGlobalMemory();
}

void stopKernel()
{
    resetGlobalMemory();
    procInstanceCount = 0;
    procInstanceAvailability = ProcInstances::Available;
    kernelHost = nullptr;
}

Host& currentHost()
{
    if (kernelHost == nullptr) throw std::logic_error("win16 kernel used outside a session");
    return *kernelHost;
}

bool makeProcInstance()
{
    if (procInstanceAvailability == ProcInstances::Refused) return false;
    ++procInstanceCount;
    return true;
}

void freeProcInstance()
{
    if (procInstanceCount > 0) --procInstanceCount;
}

std::size_t liveProcInstances() { return procInstanceCount; }

void setProcInstances(ProcInstances availability) { procInstanceAvailability = availability; }

}  // namespace detail

DWORD GetTickCount() { return detail::currentHost().tickCount(); }

// This platform has no pen extension, so no module exports anything to look up.
FARPROC GetProcAddress(HMODULE, LPCSTR) { return nullptr; }

std::int16_t GetSystemMetrics(std::int16_t index)
{
    switch (index) {
    case SM_CXSCREEN: return static_cast<std::int16_t>(detail::screenWidth());
    case SM_CYSCREEN: return static_cast<std::int16_t>(detail::screenHeight());
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CYCAPTION: return 20;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 4;
    case SM_PENWINDOWS: return 0;
    default: return 0;
    }
}

}  // namespace win16
