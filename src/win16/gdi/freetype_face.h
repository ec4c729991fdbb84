// FreeType under the font sources: one library per source, and faces read from
// font files, either bitmap fonts at their own size or scalable fonts rendered
// without anti-aliasing at a face entry's size. Only freetype_face.cpp includes
// FreeType's headers.
#pragma once

#include <memory>
#include <string>

#include "win16/gdi/font_source.h"

namespace win16::gdi::text {

class FreeTypeLibrary;

// Null when FreeType cannot start.
std::shared_ptr<FreeTypeLibrary> startFreeType();

// A bitmap font at its only size; null when the file cannot be read or holds
// no bitmap face.
std::unique_ptr<FontFace> openBitmapFace(const std::shared_ptr<FreeTypeLibrary>& library, const std::string& path);

// A scalable font at the entry's em size, reporting the entry's cell; null when
// the file cannot be read or is not scalable.
std::unique_ptr<FontFace> openScalableFace(const std::shared_ptr<FreeTypeLibrary>& library, const std::string& path,
                                           int faceIndex, const FaceEntry& entry);

}  // namespace win16::gdi::text
