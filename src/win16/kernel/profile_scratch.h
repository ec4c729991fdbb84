// The private folder in which a profile's new copy is written before it is
// renamed into place: ".NAME.writing" beside the profile, mode 0700, made for
// one write and removed after it. A writer killed between naming its copy and
// renaming it leaves the copy there, out of other users' reach, until the next
// program of ours that reads or writes the profile clears it.
#pragma once

#include <string>

namespace win16::kernel {

std::string scratchFolderOf(const std::string& profilePath);

// For a writer that holds the profile's lock: clears what earlier writers
// left, and makes the folder ours and private. False when it cannot be made,
// or something not ours is in its place: the write must not go ahead.
bool prepareScratchFolder(const std::string& profilePath);

// For a writer that holds the lock, after its rename or its failure.
void removeScratchFolder(const std::string& profilePath);

// For a reader: when a folder is left over and no writer is at work, clears
// it under the lock; else leaves it to the writer, who clears it first.
void clearLeftScratchFolder(const std::string& profilePath);

}  // namespace win16::kernel
