// Making a dialog from its template: the font and the dialog units it gives,
// the dialog window placed by its owner, the controls in template order, and
// WM_INITDIALOG. CreateDialog and CreateDialogIndirect are the modeless forms;
// the modal loop is dialogs.cpp's.
#include <algorithm>
#include <string>

#include "win16/gdi/text_services.h"
#include "win16/user/dialog.h"
#include "win16/user/state.h"

namespace win16 {
namespace user {
namespace {

// A template's point size at the display's dots per inch, as a character
// height (negative), which the font mapper takes to the nearest bitmap size.
// The dialog manager of Windows 3.1 made every dialog font bold, whatever face
// the template named; regular-weight dialog text came only with Windows 95.
HFONT templateFont(const DialogTemplate& dialogTemplate)
{
    if ((dialogTemplate.style & DS_SETFONT) == 0 || dialogTemplate.faceName == nullptr) return 0;
    const HDC screen = GetDC(0);
    const std::int16_t dotsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(0, screen);
    const auto height = static_cast<std::int16_t>(-MulDiv(dialogTemplate.pointSize, dotsPerInch, 72));
    return CreateFont(height, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                      DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS, dialogTemplate.faceName);
}

// Dialog units to pixels. Positions and sizes are mapped apart, so a
// control's size does not depend on where it lies.
std::int16_t across(const DialogRecord& record, std::int16_t units) { return record.units.across(units); }
std::int16_t down(const DialogRecord& record, std::int16_t units) { return record.units.down(units); }

// The template gives the client area's place and size; the window is larger
// by its frame and caption. A top-level dialog lies relative to its owner's
// client area (the screen without an owner, or with DS_ABSALIGN) and is kept
// on the screen, as Windows kept a dialog whole in view.
RECT windowRectOf(const DialogTemplate& dialogTemplate, const DialogRecord& units, DWORD style, DWORD exStyle,
                  HWND owner)
{
    const int left = across(units, dialogTemplate.x);
    const int top = down(units, dialogTemplate.y);
    RECT rect =
        makeRect(left, top, left + across(units, dialogTemplate.width), top + down(units, dialogTemplate.height));
    AdjustWindowRectEx(&rect, style, FALSE, exStyle);
    if ((style & WS_CHILD) != 0) return rect;
    if (owner != 0 && (dialogTemplate.style & DS_ABSALIGN) == 0) {
        POINT origin{0, 0};
        ClientToScreen(owner, &origin);
        rect = offsetRect(rect, origin.x, origin.y);
    }
    const RECT screen = screenArea();
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    const int x = std::max<int>(0, std::min<int>(rect.left, screen.right - width));
    const int y = std::max<int>(0, std::min<int>(rect.top, screen.bottom - height));
    return makeRect(x, y, x + width, y + height);
}

// An icon static names its icon by number in its text, "#102", as the
// resource compiler wrote such names.
std::string itemText(const DialogItem& item)
{
    if (item.text == nullptr) return "";
    if (IS_INTRESOURCE(item.text)) return "#" + std::to_string(reinterpret_cast<std::uintptr_t>(item.text));
    return item.text;
}

void moveToBottom(HWND dialog, HWND control)
{
    Window* parent = find(dialog);
    if (parent == nullptr) return;
    std::erase(parent->children, control);
    parent->children.push_back(control);
}

bool isGroupBox(HWND control)
{
    const Window* window = find(control);
    return window != nullptr && window->windowClass != nullptr &&
           sameNameIgnoringCase(window->windowClass->name, "BUTTON") && (window->style & BS_TYPEMASK) == BS_GROUPBOX;
}

HWND createItem(HWND dialog, HINSTANCE instance, const DialogItem& item)
{
    DialogRecord* record = dialogRecord(dialog);
    if (record == nullptr || item.className == nullptr) return 0;
    const std::string text = itemText(item);
    const HWND control = CreateWindowEx(0, item.className, text.c_str(), item.style | WS_CHILD, across(*record, item.x),
                                        down(*record, item.y), across(*record, item.width), down(*record, item.height),
                                        dialog, static_cast<HMENU>(item.id), instance, nullptr);
    if (control == 0 || (record = dialogRecord(dialog)) == nullptr) return 0;
    // The first control of the template lies on top, as the tab order runs.
    moveToBottom(dialog, control);
    record->items.push_back(control);
    if (record->font != 0) SendMessage(control, WM_SETFONT, record->font, FALSE);
    if (record->defaultId == 0 && (dialogCode(control) & DLGC_DEFPUSHBUTTON) != 0) record->defaultId = item.id;
    return control;
}

}  // namespace

DialogRecord* dialogRecord(HWND dialog) { return detail::windowExtension<DialogRecord>(dialog); }

HWND createDialog(HINSTANCE instance, const DialogTemplate& dialogTemplate, HWND owner, DLGPROC procedure,
                  LPARAM initParam)
{
    if (state() == nullptr || (owner != 0 && find(owner) == nullptr)) return 0;
    auto record = std::make_unique<DialogRecord>();
    record->procedure = procedure;
    record->font = templateFont(dialogTemplate);
    record->ownsFont = record->font != 0;
    record->units = detail::dialogBaseUnits(record->font);

    // The dialog is made hidden and shown once its procedure has set it up.
    const DWORD style = dialogTemplate.style & ~WS_VISIBLE;
    const DWORD exStyle = (dialogTemplate.style & DS_MODALFRAME) != 0 ? WS_EX_DLGMODALFRAME : 0;
    const RECT rect = windowRectOf(dialogTemplate, *record, style, exStyle, owner);
    const HWND dialog = CreateWindowEx(exStyle, detail::dialogClassName,
                                       dialogTemplate.caption != nullptr ? dialogTemplate.caption : "", style,
                                       rect.left, rect.top, static_cast<std::int16_t>(rect.right - rect.left),
                                       static_cast<std::int16_t>(rect.bottom - rect.top), owner, 0, instance, nullptr);
    if (dialog == 0) {
        if (record->font != 0) DeleteObject(record->font);
        return 0;
    }
    const HFONT font = record->font;
    detail::setWindowExtension(dialog, std::move(record));
    if (font != 0) SendMessage(dialog, WM_SETFONT, font, FALSE);

    for (const DialogItem& item : dialogTemplate.items) {
        if (find(dialog) == nullptr) return 0;
        if (createItem(dialog, instance, item) == 0) {
            DestroyWindow(dialog);
            return 0;
        }
    }
    // A group box lies under the controls it frames, so that they show and
    // take the clicks, as its transparency to the mouse gave them on Windows.
    if (DialogRecord* made = dialogRecord(dialog)) {
        for (const HWND control : std::vector<HWND>(made->items)) {
            if (isGroupBox(control)) moveToBottom(dialog, control);
        }
    }

    const HWND first = GetNextDlgTabItem(dialog, 0, FALSE);
    const LRESULT answer = SendMessage(dialog, WM_INITDIALOG, first, initParam);
    if (find(dialog) == nullptr) return 0;
    if (answer != 0 && first != 0 && find(first) != nullptr) setDialogFocus(first);
    const DialogRecord* made = dialogRecord(dialog);
    if ((dialogTemplate.style & WS_VISIBLE) != 0 && made != nullptr && !made->end->ended) {
        ShowWindow(dialog, SW_SHOWNORMAL);
    }
    return find(dialog) != nullptr ? dialog : 0;
}

}  // namespace user

using namespace user;

HWND CreateDialogIndirect(HINSTANCE instance, const DialogTemplate* dialogTemplate, HWND owner, DLGPROC procedure)
{
    return dialogTemplate != nullptr ? createDialog(instance, *dialogTemplate, owner, procedure, 0) : 0;
}

HWND CreateDialog(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC procedure)
{
    return CreateDialogIndirect(instance, findDialogTemplate(templateName), owner, procedure);
}

void MapDialogRect(HWND dialog, RECT* rect)
{
    const DialogRecord* record = dialogRecord(dialog);
    if (record == nullptr || rect == nullptr) return;
    rect->left = across(*record, rect->left);
    rect->right = across(*record, rect->right);
    rect->top = down(*record, rect->top);
    rect->bottom = down(*record, rect->bottom);
}

}  // namespace win16
