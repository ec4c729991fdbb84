// Writes one frame with its system palette as an 8-bit indexed PNG file, so a
// test or a recording can keep what was drawn. It does not read PNG files.
#pragma once

#include <filesystem>
#include <string>

#include "base/output_file.h"
#include "win16/host.h"

// Whether the output holds the PNG signature already.
enum class PngSignature { NotWritten, Written };

// Writes the signature, the first eight bytes of every PNG file, into the
// output file, opened and empty, and pushes it out at once: an output that
// takes no byte at all (a full disk or device) then fails before a long run
// rather than after it. Returns an empty text, else what went wrong.
std::string writePngSignature(base::OutputFile& file);

// Writes the frame to the output file, opened and not yet completed, and
// completes it, so a failed write never leaves a half-written picture behind
// (a regular file is replaced whole, see base::OutputFile). Returns an empty
// text on success, else what went wrong in a few words.
std::string writePng(base::OutputFile& file, const win16::FrameView& frame, const win16::SystemColours& colours,
                     PngSignature signature = PngSignature::NotWritten);

// The same into the file at path.
std::string writePng(const std::filesystem::path& path, const win16::FrameView& frame,
                     const win16::SystemColours& colours);

