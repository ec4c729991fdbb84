// The lock that makes the writers of one profile file take turns. A write
// reads the whole file, edits it and renames a new file over it, so two
// writers at once would each lose the other's change; holding this lock from
// the read to the rename keeps every change. Readers take no lock: the rename
// shows them either the old file or the new one.
#pragma once

#include <string>

namespace win16::kernel {

// Wait: a writer's, which waits its turn and makes the lock file when it is
// missing. IfFree: a reader's tidying up, which takes the lock only when no
// writer holds it and never makes the file.
enum class LockWait { Wait, IfFree };

class ProfileLock {
public:
    // Takes the exclusive lock on the lock file beside the profile, the
    // hidden ".NAME.lock" in its folder (the profile itself is replaced, so it
    // cannot carry the lock), made with mode 0600 when missing.
    explicit ProfileLock(const std::string& profilePath, LockWait wait = LockWait::Wait);
    // Releases the lock; the lock file stays for the next writer.
    ~ProfileLock();
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;

    // False when the lock file could not be opened (or, IfFree, was taken):
    // the write must not go ahead.
    bool held() const { return descriptor_ >= 0; }

private:
    int descriptor_ = -1;
};

}  // namespace win16::kernel
