// Modal dialogs: the program's dialog templates by number, DialogBox and its
// forms, the modal loop that keeps every message of the task moving while the
// owner is disabled, and EndDialog. Making a dialog is dialog_create.cpp's;
// its keys are dialog_keys.cpp's.
#include <cstdint>

#include "win16/kernel/resources.h"
#include "win16/user/dialog.h"
#include "win16/user/state.h"

namespace win16 {
namespace {

// The table the program registers at start. Like the string table, it is the
// program's and outlives each session.
std::span<const DialogResource> dialogTable;

}  // namespace

void registerDialogTemplates(std::span<const DialogResource> dialogs) { dialogTable = dialogs; }

namespace user {

// Templates are named by number only, as the program's resources are.
const DialogTemplate* findDialogTemplate(LPCSTR name)
{
    if (name == nullptr || !IS_INTRESOURCE(name)) return nullptr;
    const UINT id = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(name));
    for (const DialogResource& resource : dialogTable) {
        if (resource.id == id) return resource.dialogTemplate;
    }
    return nullptr;
}

namespace {

std::int16_t runModal(HINSTANCE instance, const DialogTemplate* dialogTemplate, HWND owner, DLGPROC procedure,
                      LPARAM initParam)
{
    if (state() == nullptr || dialogTemplate == nullptr) return -1;
    const HWND dialog = createDialog(instance, *dialogTemplate, owner, procedure, initParam);
    if (dialog == 0) return -1;
    return runModalLoop(dialog, MSGF_DIALOGBOX);
}

}  // namespace

// The dialog is shown, whatever its template says, when the loop first finds
// the queue empty, so that its procedure has set it up and placed it; then
// the owner hears WM_ENTERIDLE each time the loop is about to wait.
std::int16_t runModalLoop(HWND dialog, std::int16_t filterCode)
{
    UserState& user = *state();
    const DialogRecord* record = dialogRecord(dialog);
    const std::shared_ptr<const DialogEnd> end = record != nullptr ? record->end : std::make_shared<DialogEnd>();
    const std::size_t index = user.modalLoops.size();
    user.modalLoops.push_back(ModalLoop{dialog, end});

    const HWND owner = GetWindow(dialog, GW_OWNER);
    const bool ownerDisabled =
        owner != 0 && IsWindowEnabled(owner) && (GetWindowLong(dialog, GWL_STYLE) & WS_CHILD) == 0;
    if (ownerDisabled) EnableWindow(owner, FALSE);
    const bool idleMessages = (GetWindowLong(dialog, GWL_STYLE) & DS_NOIDLEMSG) == 0;
    bool showPending = true;
    bool idleTold = false;
    MSG message{};
    while (!end->ended && find(dialog) != nullptr) {
        if (!PeekMessage(&message, 0, 0, 0, PM_NOREMOVE)) {
            if (showPending) {
                showPending = false;
                if (!IsWindowVisible(dialog)) ShowWindow(dialog, SW_SHOWNORMAL);
                continue;
            }
            if (idleMessages && owner != 0 && !idleTold) {
                idleTold = true;
                SendMessage(owner, WM_ENTERIDLE, static_cast<WPARAM>(MSGF_DIALOGBOX), MAKELONG(dialog, 0));
                continue;
            }
        }
        if (!GetMessage(&message, 0, 0, 0)) {
            // The quit request belongs to the loop outside; it is handed on.
            PostQuitMessage(static_cast<std::int16_t>(message.wParam));
            break;
        }
        idleTold = false;
        if (detail::callMessageFilter(message, filterCode) != 0) continue;
        if (!IsDialogMessage(dialog, &message)) {
            TranslateMessage(&message);
            DispatchMessage(&message);
        }
    }

    const std::int16_t result = end->ended ? end->result : 0;
    user.modalLoops.resize(index);
    // The owner is enabled before the dialog goes, so the activation can
    // return to it.
    if (ownerDisabled && find(owner) != nullptr) EnableWindow(owner, TRUE);
    if (find(dialog) != nullptr) DestroyWindow(dialog);
    if (find(owner) != nullptr && IsWindowVisible(owner) && GetActiveWindow() == 0) SetActiveWindow(owner);
    return result;
}

}  // namespace user

using namespace user;

std::int16_t DialogBoxIndirect(HINSTANCE instance, const DialogTemplate* dialogTemplate, HWND owner, DLGPROC procedure)
{
    return runModal(instance, dialogTemplate, owner, procedure, 0);
}

std::int16_t DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC procedure)
{
    return runModal(instance, findDialogTemplate(templateName), owner, procedure, 0);
}

std::int16_t DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC procedure, LPARAM initParam)
{
    return runModal(instance, findDialogTemplate(templateName), owner, procedure, initParam);
}

// The dialog ends when its loop next looks for a message; a modeless dialog
// only keeps the value, since it ends with DestroyWindow.
BOOL EndDialog(HWND dialog, std::int16_t result)
{
    DialogRecord* record = dialogRecord(dialog);
    if (record == nullptr) return FALSE;
    record->end->ended = true;
    record->end->result = result;
    return TRUE;
}

}  // namespace win16
