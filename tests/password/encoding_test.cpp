// Tests of the password encoding: a table of known encodings that pins the
// stored format (worked out from the rules independently of this code), the
// acceptable characters over all 256 bytes, the mixing step, and the
// case-insensitive comparison of encoded forms.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "password/encoding.h"

namespace {

std::string encoded(const std::string& plain)
{
    char buffer[PASSWORD_BUFFER_SIZE] = {};
    EXPECT_LE(plain.size(), static_cast<std::size_t>(PASSWORD_LENGTH));
    std::memcpy(buffer, plain.data(), plain.size());
    encodePassword(buffer);
    EXPECT_EQ(buffer[PASSWORD_LENGTH], '\0') << "the buffer's last byte is the terminator";
    return buffer;
}

struct KnownEncoding {
    const char* plain;
    const char* stored;
};

// Each stored value follows from the upper-cased text, the two passes and the
// pass start byte 0x2A. "ab" shows a skipped step: in the backward pass '*'
// mixed with the start byte would be 0x00, so it stays '*'. The text of line
// feeds has no step with an acceptable result and passes through unchanged.
constexpr KnownEncoding knownEncodings[] = {
    {"", ""},
    {"a", "j"},
    {"A", "j"},
    {" ", "!"},
    {"ab", "A*"},
    {"==", "?<"},
    {"[]", "^/"},
    {"\n\n", "\n\n"},
    {"gyrelles", "m{O('Hgv"},
    {"a b=[]", "kt9{pS"},
    {"  x  ", "%!!XV"},
    {"\xE9t\xE9", "\xE3\xE3W"},
    {"\xFF\x80\x9F", "a\xB4\xE0"},
    {"abcdefghijklmnopqrst", "ABCDEFGOUJKLMNUPQl>m"},
    {"12345678901234567890", "123#567890123-567)9#"},
};

TEST(PasswordEncoding, GivesTheKnownStoredValues)
{
    for (const KnownEncoding& known : knownEncodings) {
        EXPECT_EQ(encoded(known.plain), known.stored) << "password \"" << known.plain << "\"";
    }
}

TEST(PasswordEncoding, IgnoresLetterCaseOfThePassword)
{
    const char* variants[][3] = {
        {"ab", "AB", "aB"},
        {"gyrelles", "GYRELLES", "GyReLlEs"},
        {"\xE9t\xE9", "\xC9T\xC9", "\xE9T\xC9"},  // e acute and E acute
        {"abcdefghijklmnopqrst", "ABCDEFGHIJKLMNOPQRST", "aBcDeFgHiJkLmNoPqRsT"},
    };
    for (const auto& group : variants) {
        EXPECT_EQ(encoded(group[0]), encoded(group[1]));
        EXPECT_EQ(encoded(group[0]), encoded(group[2]));
    }
}

// A one-character password has only the forward pass: mixed with the length
// and then with the start byte. 'A' ^ 1 is '@', '@' ^ 0x2A is 'j'; a second
// pass would have turned 'j' into '@' again.
TEST(PasswordEncoding, EncodesOneCharacterInOnePass)
{
    char text[PASSWORD_BUFFER_SIZE] = "A";
    encodeChars(text);
    EXPECT_STREQ(text, "j");
}

TEST(PasswordEncoding, EncodeCharsLeavesLetterCaseAlone)
{
    char lower[PASSWORD_BUFFER_SIZE] = "gyrelles";
    char upper[PASSWORD_BUFFER_SIZE] = "GYRELLES";
    encodeChars(lower);
    encodeChars(upper);
    EXPECT_STREQ(upper, "m{O('Hgv");
    EXPECT_STRNE(lower, upper);
}

// The acceptable bytes, listed as ranges from the rule itself.
bool inAcceptableRanges(unsigned byte)
{
    return (byte >= 0x21 && byte <= 0x3C) || (byte >= 0x3E && byte <= 0x5A) || byte == 0x5C ||
           (byte >= 0x5E && byte <= 0x7E) || byte == 0x91 || byte == 0x92 || byte >= 0xA0;
}

TEST(PasswordMixing, AcceptsExactly189Bytes)
{
    int acceptable = 0;
    for (unsigned byte = 0; byte < 256; ++byte) {
        EXPECT_EQ(isAcceptableCharacter(static_cast<win16::BYTE>(byte)) != 0, inAcceptableRanges(byte))
            << "byte " << byte;
        if (isAcceptableCharacter(static_cast<win16::BYTE>(byte))) ++acceptable;
    }
    EXPECT_EQ(acceptable, 189);
}

// Over every byte and operand: the result is the mix when that is acceptable,
// else the byte unchanged, and only the operand's low byte counts.
TEST(PasswordMixing, ReplacesOnlyWithAcceptableCharacters)
{
    for (unsigned byte = 0; byte < 256; ++byte) {
        for (unsigned operand = 0; operand < 256; ++operand) {
            const unsigned mixed = byte ^ operand;
            for (const int high : {0x0000, 0x0100, 0x7F00, -0x8000}) {
                win16::BYTE character = static_cast<win16::BYTE>(byte);
                const std::int16_t replaced = mixCharacter(&character, static_cast<std::int16_t>(high | operand));
                ASSERT_EQ(replaced != 0, inAcceptableRanges(mixed)) << byte << " ^ " << operand;
                ASSERT_EQ(character, replaced ? mixed : byte) << byte << " ^ " << operand;
            }
        }
    }
}

TEST(PasswordComparison, FindsEncodedFormsEqualWithoutRegardToCase)
{
    EXPECT_TRUE(passwordMatches("m{O('Hgv", "m{O('Hgv"));
    EXPECT_TRUE(passwordMatches("m{O('Hgv", "M{o('hGV"));
    EXPECT_TRUE(passwordMatches("", ""));
    EXPECT_TRUE(passwordMatches("\xE3\xE3W", "\xC3\xC3w"));
    EXPECT_FALSE(passwordMatches("m{O('Hgv", "m{O('Hg"));
    EXPECT_FALSE(passwordMatches("j", ""));
    EXPECT_FALSE(passwordMatches("", "j"));

    // The right password typed in any case matches what was stored.
    const std::string stored = encoded("Gyrelles");
    EXPECT_TRUE(passwordMatches(encoded("gYRELLES").c_str(), stored.c_str()));
    EXPECT_FALSE(passwordMatches(encoded("gyrelle").c_str(), stored.c_str()));
}

}  // namespace
