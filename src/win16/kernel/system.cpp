// The kernel's life within a session: the host it reads the time from, the
// count of procedure instances, and the small queries of the system (tick
// count, module entry points). Profiles, memory, strings and resources live in
// their own files; GetSystemMetrics lives with USER's windows.
#include <stdexcept>

#include "win16/kernel/kernel.h"
#include "win16/kernel/kernel.h"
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

std::size_t liveProcInstances() { return procInstanceCount; }

void setProcInstances(ProcInstances availability) { procInstanceAvailability = availability; }

}  // namespace detail

namespace {

template <class Procedure>
Procedure makeInstance(Procedure procedure)
{
    if (procedure == nullptr || procInstanceAvailability == ProcInstances::Refused) return nullptr;
    ++procInstanceCount;
    return procedure;
}

template <class Procedure>
void freeInstance(Procedure procedure)
{
    if (procedure != nullptr && procInstanceCount > 0) --procInstanceCount;
}

}  // namespace

DLGPROC MakeProcInstance(DLGPROC procedure, HINSTANCE) { return makeInstance(procedure); }
HOOKPROC MakeProcInstance(HOOKPROC procedure, HINSTANCE) { return makeInstance(procedure); }
void FreeProcInstance(DLGPROC procedure) { freeInstance(procedure); }
void FreeProcInstance(HOOKPROC procedure) { freeInstance(procedure); }

DWORD GetTickCount() { return detail::currentHost().tickCount(); }

// This platform has no pen extension, so no module exports anything to look up.
FARPROC GetProcAddress(HMODULE, LPCSTR) { return nullptr; }

}  // namespace win16
