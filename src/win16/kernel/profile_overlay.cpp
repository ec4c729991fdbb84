// The keys of a profile that a session answers without the file: the front
// end's settings for one run. Only reads consult them; nothing here writes.
#include "win16/kernel/kernel.h"
#include "win16/kernel/state.h"

namespace win16::detail {

std::optional<std::string_view> profileOverride(const char* fileName, const char* section, const char* key)
{
    const kernel::KernelState* kernel = kernel::state();
    if (kernel == nullptr || fileName == nullptr || section == nullptr || key == nullptr) return std::nullopt;
    // The first that matches wins, as the first matching key of a file does.
    for (const ProfileOverride& entry : kernel->profileOverrides) {
        if (equalIgnoringCase(entry.fileName, fileName) && equalIgnoringCase(entry.section, section) &&
            equalIgnoringCase(entry.key, key))
            return std::string_view(entry.value);
    }
    return std::nullopt;
}

}  // namespace win16::detail
