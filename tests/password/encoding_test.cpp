// Tests of the password encoding: a table of known encodings that pins the
// stored format (worked out from the rules independently of this code), the
// acceptable characters over all 256 bytes, the mixing step, and the
// byte-for-byte comparison of encoded forms, over every short password.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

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

TEST(PasswordComparison, FindsOnlyByteForByteEqualEncodedFormsEqual)
{
    struct Pair {
        const char* typed;
        const char* stored;
        bool equal;
    };
    const Pair pairs[] = {
        {"m{O('Hgv", "m{O('Hgv", true},   {"", "", true},
        {"\xE3\xE3W", "\xE3\xE3W", true}, {"m{O('Hgv", "M{o('hGV", false},
        {"\xE3\xE3W", "\xC3\xC3w", false}, {"m{O('Hgv", "m{O('Hg", false},
        {"m{O('Hg", "m{O('Hgv", false},   {"j", "", false},
        {"", "j", false},                 {"j", "J", false},
    };
    for (const Pair& pair : pairs) {
        EXPECT_EQ(passwordMatches(pair.typed, pair.stored) != 0, pair.equal) << pair.typed << " / " << pair.stored;
    }
}

// Each of these passwords encodes to the stored value of the other in all but
// the 0x20 bit of some bytes: a case-blind comparison of the encoded forms
// took them for the right password; only the stored password itself opens.
TEST(PasswordComparison, RefusesPasswordsWhoseEncodingDiffersOnlyInLetterCase)
{
    const char* nearMisses[][2] = {{"gyrelles", "6<relles"}, {"Zx7#q", "3(7#q"}, {"Zx7#q", "Zx7O-"}};
    for (const auto& pair : nearMisses) {
        const std::string stored = encoded(pair[0]);
        const std::string typed = encoded(pair[1]);
        ASSERT_NE(typed, stored);
        EXPECT_FALSE(passwordMatches(typed.c_str(), stored.c_str())) << pair[1] << " opens " << pair[0];
        EXPECT_TRUE(passwordMatches(encoded(pair[0]).c_str(), stored.c_str()));
    }
}

// The limit of the shared stored format, which no comparison can lift: a step
// whose result would not be acceptable is skipped, so some passwords one
// character apart encode to the very same bytes ('S' mixed with 8 would be
// '[', which is skipped; '[' mixed with 8 is 'S'), and each opens the other.
TEST(PasswordComparison, CannotTellApartPasswordsThatEncodeToTheSameBytes)
{
    const char* sameStoredValue[][2] = {
        {"gyrelles", "gyrelle["}, {"password", "pa[sword"}, {"secret12", "[ecret12"}, {"Zx7#q", "Z]7#q"}, {" ", "!"},
    };
    for (const auto& pair : sameStoredValue) EXPECT_EQ(encoded(pair[0]), encoded(pair[1])) << pair[1];
}

// Every way of writing the letters of the password in upper or lower case.
TEST(PasswordComparison, AcceptsEveryLetterCaseVariantOfTheRightPassword)
{
    for (const std::string password : {"gyrelles", "Zx7#q", "\xE9t\xE9 ok"}) {
        const std::string stored = encoded(password);
        std::vector<std::size_t> letters;
        for (std::size_t i = 0; i < password.size(); ++i) {
            const auto byte = static_cast<unsigned char>(password[i]);
            if (std::isalpha(byte) || byte >= 0xC0) letters.push_back(i);
        }
        for (unsigned mask = 0; mask < (1u << letters.size()); ++mask) {
            std::string variant = password;
            for (std::size_t bit = 0; bit < letters.size(); ++bit) {
                variant[letters[bit]] = static_cast<char>((mask >> bit) & 1 ? variant[letters[bit]] & ~0x20
                                                                            : variant[letters[bit]] | 0x20);
            }
            EXPECT_TRUE(passwordMatches(encoded(variant).c_str(), stored.c_str())) << variant;
        }
    }
}

// The bytes a keyboard can type into a password field: the printable ANSI
// characters and the two single quotation marks.
std::vector<char> typeableCharacters()
{
    std::vector<char> characters;
    for (unsigned byte = 0x20; byte <= 0xFF; ++byte) {
        if (byte == 0x7F || (byte >= 0x80 && byte < 0xA0 && byte != 0x91 && byte != 0x92)) continue;
        characters.push_back(static_cast<char>(byte));
    }
    return characters;
}

// The ANSI upper-casing: the text that stands for all its letter-case variants.
std::string upperCased(std::string text)
{
    for (char& c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 0xE0 && byte <= 0xFE && byte != 0xF7)) c = static_cast<char>(byte - 0x20);
    }
    return text;
}

// Over every password of one and two typeable characters, stored and typed,
// a typed password opens a stored one exactly when the two encode to the same
// bytes: its letter-case variants, and the few others that the shared
// encoding itself maps to the same value (a step whose result would not be
// acceptable is skipped, so " " and "!" both encode as "!"). Those are part
// of the stored format; a case-blind comparison would add about six times as
// many. The encoding upper-cases first, so every variant encodes as its
// upper-case form, which is checked for each typed password; the comparison
// then runs over every pair of upper-case forms.
TEST(PasswordComparison, OverAllShortPasswordsOnlyTheSameEncodingOpens)
{
    const std::vector<char> characters = typeableCharacters();
    ASSERT_EQ(characters.size(), 193u);
    std::vector<std::string> typed;
    for (char first : characters) {
        typed.push_back(std::string(1, first));
        for (char second : characters) typed.push_back(std::string{first, second});
    }
    std::vector<std::string> forms;
    std::vector<std::string> encodedForms;
    for (const std::string& password : typed) {
        const std::string form = upperCased(password);
        ASSERT_EQ(encoded(password), encoded(form)) << password;
        if (form != password) continue;
        forms.push_back(password);
        encodedForms.push_back(encoded(password));
    }
    ASSERT_EQ(forms.size(), 137u + 137u * 137u);
    std::size_t wrongAnswers = 0;
    std::size_t sameEncoding = 0;
    std::string example;
    for (std::size_t stored = 0; stored < forms.size(); ++stored) {
        for (std::size_t other = 0; other < forms.size(); ++other) {
            const bool same = encodedForms[other] == encodedForms[stored];
            const bool opens = passwordMatches(encodedForms[other].c_str(), encodedForms[stored].c_str()) != 0;
            if (same && other != stored) ++sameEncoding;
            if (opens != same && wrongAnswers++ == 0) example = forms[other] + " / " + forms[stored];
        }
    }
    EXPECT_EQ(wrongAnswers, 0u) << "first: typed / stored " << example;
    EXPECT_EQ(sameEncoding, 2264u) << "ordered pairs of different forms that the encoding does not tell apart";
}

}  // namespace
