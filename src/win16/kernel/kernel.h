// What the kernel's files share and offer the rest of our Windows layer: what
// the session observes and switches of it, the ANSI case rules, the copy into
// a caller's buffer and the place of the Windows directory. The kernel's
// records are in state.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "win16/session.h"

namespace win16::detail {

std::size_t liveGlobalBlocks();
std::size_t liveProcInstances();
void setProcInstances(ProcInstances availability);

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

// Copies text into a caller's buffer of bufferSize bytes (at least one), cut
// to leave room for the closing zero; the result is the length copied, as
// the calls that fill such buffers return it.
std::int16_t copyToBuffer(std::string_view text, char* buffer, std::int16_t bufferSize);

// The value that the running session gives the key of section in the
// profile fileName in place of the file's (see ProfileOverride); nothing when
// it gives none or no session runs. Valid while the session runs.
std::optional<std::string_view> profileOverride(const char* fileName, const char* section, const char* key);

// Where the system keeps its files (folders.cpp). The folder that bare profile
// names resolve to: $GYRELLES_HOME when set and non-empty, else
// $XDG_CONFIG_HOME/gyrelles, else $HOME/.config/gyrelles; nothing when none of
// those is known.
std::optional<std::string> windowsDirectory();
// The folder of the instance locks: $XDG_RUNTIME_DIR when it is set and
// private to the user, else the folder gyrelles-<uid> in $TMPDIR or /tmp,
// made with mode 0700 when missing and used only when it is the user's own
// private folder and not a link; nothing when there is no such folder.
std::optional<std::string> instanceLockFolder();

}  // namespace win16::detail
