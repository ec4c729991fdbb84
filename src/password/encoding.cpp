/* encoding.cpp -- the password encoding: the acceptable characters, the
   mixing step, the two passes, the comparison of encoded forms and the
   clearing of a password buffer. It never decodes: a typed password is
   encoded and compared with the stored value. */
#include "password/encoding.h"

using namespace win16;

/* Mixing never produces a control character, a space, DEL, the C1 range
   (bar the two single quotation marks) or '=', '[' and ']', so an encoded
   password stays a plain value line of the profile file. */
std::int16_t isAcceptableCharacter(BYTE character)
{
    if (character >= 0x21 && character <= 0x7E)
        return character != '=' && character != '[' && character != ']';
    if (character == 0x91 || character == 0x92)
        return 1;
    return character >= 0xA0;
}

std::int16_t mixCharacter(BYTE* character, std::int16_t operand)
{
    BYTE mixed;

    mixed = (BYTE)(*character ^ (BYTE)(operand & 0xFF));
    if (!isAcceptableCharacter(mixed))
        return 0;
    *character = mixed;
    return 1;
}

/* Each step works on the running value; a step whose result is not
   acceptable is skipped, and the next starts from the value as it was. At
   the first position of a pass the start byte stands where the others use
   the neighbour that already holds its result of this pass. */
void encodeChars(LPSTR text)
{
    BYTE* s;
    BYTE c;
    std::int16_t n;
    std::int16_t j;

    s = (BYTE*)text;
    n = lstrlen(text);
    if (n == 0)
        return;

    for (j = 0; j < n; j++) {
        c = s[j];
        if (j == 0) {
            mixCharacter(&c, n);
            mixCharacter(&c, PASS_START_BYTE);
        } else {
            BYTE b = s[j - 1];
            mixCharacter(&c, n);
            mixCharacter(&c, j);
            mixCharacter(&c, b);
        }
        s[j] = c;
    }

    if (n < 2)
        return;

    for (j = n - 1; j >= 0; j--) {
        c = s[j];
        if (j == n - 1) {
            mixCharacter(&c, n);
            mixCharacter(&c, PASS_START_BYTE);
        } else {
            BYTE b = s[j + 1];
            mixCharacter(&c, n);
            mixCharacter(&c, j);
            mixCharacter(&c, b);
        }
        s[j] = c;
    }
}

void encodePassword(LPSTR text)
{
    AnsiUpper(text);
    encodeChars(text);
}

/* Both sides are encoded forms; the plain text is never compared. They are
   compared byte for byte: the upper-casing before the encoding already makes
   the letter case of the typed password irrelevant, and a case-blind compare
   of the encoded forms would also let through the other passwords whose
   encodings differ only in the 0x20 bit of some bytes. */
std::int16_t passwordMatches(LPCSTR encodedTyped, LPCSTR storedValue)
{
    const BYTE* typed;
    const BYTE* stored;

    typed = (const BYTE*)encodedTyped;
    stored = (const BYTE*)storedValue;
    while (*typed != 0 && *typed == *stored) {
        typed++;
        stored++;
    }
    return *typed == *stored;
}

/* Through a volatile pointer: the buffers cleared here are locals about to go
   out of scope, whose last stores an optimiser would otherwise drop. */
void clearPassword(LPSTR buffer)
{
    volatile char* at;
    std::int16_t i;

    at = buffer;
    for (i = 0; i < PASSWORD_BUFFER_SIZE; i++)
        at[i] = 0;
}
