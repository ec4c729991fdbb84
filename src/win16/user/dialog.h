// The dialog manager's one record of each dialog and what its files share:
// making a dialog from a template, the modal loop, the order of a dialog's
// controls, focus as the dialog manager sets it and the default button's look,
// and the template table. Only USER's files include it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "win16/gdi/text_services.h"
#include "win16/user/state.h"
#include "win16/user/user.h"
#include "win16/windows.h"

namespace win16::user {

struct DialogRecord : detail::WindowExtension {
    DLGPROC procedure = nullptr;
    HFONT font = 0;  // 0 for the System font
    bool ownsFont = false;
    detail::DialogBaseUnits units;  // of the dialog's font
    std::vector<HWND> items;  // the template's controls, in its order
    WORD defaultId = 0;       // 0 while the dialog has no default button
    HWND savedFocus = 0;      // the control that had the focus when the dialog was deactivated
    std::shared_ptr<DialogEnd> end = std::make_shared<DialogEnd>();
};

// The record of a window made by the dialog manager, or nullptr.
DialogRecord* dialogRecord(HWND dialog);

// The template registered under a number, or nullptr.
const DialogTemplate* findDialogTemplate(LPCSTR name);

// Makes the dialog and its controls, sends WM_INITDIALOG with initParam and
// shows the dialog when its template has WS_VISIBLE. 0 when the dialog or one
// of its controls cannot be made; nothing of it is left then.
HWND createDialog(HINSTANCE instance, const DialogTemplate& dialogTemplate, HWND owner, DLGPROC procedure,
                  LPARAM initParam);

// Runs the modal loop of a dialog that createDialog made, handing every
// message to the message-filter hooks with filterCode first, until EndDialog
// or WM_QUIT; then enables and activates the owner again and destroys the
// dialog. The EndDialog value, or 0 when the loop ended without one.
std::int16_t runModalLoop(HWND dialog, std::int16_t filterCode);

// The controls of a window in dialog order: a dialog's in the order of its
// template, then any made since; another window's in the order they were made.
std::vector<HWND> dialogItems(HWND parent);

// After the focus moved to newFocus (0 for none) in a dialog: a push button
// with the focus looks like the default button, and when none has it the
// dialog's default button does. Nothing for a window that is no dialog.
void defaultLookFollowsFocus(HWND dialog, HWND newFocus);
// SetFocus's word to the dialog manager after the control heard WM_SETFOCUS
// or WM_KILLFOCUS: when it is a push button of a dialog, the default look
// follows the focus to newFocus.
void focusMovedFrom(HWND control, HWND newFocus);

// The control's WM_GETDLGCODE answer.
LRESULT dialogCode(HWND control, MSG* message = nullptr);
// Visible and enabled by its own style, so that it counts while its dialog
// is still hidden.
bool isUsable(HWND control);
// The focus as the dialog manager moves it: an edit field gets all its text
// selected first.
void setDialogFocus(HWND control);

enum class Delivery { Send, Post };
// The command of the dialog's button with the id, as the button's click makes
// it: WM_COMMAND(id, MAKELONG(the button, BN_CLICKED)), the button 0 when the
// dialog has none of that id. A disabled button refuses it with a beep.
void commandOfButton(HWND dialog, WORD id, Delivery delivery);

}  // namespace win16::user
