// Far pointers: addresses lent to messages for the length of a call, as the
// 32-bit values that an LPARAM can carry, and the records that windows of the
// system's own classes keep.
#include "win16/user/state.h"

namespace win16 {
namespace {

// A far pointer's value is a selector in the high word, as on Windows 3.1,
// with the offset 0: selectors from here up name the slots of the table.
constexpr DWORD firstSelector = 0x1000;
constexpr std::size_t slotLimit = 0xEFFF;

}  // namespace

namespace detail {

FarPointer::FarPointer(const void* address)
{
    user::UserState* user = user::state();
    if (address == nullptr || user == nullptr) return;
    std::vector<const void*>& slots = user->farPointers;
    std::size_t slot = 0;
    while (slot < slots.size() && slots[slot] != nullptr) ++slot;
    if (slot >= slotLimit) return;
    if (slot == slots.size()) slots.push_back(nullptr);
    slots[slot] = address;
    value_ = static_cast<LPARAM>((firstSelector + slot) << 16);
}

FarPointer::~FarPointer()
{
    user::UserState* user = user::state();
    if (value_ == 0 || user == nullptr) return;
    const std::size_t slot = (static_cast<DWORD>(value_) >> 16) - firstSelector;
    if (slot < user->farPointers.size()) user->farPointers[slot] = nullptr;
    while (!user->farPointers.empty() && user->farPointers.back() == nullptr) user->farPointers.pop_back();
}

void* farAddress(LPARAM value)
{
    const user::UserState* user = user::state();
    const DWORD selector = static_cast<DWORD>(value) >> 16;
    if (user == nullptr || LOWORD(static_cast<DWORD>(value)) != 0 || selector < firstSelector) return nullptr;
    const std::size_t slot = selector - firstSelector;
    if (slot >= user->farPointers.size()) return nullptr;
    return const_cast<void*>(user->farPointers[slot]);
}

WindowExtension* windowExtensionBase(HWND handle)
{
    const user::Window* window = user::find(handle);
    return window != nullptr ? window->extension.get() : nullptr;
}

BOOL setWindowExtension(HWND handle, std::unique_ptr<WindowExtension> record)
{
    user::Window* window = user::find(handle);
    if (window == nullptr) return FALSE;
    window->extension = std::move(record);
    return TRUE;
}

}  // namespace detail
}  // namespace win16
