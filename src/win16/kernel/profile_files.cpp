// The profile calls on files: GetPrivateProfileInt, GetPrivateProfileString
// and WritePrivateProfileString. This file finds, reads and safely replaces
// the file, under the writers' lock (profile_lock.cpp) and through a private
// scratch folder (profile_scratch.cpp); what the text means and how it is
// edited is profile_text.cpp's concern.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "base/replacing_file.h"
#include "win16/kernel/kernel.h"
#include "win16/kernel/profile_lock.h"
#include "win16/kernel/profile_scratch.h"
#include "win16/kernel/profile_text.h"
#include "win16/kernel/state.h"
#include "win16/windows.h"

namespace win16 {
namespace {

// Profiles are a few kilobytes; a file bigger than this is not one, and it is
// neither read nor replaced.
constexpr std::size_t largestProfile = 256u * 1024u * 1024u;

enum class FileState { Read, Missing, Failed };

struct FileText {
    FileState state = FileState::Missing;
    std::string text;
};

// A file that is there but unreadable reads as missing, as on Windows, but
// the session is told, so that the front end can say so: a protected saver
// would otherwise run unprotected without a word.
FileText failed(const std::string& path, std::string reason)
{
    if (const kernel::KernelState* kernel = kernel::state(); kernel != nullptr && kernel->unreadableProfile) {
        kernel->unreadableProfile(ProfileFailure{path, std::move(reason)});
    }
    return FileText{FileState::Failed, {}};
}

bool isSymbolicLink(const std::string& path)
{
    struct stat status {};
    return lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

std::optional<std::string> profilePath(LPCSTR fileName)
{
    if (fileName == nullptr || fileName[0] == '\0') return std::nullopt;
    std::string name(fileName);
    if (name.find('/') != std::string::npos) return name;
    if (name == "." || name == "..") return std::nullopt;
    std::optional<std::string> folder = detail::windowsDirectory();
    if (!folder) return std::nullopt;
    return *folder + "/" + name;
}

FileText readWholeFile(const std::string& path)
{
    FileText file;
    // Non-blocking, so that a FIFO in the profile's place cannot hang the saver.
    int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) {
        const int error = errno;
        if (error == ENOENT && isSymbolicLink(path)) return failed(path, "a symbolic link to nothing");
        if (error == ENOENT || error == ENOTDIR) return file;
        return failed(path, std::strerror(error));
    }
    struct stat status {};
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) ||
        static_cast<std::size_t>(status.st_size) > largestProfile) {
        close(descriptor);
        if (S_ISDIR(status.st_mode)) return failed(path, std::strerror(EISDIR));
        if (!S_ISREG(status.st_mode)) return failed(path, "not a regular file");
        return failed(path, "larger than 256 MB");
    }
    file.text.reserve(static_cast<std::size_t>(status.st_size));
    char chunk[65536];
    for (;;) {
        ssize_t count = read(descriptor, chunk, sizeof chunk);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0 || file.text.size() + static_cast<std::size_t>(count) > largestProfile) {
            const int error = count < 0 ? errno : EFBIG;
            close(descriptor);
            return failed(path, error == EFBIG ? "larger than 256 MB" : std::strerror(error));
        }
        if (count == 0) break;
        file.text.append(chunk, static_cast<std::size_t>(count));
    }
    close(descriptor);
    file.state = FileState::Read;
    return file;
}

std::string withHeldWrites(const std::string& path, std::string text);

// What the reads see: the file, and the writes to it that the cache holds.
std::string readableText(LPCSTR fileName)
{
    std::optional<std::string> path = profilePath(fileName);
    if (!path) return {};
    kernel::clearLeftScratchFolder(*path);
    FileText file = readWholeFile(*path);
    return withHeldWrites(*path, file.state == FileState::Read ? std::move(file.text) : std::string());
}

// Values end at their first zero byte, as the C strings they are copied into.
std::string_view upToZero(std::string_view text) { return text.substr(0, text.find('\0')); }

std::int16_t copyText(std::string_view text, LPSTR buffer, std::int16_t bufferSize)
{
    return detail::copyToBuffer(upToZero(text), buffer, bufferSize);
}

// A list of names, each closed by a zero and the whole by another, as Windows
// returns the keys of a section; cut to the buffer with both zeros kept, and
// then the result is the buffer size minus two.
std::int16_t copyNames(const std::vector<std::string_view>& names, LPSTR buffer, std::int16_t bufferSize)
{
    std::size_t room = static_cast<std::size_t>(bufferSize);
    if (room < 2) {
        buffer[0] = '\0';
        return 0;
    }
    std::size_t position = 0;
    for (std::string_view fullName : names) {
        std::string_view name = upToZero(fullName);
        if (position + name.size() + 2 > room) {
            if (position + 2 <= room) {
                std::size_t copied = room - position - 2;
                std::memcpy(buffer + position, name.data(), copied);
                position += copied;
                buffer[position++] = '\0';
            }
            buffer[position] = '\0';
            return static_cast<std::int16_t>(room - 2);
        }
        std::memcpy(buffer + position, name.data(), name.size());
        position += name.size();
        buffer[position++] = '\0';
    }
    buffer[position] = '\0';
    return static_cast<std::int16_t>(position);
}

std::string folderOf(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Creates the folder and its missing parents. The profile holds the encoded
// password, so folders made for it are private to the user.
bool makeFolders(const std::string& folder)
{
    struct stat status {};
    if (stat(folder.c_str(), &status) == 0) return S_ISDIR(status.st_mode);
    if (errno != ENOENT) return false;
    std::string parent = folderOf(folder);
    if (parent != folder && !makeFolders(parent)) return false;
    return mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

// The new text is written in the profile's private scratch folder and renamed
// into place only once it is wholly on disk, so a crash or a full disk leaves
// the old file or the new one, never a mixture. The profile holds the encoded
// password: every copy, and the profile after every write, is private to the
// user, whatever mode the old file had.
bool replaceFile(const std::string& path, std::string_view text)
{
    if (!kernel::prepareScratchFolder(path)) return false;
    bool replaced = false;
    {
        base::ReplacingFile file(path, kernel::scratchFolderOf(path));
        replaced = file.open(0600) && std::fwrite(text.data(), 1, text.size(), file.stream()) == text.size() &&
                   file.commit();
    }
    kernel::removeScratchFolder(path);
    return replaced;
}

bool folderExists(const std::string& folder)
{
    struct stat status {};
    return stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// A profile that is a symbolic link is edited where the link points, so that
// the link survives the replacement.
std::optional<std::string> followLink(const std::string& path)
{
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
    char target[PATH_MAX];
    if (realpath(path.c_str(), target) == nullptr) return std::nullopt;
    return std::string(target);
}

// The changes in order, each on the text the one before it made; nothing
// when none of them changes anything.
std::optional<std::string> applyChanges(std::string_view text, std::span<const profile::Change> changes)
{
    std::optional<std::string> changed;
    for (const profile::Change& change : changes) {
        if (std::optional<std::string> next = profile::applyChange(changed ? *changed : text, change))
            changed = std::move(next);
    }
    return changed;
}

// Writes the changes into the file at givenPath with one replacement of it,
// so that it holds all of them or, when anything fails, none.
BOOL writeChanges(const std::string& givenPath, std::span<const profile::Change> changes)
{
    std::optional<std::string> path = followLink(givenPath);
    if (!path) return FALSE;

    // Without its folder there is no file, and nothing to lock yet: changes
    // that would leave an empty file as it is write nothing.
    const std::string folder = folderOf(*path);
    if (!folderExists(folder)) {
        if (!applyChanges("", changes)) return TRUE;
        if (!makeFolders(folder)) return FALSE;
    }
    // From the read to the rename, so another writer's change is never lost.
    const kernel::ProfileLock lock(*path);
    if (!lock.held()) return FALSE;

    FileText file = readWholeFile(*path);
    // A file that exists but cannot be read must not be replaced by one made
    // from nothing: that would lose everything it holds.
    if (file.state == FileState::Failed) return FALSE;
    std::optional<std::string> changed = applyChanges(file.text, changes);
    if (!changed) return TRUE;
    return replaceFile(*path, *changed) ? TRUE : FALSE;
}

std::vector<profile::Change> changesOf(const std::vector<kernel::HeldProfileChange>& held)
{
    std::vector<profile::Change> changes;
    for (const kernel::HeldProfileChange& change : held) {
        changes.push_back({.section = change.section, .key = change.key, .value = change.value});
    }
    return changes;
}

std::string withHeldWrites(const std::string& path, std::string text)
{
    const kernel::KernelState* kernel = kernel::state();
    if (kernel == nullptr) return text;
    const auto held = kernel->heldProfileWrites.find(path);
    if (held == kernel->heldProfileWrites.end()) return text;
    std::optional<std::string> changed = applyChanges(text, changesOf(held->second));
    return changed ? std::move(*changed) : std::move(text);
}

// Writes out what the cache holds for the file, or for every file without
// one; the writes after it go to the file again.
BOOL flushHeldWrites(LPCSTR fileName)
{
    kernel::KernelState* kernel = kernel::state();
    if (kernel == nullptr) return TRUE;
    std::map<std::string, std::vector<kernel::HeldProfileChange>> flushed;
    if (fileName == nullptr) {
        flushed.swap(kernel->heldProfileWrites);
    } else if (std::optional<std::string> path = profilePath(fileName)) {
        if (auto held = kernel->heldProfileWrites.extract(*path)) flushed.insert(std::move(held));
    }
    BOOL written = TRUE;
    for (const auto& [path, held] : flushed) {
        if (!held.empty() && !writeChanges(path, changesOf(held))) written = FALSE;
    }
    return written;
}

}  // namespace

UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, std::int16_t defaultValue, LPCSTR fileName)
{
    UINT fallback = static_cast<UINT>(defaultValue);
    if (section == nullptr || key == nullptr) return fallback;
    std::string text;
    std::optional<std::string_view> value = detail::profileOverride(fileName, section, key);
    if (!value) {
        text = readableText(fileName);
        value = profile::findValue(text, section, key);
    }
    if (!value) return fallback;
    std::size_t position = 0;
    while (position < value->size() && ((*value)[position] == ' ' || (*value)[position] == '\t')) ++position;
    // Kept to 16 bits at every digit, as the 16-bit original did, so that any
    // number of digits wraps the same way and never overflows.
    std::uint32_t number = 0;
    for (; position < value->size() && (*value)[position] >= '0' && (*value)[position] <= '9'; ++position)
        number = (number * 10 + static_cast<std::uint32_t>((*value)[position] - '0')) & 0xFFFF;
    return static_cast<UINT>(number);
}

std::int16_t GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer,
                                     std::int16_t bufferSize, LPCSTR fileName)
{
    if (buffer == nullptr || bufferSize <= 0) return 0;
    std::string_view fallback = defaultValue != nullptr ? defaultValue : "";
    // A key the session answers itself needs no file.
    if (std::optional<std::string_view> given = detail::profileOverride(fileName, section, key))
        return copyText(*given, buffer, bufferSize);
    std::string text = readableText(fileName);
    if (section == nullptr) return copyNames(profile::sectionNames(text), buffer, bufferSize);
    if (key == nullptr) {
        std::optional<std::vector<std::string_view>> names = profile::keyNames(text, section);
        return names ? copyNames(*names, buffer, bufferSize) : copyText(fallback, buffer, bufferSize);
    }
    std::optional<std::string_view> value = profile::findValue(text, section, key);
    return copyText(value ? *value : fallback, buffer, bufferSize);
}

void HoldPrivateProfileWrites(LPCSTR fileName)
{
    kernel::KernelState* kernel = kernel::state();
    std::optional<std::string> path = profilePath(fileName);
    if (kernel != nullptr && path) kernel->heldProfileWrites.try_emplace(*path);
}

BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName)
{
    // With everything NULL Windows flushes its profile cache.
    if (section == nullptr) return key == nullptr && value == nullptr ? flushHeldWrites(fileName) : FALSE;
    if (!profile::isWritableSection(section)) return FALSE;
    if (key != nullptr && !profile::isWritableKey(key)) return FALSE;
    if (key != nullptr && value != nullptr && !profile::isWritableValue(value)) return FALSE;

    std::optional<std::string> givenPath = profilePath(fileName);
    if (!givenPath) return FALSE;

    kernel::HeldProfileChange change{.section = section, .key = std::nullopt, .value = std::nullopt};
    if (key != nullptr) change.key = key;
    if (key != nullptr && value != nullptr) change.value = value;

    if (kernel::KernelState* kernel = kernel::state()) {
        if (auto held = kernel->heldProfileWrites.find(*givenPath); held != kernel->heldProfileWrites.end()) {
            held->second.push_back(std::move(change));
            return TRUE;
        }
    }
    return writeChanges(*givenPath, changesOf({change}));
}

}  // namespace win16
