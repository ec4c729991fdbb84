/* encoding.h -- the encoded form of the screen-saver password, shared with
   every saver that keeps its password under [ScreenSaver] Password, and the
   rule by which a typed password is found right. Reading and writing the
   profile is the dialogs' concern. */
#pragma once

#include <cstdint>

#include "win16/windows.h"

/* A password has at most 20 characters; every buffer that holds one, typed
   or stored, plain or encoded, has room for them and the closing zero. */
#define PASSWORD_LENGTH 20
#define PASSWORD_BUFFER_SIZE (PASSWORD_LENGTH + 1)

/* The byte that the first position of each encoding pass mixes with in place
   of a neighbour. Stored passwords depend on it: it never changes. */
#define PASS_START_BYTE 0x2A

/* Non-zero when the byte may stand in an encoded password as the result of a
   mixing step. */
std::int16_t isAcceptableCharacter(win16::BYTE character);

/* Replaces the character by itself XOR the low byte of the operand when that
   is acceptable; returns 1 when it replaced it, 0 when it left it alone. */
std::int16_t mixCharacter(win16::BYTE* character, std::int16_t operand);

/* Encodes the text in place, keeping its length: a forward pass and, for two
   characters or more, a backward pass. */
void encodeChars(win16::LPSTR text);

/* Upper-cases the text in place and encodes it. text is a zero-terminated
   password of at most 20 characters in a writable buffer. */
void encodePassword(win16::LPSTR text);

/* Writes zeros over a whole password buffer, in a way the compiler cannot
   leave out because the buffer is not read again. */
void clearPassword(win16::LPSTR buffer);

/* Non-zero when the encoded form of a typed password is the stored value,
   byte for byte. */
std::int16_t passwordMatches(win16::LPCSTR encodedTyped, win16::LPCSTR storedValue);
