// The program's dialog templates by number: the table the program registers
// at start, and the lookup behind DialogBox and CreateDialog. Like the string
// table, it is the program's and outlives each session.
#include <cstdint>

#include "win16/kernel/resources.h"
#include "win16/user/dialog.h"

namespace win16 {
namespace {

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

}  // namespace user
}  // namespace win16
