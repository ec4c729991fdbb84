// The program's own resources as our Windows layer finds them: the program
// registers its tables once at start, and LoadString, LoadIcon, DialogBox and
// CreateDialog look them up by number.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "win16/windows.h"

namespace win16 {

struct StringResource {
    UINT id;
    const char* text;
};

// The string table of the running program. The table must outlive its use.
void registerStringTable(std::span<const StringResource> strings);

// An icon's picture as a program keeps it: 32 rows of 32 characters, one a
// pixel, and a legend that gives each character its colour: one of the 20
// static colours, or transparentPixel where the screen shows through.
constexpr int iconSize = 32;
constexpr COLORREF transparentPixel = 0xFF000000;

struct IconColour {
    char symbol;
    COLORREF colour;
};

struct IconPicture {
    UINT id;
    std::span<const char* const> rows;
    std::span<const IconColour> legend;
};

// The pictures of the system's icons, by IDI_ number, for LoadIcon(NULL, ...),
// and the program's own icons, for LoadIcon(programInstance(), ...); each call
// replaces what the one before registered. A picture that is not 32 x 32,
// uses a character missing from its legend or a colour that is not static,
// repeats an id, or (for the system) has an id outside IDI_APPLICATION to
// IDI_ASTERISK is left out, and the call returns false. The pictures are
// decoded at once, so the tables need not outlive the call.
bool registerSystemIcons(std::span<const IconPicture> pictures);
bool registerProgramIcons(std::span<const IconPicture> pictures);

// The picture of an icon that LoadIcon gave, for a desktop that shows the
// program's icon: iconSize x iconSize pixels, rows top to bottom, each
// 0xAARRGGBB, 0 where the screen shows through; empty for no icon.
std::vector<std::uint32_t> iconImage(HICON icon);

// The dialog templates of the running program, by number, for DialogBox and
// CreateDialog with MAKEINTRESOURCE(id). Each call replaces what the one
// before registered; the table and its templates must outlive their use.
struct DialogResource {
    UINT id;
    const DialogTemplate* dialogTemplate;
};
void registerDialogTemplates(std::span<const DialogResource> dialogs);

// The instance handle of the running program, as Windows hands it to WinMain.
HINSTANCE programInstance();

// The previous-instance handle of a program: non-zero while another process
// holds the program's instance lock. Acquiring takes the lock for this process
// when it is free; it is released when the process ends.
HINSTANCE acquireInstanceLock(const char* programName);

}  // namespace win16
