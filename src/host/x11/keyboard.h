// Turns X key symbols into the Windows virtual-key codes and ANSI characters
// that win16 expects. It knows nothing of X events or windows; the host looks
// the symbols up and hands them here.
#pragma once

#include <cstdint>

namespace host {

// The virtual key of the key whose unshifted symbol is keysym. Keys that
// Windows would have no code for report 0xFF, so they still count as a key.
std::uint16_t virtualKeyOf(unsigned long keysym);

// The Windows ANSI byte that a key types, from the symbol it produced with the
// modifiers applied and the Latin-1 text that XLookupString made of it; 0 when
// the key types nothing Windows ANSI can hold.
std::uint8_t ansiCharacterOf(unsigned long keysym, const char* latin1Text, int latin1Length);

}  // namespace host
