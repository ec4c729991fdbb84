// The profile calls on real files in a temporary Windows directory: what they
// read from well-formed and damaged files, what a write changes and keeps, and
// that a failed write leaves the old file whole.
#include <signal.h>
#include <sys/stat.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "support/temporary_folder.h"
#include "win16/windows.h"

namespace win16 {
namespace {

using test_support::readBytes;
using test_support::writeBytes;

class ProfileTest : public test_support::ProfileFolderTest {
protected:
    void givenProfile(const std::string& bytes) const { writeBytes(profile(), bytes); }
    std::string readString(const char* section, const char* key, const char* defaultValue = "<default>") const
    {
        char buffer[256];
        GetPrivateProfileString(section, key, defaultValue, buffer, sizeof buffer, "control.ini");
        return buffer;
    }
    // What the folder holds besides the writers' lock file, which stays.
    std::size_t filesInFolder() const
    {
        std::size_t count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            if (entry.path().filename() != ".control.ini.lock") ++count;
        return count;
    }
};

// The file is a std::string so that it can hold zero bytes; the names and the expected value are
// plain C strings, as the calls take and give them.
struct ReadCase {
    const char* name;
    std::string file;
    const char* section;
    const char* key;
    const char* expected;
};

// The accented cases are single bytes 0x20 apart, such as C9 and E9, so ignoring case has to reach
// beyond ASCII. The duplicate cases fix the search: it stops at the first section of the name, so
// a key found only in a second [s] counts as missing.
TEST_F(ProfileTest, ReadsValuesByTheWindowsRules)
{
    // Cases with zero bytes give their length, since a string built from the bare literal would
    // end at the first zero. The 12 bytes of the first are four for [s] and its newline, four for
    // k=ab, and four for the zero, cd and the newline.
    const ReadCase cases[] = {
        {"plain", "[Saver]\nkey=value\n", "Saver", "key", "value"},
        {"names ignore case", "[Screen Saver.Gyrelle]\nPenWidth=7\n", "SCREEN SAVER.gyrelle", "penwidth", "7"},
        {"accented names ignore case", "[\xC9t\xE9]\n\xE0=1\n", "\xE9T\xC9", "\xC0", "1"},
        {"first key wins", "[s]\nk=first\nk=second\n", "s", "k", "first"},
        {"first section wins", "[s]\na=1\n[S]\na=2\n", "s", "a", "1"},
        {"later duplicate section is not searched", "[s]\na=1\n[s]\nb=2\n", "s", "b", "<default>"},
        {"comments are skipped", "[s]\n;k=commented\nk=real\n", "s", "k", "real"},
        {"indented comments are skipped", "[s]\n  ;k=commented\n", "s", "k", "<default>"},
        {"blanks around names and values go", "  [ s ]  \n\t k \t=  two words \t\n", "s", "k", "two words"},
        {"one pair of quotes goes", "[s]\nk=\"\"quoted\"\"\n", "s", "k", "\"quoted\""},
        {"single quotes go too", "[s]\nk=' x '\n", "s", "k", " x "},
        {"unmatched quote stays", "[s]\nk=\"open\n", "s", "k", "\"open"},
        {"CR LF lines", "[s]\r\nk=v\r\nj=w\r\n", "s", "j", "w"},
        {"no final newline", "[s]\nk=last", "s", "k", "last"},
        {"keys before any section belong to none", "k=loose\n[s]\n", "s", "k", "<default>"},
        {"key names end at the first equals sign", "[s]\nk=a=b\n", "s", "k", "a=b"},
        {"empty value", "[s]\nk=\n", "s", "k", ""},
        {"line without equals sign is not a key", "[s]\nk\n", "s", "k", "<default>"},
        {"section without closing bracket is not a section", "[s\nk=1\n", "s", "k", "<default>"},
        {"zero bytes end the value", std::string("[s]\nk=ab\0cd\n", 12), "s", "k", "ab"},
        {"zero bytes elsewhere are odd lines", std::string("[s]\n\0\0junk\nk=v\n", 15), "s", "k", "v"},
        {"a byte-order mark before the first section", "\xEF\xBB\xBF[s]\nk=v\n", "s", "k", "v"},
        {"a byte-order mark before a CR LF first line", "\xEF\xBB\xBF\r\n[s]\r\nk=v\r\n", "s", "k", "v"},
        {"a byte-order mark only counts at the very start", "\n\xEF\xBB\xBF[s]\nk=v\n", "s", "k", "<default>"},
    };
    for (const ReadCase& test : cases) {
        SCOPED_TRACE(test.name);
        givenProfile(test.file);
        EXPECT_EQ(readString(test.section, test.key), test.expected);
    }
}

// A key that is present but has no leading digits gives 0, not the default 42. A minus sign is no
// digit, so -1 gives 0, while blanks before the digits are passed over, even inside quotes.
TEST_F(ProfileTest, ReadsTheLeadingDigitsOfAnIntegerKeptToSixteenBits)
{
    // Values too large keep their low sixteen bits: 99999999 is 1525 times 65536 plus 57599. The
    // thirty-digit value does not fit 64 bits either, yet 2770 is still its exact remainder, so
    // the digits must be gathered with wrapping and not clamped at a limit.
    const std::pair<const char*, UINT> cases[] = {
        {"", 0},           {"abc", 0},         {"-1", 0},       {" 7", 7},   {"\" 7\"", 7},
        {"65535", 65535},  {"65536", 0},       {"99999999", 57599}, {"12abc", 12}, {"007", 7},
        {"123456789012345678901234567890", 2770},
    };
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(value);
        givenProfile(std::string("[s]\nk=") + value + "\n");
        EXPECT_EQ(GetPrivateProfileInt("s", "k", 42, "control.ini"), expected);
    }
}

TEST_F(ProfileTest, GivesTheDefaultWhenFileSectionOrKeyIsMissing)
{
    // The folder starts empty, so these first two reads meet no file at all; the later steps then
    // add the file and the section one at a time.
    EXPECT_EQ(GetPrivateProfileInt("s", "k", 4, "control.ini"), 4u) << "no file";
    EXPECT_EQ(readString("s", "k"), "<default>");
    givenProfile("[other]\nk=1\n");
    EXPECT_EQ(GetPrivateProfileInt("s", "k", 25, "control.ini"), 25u) << "no section";
    givenProfile("[s]\nother=1\n");
    EXPECT_EQ(GetPrivateProfileInt("s", "k", 100, "control.ini"), 100u) << "no key";
    // The default passes through the same sixteen bits as a value read from the file, so -1 comes
    // back as 65535.
    EXPECT_EQ(GetPrivateProfileInt("s", "k", -1, "control.ini"), 65535u) << "the default is a 16-bit value";
    EXPECT_EQ(readString("s", "k", nullptr), "") << "no default reads as empty";
}

TEST_F(ProfileTest, GivesTheDefaultForFilesThatCannotBeRead)
{
    // The later calls in this test do not depend on the folder: a null or empty name must give the
    // default before any file matters.
    std::filesystem::create_directory(profile());
    EXPECT_EQ(GetPrivateProfileInt("s", "k", 9, "control.ini"), 9u) << "a folder in the file's place";
    EXPECT_EQ(readString("s", "k"), "<default>");
    EXPECT_EQ(GetPrivateProfileInt("s", "k", 9, ""), 9u) << "an empty file name";
    EXPECT_EQ(GetPrivateProfileInt("s", "k", 9, nullptr), 9u) << "no file name";
    EXPECT_EQ(GetPrivateProfileInt(nullptr, "k", 9, "control.ini"), 9u) << "no section name";
    EXPECT_EQ(GetPrivateProfileInt("s", nullptr, 9, "control.ini"), 9u) << "no key name";
}

TEST_F(ProfileTest, CopiesAtMostTheBufferSizeLessOneAndCountsTheCopiedBytes)
{
    givenProfile("[s]\nk=abcdef\n");
    // Filled with x so that a byte written too far is noticed. With a size of 4, indexes 0 to 2
    // take abc and index 3 the closing zero, which leaves index 4 as it was.
    char buffer[8] = "xxxxxxx";
    EXPECT_EQ(GetPrivateProfileString("s", "k", "", buffer, 4, "control.ini"), 3);
    EXPECT_STREQ(buffer, "abc");
    EXPECT_EQ(buffer[4], 'x') << "nothing written past the buffer";
    EXPECT_EQ(GetPrivateProfileString("s", "k", "", buffer, 1, "control.ini"), 0);
    EXPECT_STREQ(buffer, "");
    // The default is cut by the same rule as a value: a size of 5 leaves room for defa and the
    // zero.
    EXPECT_EQ(GetPrivateProfileString("s", "missing", "defaultText", buffer, 5, "control.ini"), 4);
    EXPECT_STREQ(buffer, "defa");
    // The last call left a d here, so the mark is set again before the call that must write
    // nothing.
    buffer[0] = 'x';
    EXPECT_EQ(GetPrivateProfileString("s", "k", "", buffer, 0, "control.ini"), 0);
    EXPECT_EQ(buffer[0], 'x') << "a buffer of no bytes is left alone";
}

// A null key asks for the key names of the section, and a null section for the section names. Each
// name ends in a zero and one more zero closes the list; the returned length counts the former but
// not the latter.
TEST_F(ProfileTest, ListsTheKeysOfASectionWhenNoKeyIsGiven)
{
    givenProfile("[a]\nx=1\n[s]\nfirst=1\n;c=3\nsecond=2\n[s]\nthird=3\n");
    char buffer[32];
    std::int16_t length = GetPrivateProfileString("s", nullptr, "", buffer, sizeof buffer, "control.ini");
    // The length is 13, six for first and seven for second with their zeros, and one is added to
    // take in the closing zero. The literal's own hidden zero is the fourteenth byte. The
    // commented key and the key of the second [s] are not listed.
    EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(length) + 1), std::string("first\0second\0", 14));

    // Wipes the earlier list, whose bytes could otherwise pass for the two closing zeros or hide a
    // write at index 9.
    std::fill(std::begin(buffer), std::end(buffer), 'x');
    // Of 9 bytes, two are kept for the closing zeros, so 7 remain for names: first with its zero
    // takes 6 and one letter of second fits.
    length = GetPrivateProfileString("s", nullptr, "", buffer, 9, "control.ini");
    EXPECT_EQ(length, 7) << "a cut list counts the buffer size less two";
    EXPECT_EQ(std::string(buffer, 9), std::string("first\0s\0\0", 9)) << "and still ends in two zeros";
    EXPECT_EQ(buffer[9], 'x');

    // Unlike a search, the list of sections does not merge duplicates, so s appears twice.
    length = GetPrivateProfileString(nullptr, nullptr, "", buffer, sizeof buffer, "control.ini");
    EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(length) + 1), std::string("a\0s\0s\0", 7));

    length = GetPrivateProfileString("none", nullptr, "dflt", buffer, sizeof buffer, "control.ini");
    EXPECT_EQ(std::string(buffer), "dflt") << "a missing section gives the default";

    givenProfile("\xEF\xBB\xBF[a]\nx=1\n[b]\n");
    length = GetPrivateProfileString(nullptr, nullptr, "", buffer, sizeof buffer, "control.ini");
    EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(length) + 1), std::string("a\0b\0", 5))
        << "a byte-order mark is no part of the first name";
}

// An empty before means that no file exists at the start. A null value deletes the key, and a null
// key deletes the whole section.
struct WriteCase {
    const char* name;
    std::string before;
    const char* section;
    const char* key;
    const char* value;
    std::string after;
};

// Comparing whole files shows that untouched lines keep their bytes, including line ends,
// duplicates, comments and zero bytes. A replaced line keeps its key's spelling and the blanks
// around the equals sign, and loses blanks after the old value: "K = old " becomes "K = new".
TEST_F(ProfileTest, WritesChangeOnlyTheLineTheyMust)
{
    // A new key goes after the last line of its section that is not blank, so z=3 lands below the
    // note and above the two empty lines before [b]. A new section is set off by one blank line,
    // unless the file already ends in one or holds nothing but a byte-order mark. Values with
    // outer blanks or quotes gain a pair of quotes, because reading strips one pair.
    const WriteCase cases[] = {
        {"new file", "", "s", "k", "v", "[s]\nk=v\n"},
        {"value replaced in place", "; head\r\n[s]\r\nK = old \r\n;k=c\r\n", "s", "k", "new",
         "; head\r\n[s]\r\nK = new\r\n;k=c\r\n"},
        {"first of duplicate keys replaced", "[s]\nk=1\nk=2\n", "s", "k", "3", "[s]\nk=3\nk=2\n"},
        {"first of duplicate sections changed", "[s]\na=1\n\n[S]\nb=2\n", "s", "b", "3",
         "[s]\na=1\nb=3\n\n[S]\nb=2\n"},
        {"key added after the section's last line", "[a]\nx=1\n; note\n\n\n[b]\ny=2\n", "a", "z", "3",
         "[a]\nx=1\n; note\nz=3\n\n\n[b]\ny=2\n"},
        {"key added to an empty last section", "[a]", "a", "z", "3", "[a]\nz=3\n"},
        {"key added after a last line without newline", "[a]\nx=1", "a", "z", "3", "[a]\nx=1\nz=3\n"},
        {"section added after a last line without newline", "odd line\n[a]\nx=1", "b", "k", "v",
         "odd line\n[a]\nx=1\n\n[b]\nk=v\n"},
        {"section added after a blank last line", "[a]\nx=1\n\n", "b", "k", "v", "[a]\nx=1\n\n[b]\nk=v\n"},
        {"CR LF file keeps CR LF", "[a]\r\nx=1\r\n", "b", "k", "v", "[a]\r\nx=1\r\n\r\n[b]\r\nk=v\r\n"},
        {"odd and binary lines kept", std::string("\xFF\0junk\n[s]\nk=1\n", 15), "s", "k", "2",
         std::string("\xFF\0junk\n[s]\nk=2\n", 15)},
        {"names are written trimmed", "", " s ", " k ", "v", "[s]\nk=v\n"},
        {"blanks of a value kept by quotes", "[s]\nk=1\n", "s", "k", " padded ", "[s]\nk=\" padded \"\n"},
        {"quotes of a value kept by quotes", "[s]\nk=1\n", "s", "k", "\"q\"", "[s]\nk=\"\"q\"\"\n"},
        {"empty value", "[s]\nk=1\n", "s", "k", "", "[s]\nk=\n"},
        {"key deleted", "[s]\na=1\nk=2\nb=3\n", "s", "k", nullptr, "[s]\na=1\nb=3\n"},
        {"last key without newline deleted", "[s]\na=1\nk=2", "s", "k", nullptr, "[s]\na=1\n"},
        {"section deleted", "[a]\nx=1\n[s]\nk=2\n;c\n[b]\ny=3\n", "s", nullptr, nullptr, "[a]\nx=1\n[b]\ny=3\n"},
        {"byte-order mark kept", "\xEF\xBB\xBF[s]\nk=1\n", "s", "k", "2", "\xEF\xBB\xBF[s]\nk=2\n"},
        {"first section found after the mark", "\xEF\xBB\xBF[s]\nk=1\n", "s", "j", "2",
         "\xEF\xBB\xBF[s]\nk=1\nj=2\n"},
        {"first section deleted after the mark", "\xEF\xBB\xBF[s]\nk=1\n[t]\nj=2\n", "s", nullptr, nullptr,
         "\xEF\xBB\xBF[t]\nj=2\n"},
        {"section added after a lone mark", "\xEF\xBB\xBF", "s", "k", "v", "\xEF\xBB\xBF[s]\nk=v\n"},
    };
    for (const WriteCase& test : cases) {
        SCOPED_TRACE(test.name);
        // Without this, the case that starts with no file would find the result of an earlier one.
        std::filesystem::remove(profile());
        if (!test.before.empty()) givenProfile(test.before);
        EXPECT_EQ(WritePrivateProfileString(test.section, test.key, test.value, "control.ini"), TRUE);
        EXPECT_EQ(readBytes(profile()), test.after);
        EXPECT_EQ(filesInFolder(), 1u) << "no temporary file left behind";
    }
}

TEST_F(ProfileTest, WrittenValuesReadBackUnchanged)
{
    // Reading trims blanks and takes off one pair of quotes, so a value such as " lead" survives
    // only if the write wrapped it. The values go through one key in turn, so each write after the
    // first replaces a line of a different form.
    const char* values[] = {"0", "65535", "", " lead", "trail ", "\"both\"", "'single'", "a=b;c", "\xE9\x91\x92"};
    for (const char* value : values) {
        SCOPED_TRACE(value);
        ASSERT_EQ(WritePrivateProfileString("ScreenSaver", "Password", value, "control.ini"), TRUE);
        EXPECT_EQ(readString("ScreenSaver", "Password"), value);
    }
    ASSERT_EQ(WritePrivateProfileString("s", "n", "65535", "control.ini"), TRUE);
    EXPECT_EQ(GetPrivateProfileInt("s", "n", 0, "control.ini"), 65535u);
}

TEST_F(ProfileTest, DeletingWhatIsNotThereChangesNothing)
{
    EXPECT_EQ(WritePrivateProfileString("s", "k", nullptr, "control.ini"), TRUE);
    EXPECT_EQ(WritePrivateProfileString("s", nullptr, nullptr, "control.ini"), TRUE);
    EXPECT_FALSE(std::filesystem::exists(profile())) << "no file is made to delete from";
    // The missing final newline is deliberate: a delete that rewrote the file in a tidied form
    // would add one and be caught.
    givenProfile("[s]\nj=1");
    EXPECT_EQ(WritePrivateProfileString("s", "k", nullptr, "control.ini"), TRUE);
    EXPECT_EQ(readBytes(profile()), "[s]\nj=1");
}

// Each text would be read back as something else if it were written: a line break in a value could
// open a section of its own, the key k=j would read as k with the value j=v, and ;k would turn
// into a comment. Names that are blank once trimmed are refused too, and a delete checks its
// section name as a write does.
TEST_F(ProfileTest, RefusesNamesAndValuesThatWouldInjectLines)
{
    const std::string before = "[s]\nk=1\n";
    const struct {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"s", "k", "1\n[evil]\nx=1"}, {"s", "k", "1\r2"},   {"s\n[x]", "k", "v"}, {"s", "k\nx", "v"},
        {"s]", "k", "v"},            {"s", "k=j", "v"},     {"s", "[x]", "v"},    {"s", ";k", "v"},
        {"s", "", "v"},              {" ", "k", "v"},       {"a\nb", nullptr, nullptr},
    };
    for (const auto& test : cases) {
        // The section is never null in this table, but the key is in the last case, and a
        // std::string must not be built from null.
        SCOPED_TRACE(std::string(test.section) + "|" + (test.key ? test.key : "(null)"));
        givenProfile(before);
        EXPECT_EQ(WritePrivateProfileString(test.section, test.key, test.value, "control.ini"), FALSE);
        EXPECT_EQ(readBytes(profile()), before);
    }
}

TEST_F(ProfileTest, CreatesTheFileAndItsFolders)
{
    // Neither new nor deeper exists yet, so the write has to make two levels of folders.
    std::string deeper = folder.file("new/deeper");
    setenv("GYRELLES_HOME", deeper.c_str(), 1);
    EXPECT_EQ(WritePrivateProfileString("s", "k", "v", "control.ini"), TRUE);
    EXPECT_EQ(readBytes(deeper + "/control.ini"), "[s]\nk=v\n");
    std::string explicitPath = folder.file("given/place.ini");
    EXPECT_EQ(WritePrivateProfileString("s", "k", "w", explicitPath.c_str()), TRUE) << "names with a slash as given";
    EXPECT_EQ(readBytes(explicitPath), "[s]\nk=w\n");
}

// GYRELLES_HOME comes first and is used as it stands; next comes gyrelles under XDG_CONFIG_HOME,
// then .config/gyrelles under HOME. An empty GYRELLES_HOME counts as unset, and a relative
// XDG_CONFIG_HOME is passed over.
TEST_F(ProfileTest, BareNamesResolveToTheWindowsDirectory)
{
    const struct {
        const char* gyrellesHome;
        const char* configHome;
        const char* expectedFolder;
    } cases[] = {
        {"home", "config", "home"},
        {"", "config", "config/gyrelles"},
        {nullptr, "config", "config/gyrelles"},
        {nullptr, nullptr, "user/.config/gyrelles"},
        {nullptr, "relative", "user/.config/gyrelles"},
    };
    setenv("HOME", folder.file("user").c_str(), 1);
    for (const auto& test : cases) {
        SCOPED_TRACE(test.expectedFolder);
        // Several cases expect the same folder, so a file left by the one before would make a
        // wrong path look right.
        std::filesystem::remove_all(folder.path());
        std::filesystem::create_directory(folder.path());
        if (test.gyrellesHome == nullptr) unsetenv("GYRELLES_HOME");
        else setenv("GYRELLES_HOME", *test.gyrellesHome ? folder.file(test.gyrellesHome).c_str() : "", 1);
        if (test.configHome == nullptr) unsetenv("XDG_CONFIG_HOME");
        else if (std::string(test.configHome) == "relative") setenv("XDG_CONFIG_HOME", "relative", 1);
        else setenv("XDG_CONFIG_HOME", folder.file(test.configHome).c_str(), 1);
        EXPECT_EQ(WritePrivateProfileString("s", "k", "v", "control.ini"), TRUE);
        EXPECT_TRUE(std::filesystem::exists(folder.file(test.expectedFolder) + "/control.ini"));
        EXPECT_EQ(readString("s", "k"), "v");
        char directory[512] = "";
        const std::string expected = folder.file(test.expectedFolder);
        // On success the result is the length without the closing zero.
        EXPECT_EQ(GetWindowsDirectory(directory, sizeof directory), expected.size());
        EXPECT_EQ(std::string(directory), expected);
    }
}

TEST_F(ProfileTest, GetWindowsDirectoryAsksForMoreRoomOrSaysThereIsNone)
{
    setenv("GYRELLES_HOME", "/home/someone", 1);
    // The path has 13 characters and needs 14 bytes with its zero. A size of 13 is therefore one
    // short: the call returns 14 and leaves the text alone, while a size of 14 fits exactly and
    // returns 13. A caller can tell the two apart because success is always less than the size
    // given.
    char directory[14] = "untouched";
    EXPECT_EQ(GetWindowsDirectory(directory, 13), 14u) << "the size needed, the closing zero counted";
    EXPECT_STREQ(directory, "untouched");
    EXPECT_EQ(GetWindowsDirectory(directory, 14), 13u);
    EXPECT_STREQ(directory, "/home/someone");
    EXPECT_EQ(GetWindowsDirectory(nullptr, 0), 14u);

    unsetenv("GYRELLES_HOME");
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("HOME");
    // With all three variables gone there is no folder to name, and 0 says so; a size that is too
    // small gives the needed size instead.
    EXPECT_EQ(GetWindowsDirectory(directory, sizeof directory), 0u);
}

TEST_F(ProfileTest, AFailedWriteReturnsFalseAndKeepsTheOldFile)
{
    // A regular file where the folder should be makes both the folder and the
    // temporary file impossible to create.
    writeBytes(folder.file("blocker"), "not a folder");
    std::string underFile = folder.file("blocker/control.ini");
    EXPECT_EQ(WritePrivateProfileString("s", "k", "v", underFile.c_str()), FALSE);
    EXPECT_EQ(readBytes(folder.file("blocker")), "not a folder");

    std::filesystem::create_directory(profile());
    EXPECT_EQ(WritePrivateProfileString("s", "k", "v", "control.ini"), FALSE) << "a folder in the file's place";
    EXPECT_TRUE(std::filesystem::is_directory(profile()));
}

TEST_F(ProfileTest, AFullDiskLeavesTheOldFileWhole)
{
    const std::string before = "; keep me\n[s]\nk=1\n";
    givenProfile(before);
    // A file size limit makes every write past it fail as a full disk does;
    // the child process carries the limit so the test program does not.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default the signal for passing the size limit ends the process; ignored, it lets the
        // write fail with an error that the profile call can handle and report.
        signal(SIGXFSZ, SIG_IGN);
        // The old file of 18 bytes is below the limit of 64, while the new one with its value of
        // 200 bytes cannot fit, so the write fails partway.
        rlimit limit{.rlim_cur = 64, .rlim_max = 64};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::string big(200, 'x');
        // The exit status carries the answer to the parent: 0 when the call reported the failure,
        // 1 when it claimed success.
        _exit(WritePrivateProfileString("s", "k", big.c_str(), "control.ini") == FALSE ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write reported failure";
    EXPECT_EQ(readBytes(profile()), before);
    EXPECT_EQ(filesInFolder(), 1u) << "the half-written temporary file is gone";
}

// The profile holds the encoded password: whatever mode the file had, and
// whatever the umask, a write leaves it readable and writable by its owner
// alone, and so is a link's target.
TEST_F(ProfileTest, EveryWriteLeavesTheProfilePrivateToItsOwner)
{
    const struct {
        const char* name;
        std::optional<mode_t> before;  // nullopt: no file yet
        mode_t umask;
    } cases[] = {
        {"new, umask 022", std::nullopt, 022}, {"new, umask 0", std::nullopt, 0},
        {"0644", 0644, 022},                   {"0666", 0666, 0},
        {"0640", 0640, 022},                   {"0755", 0755, 022},
        {"0400", 0400, 022},                   {"0600", 0600, 077},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        std::filesystem::remove(profile());
        if (test.before) {
            givenProfile("[s]\nk=1\n");
            ASSERT_EQ(chmod(profile().c_str(), *test.before), 0);
        }
        const mode_t saved = umask(test.umask);
        EXPECT_EQ(WritePrivateProfileString("ScreenSaver", "Password", "m{O('Hgv", "control.ini"), TRUE);
        umask(saved);
        struct stat status {};
        ASSERT_EQ(stat(profile().c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, 0600u);
    }
    writeBytes(folder.file("real.ini"), "[s]\nk=1\n");
    ASSERT_EQ(chmod(folder.file("real.ini").c_str(), 0644), 0);
    std::filesystem::remove(profile());
    std::filesystem::create_symlink(folder.file("real.ini"), profile());
    EXPECT_EQ(WritePrivateProfileString("s", "k", "2", "control.ini"), TRUE);
    struct stat status {};
    ASSERT_EQ(stat(folder.file("real.ini").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0600u) << "the link's target";
}

// A rename onto the link's own path would put a plain file in its place and leave real.ini with
// the old value, so both the link and its target are checked.
TEST_F(ProfileTest, EditsTheTargetOfASymbolicLink)
{
    writeBytes(folder.file("real.ini"), "[s]\nk=1\n");
    std::filesystem::create_symlink(folder.file("real.ini"), profile());
    EXPECT_EQ(WritePrivateProfileString("s", "k", "2", "control.ini"), TRUE);
    EXPECT_TRUE(std::filesystem::is_symlink(profile()));
    EXPECT_EQ(readBytes(folder.file("real.ini")), "[s]\nk=2\n");
}

TEST_F(ProfileTest, HugeFilesAndLongLinesAreReadAndKept)
{
    // Tens of megabytes in a few long lines and many short ones; the key sits
    // at the very end, so every byte has to be read once.
    std::string longLine(4 * 1024 * 1024, 'a');
    std::string bytes = "[pad]\n";
    for (int line = 0; line < 4; ++line) bytes += "long=" + longLine + "\n";
    for (int line = 0; line < 200000; ++line) bytes += "k" + std::to_string(line) + "=value\n";
    bytes += "[s]\nk=" + longLine;
    givenProfile(bytes);
    // The value is found but starts with a letter, so the answer is 0 and not the default 5.
    EXPECT_EQ(GetPrivateProfileInt("s", "k", 5, "control.ini"), 0u);
    char buffer[16];
    EXPECT_EQ(GetPrivateProfileString("s", "k", "", buffer, sizeof buffer, "control.ini"), 15);
    EXPECT_EQ(WritePrivateProfileString("s", "new", "1", "control.ini"), TRUE);
    // The file ended without a newline, so one is added before the new key, and the rest of the
    // file is unchanged.
    EXPECT_EQ(readBytes(profile()), bytes + "\nnew=1\n");
}

}  // namespace
}  // namespace win16
