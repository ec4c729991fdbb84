// The ANSI string calls and wsprintf: upper-casing and comparison by the
// Windows character set's rules, and formatting by 16-bit rules.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "win16/windows.h"

namespace win16 {
namespace {

// Feeds fixed inputs to the string calls and compares both the text left in the caller's buffer
// and the value returned. No session is built here, so these calls have to work without one. The
// output buffers for formatting are larger than the 1024-byte limit, which lets a write past the
// cut be seen instead of landing in foreign memory.
TEST(AnsiUpper, MovesOnlyLowerCaseLettersOfTheAnsiSetDown)
{
    // The backquote and the brace sit just outside a to z and must stay. 0xE0 loses 0x20 to become
    // 0xC0, but 0xF7 lies within that accented range and still has no capital, and 0xFF must not
    // turn into 0xDF.
    const std::pair<unsigned char, unsigned char> cases[] = {
        {'a', 'A'}, {'z', 'Z'}, {'A', 'A'}, {'`', '`'}, {'{', '{'},  {'0', '0'},   {0xE0, 0xC0}, {0xE9, 0xC9},
        {0xFE, 0xDE}, {0xF7, 0xF7}, {0xFF, 0xFF}, {0xDF, 0xDF}, {0x9A, 0x9A}, {0xB5, 0xB5}, {0x91, 0x91}, {0x80, 0x80},
    };
    for (auto [lower, upper] : cases) {
        SCOPED_TRACE(static_cast<int>(lower));
        char text[] = {static_cast<char>(lower), static_cast<char>(lower), '\0'};
        EXPECT_EQ(AnsiUpper(text), text);
        // Plain char may be signed, so 0xC0 would compare as a negative number without the cast.
        EXPECT_EQ(static_cast<unsigned char>(text[0]), upper);
        EXPECT_EQ(static_cast<unsigned char>(text[1]), upper);
        EXPECT_EQ(text[2], '\0');
    }
}

TEST(AnsiUpper, UpperCasesASingleCharacterPassedInTheLowWord)
{
    // The pointer's value is the character code itself, 0x71, so it must be converted to 0x51 and
    // not followed as an address.
    LPSTR result = AnsiUpper(reinterpret_cast<LPSTR>(static_cast<std::uintptr_t>('q')));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(result), static_cast<std::uintptr_t>('Q'));
}

TEST(Lstrcmpi, ComparesTheUpperCaseFormsAsUnsignedBytes)
{
    // "_" against "a" fixes the direction of folding: 0x5F is above 'A' (0x41) but below 'a'
    // (0x61). The bytes from 0x80 up would sort below the letters if compared as signed.
    const struct {
        const char* first;
        const char* second;
        int sign;
    } cases[] = {
        {"abc", "ABC", 0},     {"", "", 0},           {"a", "b", -1},        {"B", "a", 1},
        {"ab", "abc", -1},     {"abc", "ab", 1},      {"\xE9t\xE9", "\xC9T\xC9", 0},
        {"\xFF", "a", 1},      {"\x80", "z", 1},      {"_", "a", 1},         {"\xF7", "\xD7", 1},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(std::string(test.first) + " vs " + test.second);
        int result = lstrcmpi(test.first, test.second);
        EXPECT_EQ((result > 0) - (result < 0), test.sign);
    }
}

TEST(Lstrlen, MeasuresAndLstrcpyCopiesWithTheZero)
{
    EXPECT_EQ(lstrlen("Gyrelles"), 8);
    EXPECT_EQ(lstrlen(""), 0);
    EXPECT_EQ(lstrlen(nullptr), 0);
    char buffer[12] = "xxxxxxxxxxx";
    EXPECT_EQ(lstrcpy(buffer, "abc"), buffer);
    // The explicit length of 5 takes in the zero and the first byte after it, so a missing zero or
    // one byte too many is caught.
    EXPECT_EQ(std::string(buffer, 5), std::string("abc\0x", 5));
}

// A copy of what one call produced: expected holds the text actually written, and length the
// returned count. Copying lets the next call reuse the buffer.
struct FormatCase {
    std::string expected;
    std::int16_t length;
};

TEST(Wsprintf, FormatsSixteenBitValuesUnlessLongIsAsked)
{
    char buffer[1100];
    auto format = [&](std::int16_t length) { return FormatCase{buffer, length}; };
    auto check = [](const FormatCase& actual, const char* expected) {
        EXPECT_EQ(actual.expected, expected);
        EXPECT_EQ(actual.length, static_cast<std::int16_t>(std::string(expected).size()));
    };
    std::int16_t minusOne = -1;
    check(format(wsprintf(buffer, "%u", minusOne)), "65535");
    check(format(wsprintf(buffer, "%u", 0)), "0");
    check(format(wsprintf(buffer, "%u", 32767)), "32767");
    // Only the low 16 bits count: 70000 - 65536 = 4464, and below, 40000 - 65536 = -25536.
    check(format(wsprintf(buffer, "%u", 70000)), "4464");
    check(format(wsprintf(buffer, "%d", minusOne)), "-1");
    check(format(wsprintf(buffer, "%i", 40000)), "-25536");
    check(format(wsprintf(buffer, "%d", -32768)), "-32768");
    check(format(wsprintf(buffer, "%x %X", 0xBEEF, 0xbeef)), "beef BEEF");
    check(format(wsprintf(buffer, "%x", minusOne)), "ffff");
    check(format(wsprintf(buffer, "%lu", DWORD{4000000000u})), "4000000000");
    check(format(wsprintf(buffer, "%ld", LONG{-2000000000})), "-2000000000");
    check(format(wsprintf(buffer, "%li", LONG{70000})), "70000");
    check(format(wsprintf(buffer, "%lx %lX", DWORD{0xDEADBEEF}, DWORD{0xDEADBEEF})), "deadbeef DEADBEEF");
    check(format(wsprintf(buffer, "%s=%c%%", "key", 'V')), "key=V%");
    check(format(wsprintf(buffer, "%s", static_cast<const char*>(nullptr))), "(null)");
    check(format(wsprintf(buffer, "[%5d|%-5d|%05d|%05d]", 42, 42, 42, -42)), "[   42|42   |00042|-0042]");
    check(format(wsprintf(buffer, "[%4s|%-4s|%.2s]", "ab", "ab", "abcdef")), "[  ab|ab  |ab]");
    check(format(wsprintf(buffer, "%#x %08lX", 0x1f, DWORD{0xAB})), "0x1f 000000AB");
    // An unknown conversion loses its percent sign and keeps its letter, while a percent sign at
    // the very end is printed as it is.
    check(format(wsprintf(buffer, "%q and a lone %")), "q and a lone %");
}

TEST(Wsprintf, CutsItsOutputAtTenTwentyFourBytesWithTheZero)
{
    std::string longText(2000, 'y');
    char buffer[1100];
    std::fill(std::begin(buffer), std::end(buffer), 'z');
    EXPECT_EQ(wsprintf(buffer, "ab%s", longText.c_str()), 1023);
    EXPECT_EQ(buffer[0], 'a');
    EXPECT_EQ(buffer[1022], 'y');
    EXPECT_EQ(buffer[1023], '\0');
    EXPECT_EQ(buffer[1024], 'z') << "nothing past the 1024 bytes";
    // The field is 1999 blanks and then the 5, so all 1023 bytes kept are blanks.
    EXPECT_EQ(wsprintf(buffer, "%2000d", 5), 1023) << "a wide field is cut the same way";
    EXPECT_EQ(buffer[1022], ' ') << "the digit falls past the cut";
    EXPECT_EQ(buffer[1023], '\0');
}

}  // namespace
}  // namespace win16
