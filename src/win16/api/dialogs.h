// Dialogs as the saver runs them: DialogBox makes a modal dialog from one of
// the program's templates, and the dialog's procedure ends it with EndDialog.
#pragma once

#include "win16/api/types.h"

namespace win16 {

std::int16_t DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC procedure);
BOOL EndDialog(HWND dialog, std::int16_t result);

}  // namespace win16
