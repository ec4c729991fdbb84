// Fuzzes the password encoding: the first bytes (up to the first zero, at most
// 20) are a password, the rest chooses which letters of a second copy change
// case. The encoded form must keep the length, hold only acceptable bytes or
// the upper-cased input byte at each place, and match the encoding of the
// case variant under lstrcmpi.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "password/encoding.h"
#include "win16/windows.h"

namespace {

// The other letter case of an ANSI letter; any other byte is left alone.
unsigned char otherCase(unsigned char byte)
{
    if (byte >= 'a' && byte <= 'z') return static_cast<unsigned char>(byte - 0x20);
    if (byte >= 'A' && byte <= 'Z') return static_cast<unsigned char>(byte + 0x20);
    if (byte >= 0xE0 && byte <= 0xFE && byte != 0xF7) return static_cast<unsigned char>(byte - 0x20);
    if (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7) return static_cast<unsigned char>(byte + 0x20);
    return byte;
}

void check(bool condition)
{
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::size_t length = 0;
    while (length < size && length < PASSWORD_LENGTH && data[length] != 0) ++length;
    const std::uint8_t* caseChoices = data + length;
    const std::size_t choiceCount = size - length;

    char plain[PASSWORD_BUFFER_SIZE] = {};
    char upper[PASSWORD_BUFFER_SIZE] = {};
    char variant[PASSWORD_BUFFER_SIZE] = {};
    std::memcpy(plain, data, length);
    std::memcpy(upper, data, length);
    win16::AnsiUpper(upper);
    for (std::size_t index = 0; index < length; ++index) {
        const bool flip = index / 8 < choiceCount && (caseChoices[index / 8] >> (index % 8) & 1) != 0;
        const auto byte = static_cast<unsigned char>(plain[index]);
        variant[index] = static_cast<char>(flip ? otherCase(byte) : byte);
    }

    char encoded[PASSWORD_BUFFER_SIZE];
    std::memcpy(encoded, plain, sizeof encoded);
    encodePassword(encoded);
    check(std::strlen(encoded) == length);
    check(encoded[PASSWORD_LENGTH] == '\0');
    for (std::size_t index = 0; index < length; ++index) {
        const auto byte = static_cast<win16::BYTE>(encoded[index]);
        check(isAcceptableCharacter(byte) || encoded[index] == upper[index]);
    }

    encodePassword(variant);
    check(win16::lstrcmpi(encoded, variant) == 0);
    check(passwordMatches(variant, encoded));
    return 0;
}
