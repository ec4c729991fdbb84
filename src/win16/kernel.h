// What the kernel's own files share: the ANSI case rules, the reset of the
// kernel's tables at the end of a session, and the place of the Windows
// directory. Nothing outside the kernel's files includes this header.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace win16::detail {

// The AnsiUpper mapping of one byte: a-z and 0xE0-0xFE except 0xF7 move down
// by 0x20, every other byte stays.
constexpr unsigned char ansiUpperCharacter(unsigned char character)
{
    if (character >= 'a' && character <= 'z') return static_cast<unsigned char>(character - 0x20);
    if (character >= 0xE0 && character <= 0xFE && character != 0xF7) return static_cast<unsigned char>(character - 0x20);
    return character;
}

// lstrcmpi's notion of equality for byte strings that need not end in a zero.
bool equalIgnoringCase(std::string_view first, std::string_view second);

// Called by stopKernel so that the next session starts with no blocks.
void resetGlobalMemory();

// The folder that bare profile names resolve to: $GYRELLES_HOME when set and
// non-empty, else $XDG_CONFIG_HOME/gyrelles, else $HOME/.config/gyrelles.
// Nothing when none of those is known.
std::optional<std::string> windowsDirectory();

}  // namespace win16::detail
