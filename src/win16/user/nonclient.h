// The non-client area as USER's files share it: where a window's frame,
// caption and system-menu box lie, their drawing, hit testing, moving a window
// by its caption or the keys, and its system menu. Only USER's files include it.
#pragma once

#include "win16/user/state.h"

namespace win16::user {

enum class FrameKind { None, Border, Dialog, Thick };

// The parts of a window's frame in window coordinates, (0, 0) being the
// window's top-left corner; a part the window lacks is an empty rectangle.
struct FrameLayout {
    FrameKind kind = FrameKind::None;
    int side = 0;  // the insets of frameInsets
    int top = 0;
    RECT caption{0, 0, 0, 0};        // the caption's band, above the line under it
    RECT systemMenuBox{0, 0, 0, 0};  // at the left of the band, a black line to its right
    RECT text{0, 0, 0, 0};           // where the caption's text goes
};

FrameLayout frameLayout(const Window& window);
// Whether the window has a frame, a caption or a system menu at all. A window
// without one is client area all over: it is never asked WM_NCHITTEST or sent
// WM_NCPAINT, as none of it needs either.
bool hasNonClientArea(const Window& window);
// The hit-test code of a point on the screen, as DefWindowProc answers WM_NCHITTEST.
WORD hitTest(const Window& window, int x, int y);
// What the window answers WM_NCHITTEST for a point on the screen; HTCLIENT,
// without asking, for a window that has no non-client area.
WORD hitCodeAt(HWND handle, int x, int y);

// Draws the frame and caption in the look the window's activation gives.
void paintNonClient(HWND handle);
// Draws the system-menu box again: pressed (inverted) while its menu is open.
void paintSystemMenuBox(HWND handle);

// DefWindowProc's part in the mouse messages of the non-client area.
LRESULT nonClientButton(HWND handle, UINT message, WPARAM hit, LPARAM screenPoint);

// The move loop of SC_MOVE: by the mouse from a press on the caption (until the
// button comes up), or by the keys from the system menu.
enum class MoveStart { Mouse, Keys };
void moveInteractively(HWND handle, MoveStart start);

// The system menu as a popup under the window's system-menu box, tracked until
// an item is chosen or the menu is closed; the chosen item's command goes to
// the window as WM_SYSCOMMAND.
enum class MenuStart { Mouse, Keys };
void trackSystemMenu(HWND handle, MenuStart start);
// Forgets the window's own copy of its system menu (the window is going).
void dropSystemMenu(HWND handle);

}  // namespace win16::user
