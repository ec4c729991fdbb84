// Writes one frame with its system palette as an 8-bit indexed PNG file, so a
// test or a recording can keep what was drawn. It does not read PNG files.
#pragma once

#include <filesystem>
#include <string>

#include "win16/host.h"

// Writes the frame to a temporary file beside path and renames it over path,
// so a failed write never leaves a half-written picture behind. Returns an
// empty text on success, else what went wrong in a few words.
std::string writePng(const std::filesystem::path& path, const win16::FrameView& frame,
                     const win16::SystemColours& colours);

