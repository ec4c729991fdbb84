// Fuzzes the profile calls on a file of arbitrary bytes: every read must give
// a defined result, and every write must keep each byte it has no reason to
// touch, which is checked after adding a fresh section and after replacing a
// value in place.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "win16/kernel/profile_text.h"
#include "win16/windows.h"

namespace {

// Filled once by setUpOnce and then shared by every input in the process. A folder that is not
// empty also marks the setup as done.
std::string folder;
std::string path;

void setUpOnce()
{
    if (!folder.empty()) return;
    const char* temporary = std::getenv("TMPDIR");
    // TMPDIR counts only when it is an absolute path. mkdtemp overwrites the six X characters in
    // place, so the pattern has to be a writable string, and afterwards it holds the real name.
    std::string pattern = std::string(temporary != nullptr && temporary[0] == '/' ? temporary : "/tmp") +
                          "/gyrelles-fuzz-profile-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    folder = pattern;
    path = folder + "/control.ini";
    // Runs at a normal exit, while folder still exists, because statics built before the
    // registration are destroyed after the handler. A failed check aborts, which skips the handler
    // and leaves the folder behind.
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    });
    // Points the profile calls, which are given only the bare name control.ini, at the same file
    // that path names for writeFile and readFile.
    setenv("GYRELLES_HOME", folder.c_str(), 1);
}

void writeFile(const std::string& bytes)
{
    // Binary mode keeps carriage returns and zeros as they are. The stream closes on return, so
    // the bytes are in the file before a profile call opens it.
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string readFile()
{
    std::ifstream stream(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

void check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "profile fuzz: %s\n", what);
        std::abort();
    }
}

// Reads everything the file names, with buffers of several sizes.
void readAll(const std::string& old)
{
    char names[512];
    // A null section asks for the list of section names, and a null key further down for the keys
    // of one section. The returned length leaves room for the closing zero, so 511 is the most
    // that passes.
    std::int16_t length = win16::GetPrivateProfileString(nullptr, nullptr, "", names, sizeof names, "control.ini");
    check(length >= 0 && length < static_cast<std::int16_t>(sizeof names), "section list length");
    for (std::string_view section : win16::profile::sectionNames(old)) {
        // Arbitrary input can put a zero inside a name. The calls take C strings and would stop
        // there, so the name is cut at the same place.
        std::string sectionName(section.substr(0, section.find('\0')));
        char keys[64];
        win16::GetPrivateProfileString(sectionName.c_str(), nullptr, "", keys, sizeof keys, "control.ini");
        auto list = win16::profile::keyNames(old, sectionName);
        if (!list) continue;
        for (std::string_view key : *list) {
            std::string keyName(key.substr(0, key.find('\0')));
            // Deliberately tiny: four characters and the closing zero, so a value such as "value"
            // has to come back as "valu" with length 4.
            char small[5];
            std::int16_t copied =
                win16::GetPrivateProfileString(sectionName.c_str(), keyName.c_str(), "", small, sizeof small, "control.ini");
            check(copied >= 0 && copied <= 4 && small[copied] == '\0', "value cut to the buffer");
            win16::GetPrivateProfileInt(sectionName.c_str(), keyName.c_str(), -1, "control.ini");
        }
    }
}

// The first line feed decides for the whole text: "a\r\nb\n" gives "\r\n", while a text with no
// line feed gives "\n".
std::string_view lineEndOf(const std::string& text)
{
    std::size_t feed = text.find('\n');
    return feed != std::string::npos && feed > 0 && text[feed - 1] == '\r' ? "\r\n" : "\n";
}

void checkFreshSection(const std::string& old)
{
    const char* section = "Fuzz Fresh Section";
    // The comparison ignores case. If the section is already there, the write need not append at
    // the end, and the checks below would not apply.
    for (std::string_view name : win16::profile::sectionNames(old))
        if (win16::lstrcmpi(std::string(name).c_str(), section) == 0) return;
    writeFile(old);
    check(win16::WritePrivateProfileString(section, "key", "value", "control.ini") == win16::TRUE, "fresh write");
    std::string now = readFile();
    check(now.compare(0, old.size(), old) == 0, "old bytes kept in front");
    std::size_t position = old.size();
    std::string_view end = lineEndOf(old);
    // A byte-order mark at the start is no line of its own: a file of nothing
    // else is an empty profile, which needs no line end before the section.
    const bool onlyByteOrderMark = old == "\xEF\xBB\xBF";
    if (!old.empty() && old.back() != '\n' && !onlyByteOrderMark) {
        check(now.compare(position, end.size(), end) == 0, "newline added after a last line without one");
        position += end.size();
    }
    std::string tail = std::string("[") + section + "]" + std::string(end) + "key=value" + std::string(end);
    // The size test comes first because the subtractions here and in the next check are unsigned
    // and would wrap on a short file.
    check(now.size() >= position + tail.size() && now.compare(now.size() - tail.size(), tail.size(), tail) == 0,
          "new section at the end");
    check(now.size() - tail.size() - position <= end.size(), "at most one blank line before the new section");
    char value[16];
    win16::GetPrivateProfileString(section, "key", "", value, sizeof value, "control.ini");
    check(std::strcmp(value, "value") == 0, "fresh value reads back");
}

void checkReplacedValue(const std::string& old)
{
    std::vector<std::string_view> sections = win16::profile::sectionNames(old);
    if (sections.empty()) return;
    std::string section(sections.front());
    auto keys = win16::profile::keyNames(old, section);
    if (!keys || keys->empty()) return;
    std::string key(keys->front());
    if (!win16::profile::isWritableSection(section) || !win16::profile::isWritableKey(key)) return;
    // checkFreshSection may have left its own section in the file, so the original bytes are put
    // back first.
    writeFile(old);
    check(win16::WritePrivateProfileString(section.c_str(), key.c_str(), "replaced", "control.ini") == win16::TRUE,
          "replacing write");
    std::string now = readFile();
    std::size_t prefix = 0;
    while (prefix < old.size() && prefix < now.size() && old[prefix] == now[prefix]) ++prefix;
    std::size_t suffix = 0;
    // The suffix may not reach into the prefix, or bytes would count twice. Replacing "k=red\n" by
    // "k=replaced\n" gives prefix 4 and suffix 2, so nothing counts as removed.
    while (suffix < old.size() - prefix && suffix < now.size() - prefix &&
           old[old.size() - 1 - suffix] == now[now.size() - 1 - suffix])
        ++suffix;
    std::string_view removed(old.data() + prefix, old.size() - prefix - suffix);
    check(removed.find('\n') == std::string_view::npos, "only one line changed");
    auto value = win16::profile::findValue(now, section, key);
    check(value && *value == "replaced", "replaced value reads back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    setUpOnce();
    std::string old(reinterpret_cast<const char*>(data), size);
    writeFile(old);
    readAll(old);
    checkFreshSection(old);
    checkReplacedValue(old);
    return 0;
}
