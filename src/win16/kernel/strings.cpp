// The string calls of KERNEL and USER in the Windows ANSI character set:
// lstrlen, lstrcpy, AnsiUpper and lstrcmpi. wsprintf has its own file.
#include <algorithm>
#include <cstring>

#include "win16/kernel/kernel.h"
#include "win16/windows.h"

namespace win16 {

namespace detail {

bool equalIgnoringCase(std::string_view first, std::string_view second)
{
    if (first.size() != second.size()) return false;
    for (std::size_t index = 0; index < first.size(); ++index) {
        if (ansiUpperCharacter(static_cast<unsigned char>(first[index])) !=
            ansiUpperCharacter(static_cast<unsigned char>(second[index])))
            return false;
    }
    return true;
}

std::int16_t copyToBuffer(std::string_view text, char* buffer, std::int16_t bufferSize)
{
    const std::size_t length = std::min(text.size(), static_cast<std::size_t>(bufferSize) - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    return static_cast<std::int16_t>(length);
}

}  // namespace detail

// A 16-bit segment held at most 65535 bytes, so longer texts are a fault of
// the caller; the count saturates instead of wrapping to a small length.
std::int16_t lstrlen(LPCSTR text)
{
    if (text == nullptr) return 0;
    std::size_t length = std::strlen(text);
    return static_cast<std::int16_t>(length > 0x7FFF ? 0x7FFF : length);
}

LPSTR lstrcpy(LPSTR destination, LPCSTR source)
{
    if (destination == nullptr) return nullptr;
    if (source == nullptr) {
        destination[0] = '\0';
        return destination;
    }
    std::memmove(destination, source, std::strlen(source) + 1);
    return destination;
}

// As on Windows, a "pointer" whose high part is zero carries one character in
// its low byte, and the result carries that character upper-cased.
LPSTR AnsiUpper(LPSTR text)
{
    if (IS_INTRESOURCE(text)) {
        auto character = static_cast<unsigned char>(reinterpret_cast<std::uintptr_t>(text));
        return reinterpret_cast<LPSTR>(static_cast<std::uintptr_t>(detail::ansiUpperCharacter(character)));
    }
    for (char* position = text; *position != '\0'; ++position)
        *position = static_cast<char>(detail::ansiUpperCharacter(static_cast<unsigned char>(*position)));
    return text;
}

std::int16_t lstrcmpi(LPCSTR first, LPCSTR second)
{
    const auto* left = reinterpret_cast<const unsigned char*>(first != nullptr ? first : "");
    const auto* right = reinterpret_cast<const unsigned char*>(second != nullptr ? second : "");
    for (;; ++left, ++right) {
        int difference = detail::ansiUpperCharacter(*left) - detail::ansiUpperCharacter(*right);
        if (difference != 0) return difference < 0 ? -1 : 1;
        if (*left == '\0') return 0;
    }
}

}  // namespace win16
