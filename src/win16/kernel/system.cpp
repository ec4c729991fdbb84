// The kernel's small services: procedure instances, counted so that tests see
// every one freed, the tick count of the session's host, module entry points
// and MulDiv. Profiles, memory, strings and resources live in their own files;
// GetSystemMetrics lives with USER.
#include <cstdlib>

#include "win16/kernel/kernel.h"
#include "win16/kernel/state.h"
#include "win16/session.h"
#include "win16/windows.h"

namespace win16 {
namespace {

template <class Procedure>
Procedure makeInstance(Procedure procedure)
{
    kernel::KernelState* kernel = kernel::state();
    if (kernel == nullptr || procedure == nullptr || kernel->procInstanceAvailability == ProcInstances::Refused)
        return nullptr;
    ++kernel->procInstances;
    return procedure;
}

template <class Procedure>
void freeInstance(Procedure procedure)
{
    kernel::KernelState* kernel = kernel::state();
    if (kernel != nullptr && procedure != nullptr && kernel->procInstances > 0) --kernel->procInstances;
}

}  // namespace

namespace detail {

std::size_t liveProcInstances()
{
    const kernel::KernelState* kernel = kernel::state();
    return kernel != nullptr ? kernel->procInstances : 0;
}

void setProcInstances(ProcInstances availability)
{
    if (kernel::KernelState* kernel = kernel::state()) kernel->procInstanceAvailability = availability;
}

}  // namespace detail

DLGPROC MakeProcInstance(DLGPROC procedure, HINSTANCE) { return makeInstance(procedure); }
HOOKPROC MakeProcInstance(HOOKPROC procedure, HINSTANCE) { return makeInstance(procedure); }
TIMERPROC MakeProcInstance(TIMERPROC procedure, HINSTANCE) { return makeInstance(procedure); }
void FreeProcInstance(DLGPROC procedure) { freeInstance(procedure); }
void FreeProcInstance(HOOKPROC procedure) { freeInstance(procedure); }
void FreeProcInstance(TIMERPROC procedure) { freeInstance(procedure); }

DWORD GetTickCount()
{
    const Host* host = detail::host();
    return host != nullptr ? host->tickCount() : 0;
}

std::int16_t MulDiv(std::int16_t number, std::int16_t numerator, std::int16_t denominator)
{
    if (denominator == 0) return -1;
    const std::int32_t product = std::int32_t{number} * numerator;
    const std::int32_t magnitude = (2 * std::abs(product) + std::abs(denominator)) / (2 * std::abs(denominator));
    const std::int32_t result = (product < 0) != (denominator < 0) ? -magnitude : magnitude;
    return result < -32768 || result > 32767 ? std::int16_t{-1} : static_cast<std::int16_t>(result);
}

// This platform has no pen extension, so no module exports anything to look up.
FARPROC GetProcAddress(HMODULE, LPCSTR) { return nullptr; }

}  // namespace win16
