// The edit field's text buffer: a byte string that wipes what it held before
// it lets the memory go, so a typed password does not linger in freed memory.
#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "win16/controls/edit.h"

namespace win16::controls {
namespace {

// Through a volatile pointer, so the compiler cannot drop the stores as dead.
void wipe(char* bytes, std::size_t count)
{
    volatile char* at = bytes;
    for (std::size_t index = 0; index < count; ++index) at[index] = 0;
}

}  // namespace

EditText::~EditText()
{
    if (bytes_ != nullptr) wipe(bytes_.get(), capacity_);
}

bool EditText::replace(int start, int end, std::string_view with)
{
    const std::size_t from = static_cast<std::size_t>(std::clamp(start, 0, size()));
    const std::size_t to = static_cast<std::size_t>(std::clamp(end, static_cast<int>(from), size()));
    const std::size_t newSize = size_ - (to - from) + with.size();
    if (newSize + 1 > capacity_) {
        // Grows by half again, so typing does not copy the text at every key;
        // the old buffer is wiped before it goes.
        const std::size_t capacity = std::max(newSize + 1, capacity_ + capacity_ / 2 + 16);
        std::unique_ptr<char[]> grown;
        try {
            grown = std::make_unique_for_overwrite<char[]>(capacity);
        } catch (const std::bad_alloc&) {
            return false;
        }
        if (!with.empty()) std::memcpy(grown.get() + from, with.data(), with.size());
        if (bytes_ != nullptr) {
            std::memcpy(grown.get(), bytes_.get(), from);
            std::memcpy(grown.get() + from + with.size(), bytes_.get() + to, size_ - to);
            wipe(bytes_.get(), capacity_);
        }
        bytes_ = std::move(grown);
        capacity_ = capacity;
    } else {
        std::memmove(bytes_.get() + from + with.size(), bytes_.get() + to, size_ - to);
        if (!with.empty()) std::memcpy(bytes_.get() + from, with.data(), with.size());
        // What the shorter text no longer covers is wiped as well.
        if (newSize < size_) wipe(bytes_.get() + newSize, size_ - newSize);
    }
    size_ = newSize;
    bytes_[size_] = '\0';
    return true;
}

}  // namespace win16::controls
