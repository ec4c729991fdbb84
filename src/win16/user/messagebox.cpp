// MessageBox: a dialog made for the call from the text, the buttons and the
// icon its style asks for, laid out in the System font, centred on the screen
// or over its owner, and run in a modal loop whose hook code is
// MSGF_MESSAGEBOX; and MessageBeep, which the host sounds.
#include <algorithm>
#include <vector>

#include "win16/gdi/text_services.h"
#include "win16/session.h"
#include "win16/user/dialog.h"
#include "win16/user/state.h"

namespace win16 {
namespace user {
namespace {

struct ButtonText {
    std::int16_t id;
    LPCSTR text;
};

constexpr ButtonText okButton{IDOK, "OK"};
constexpr ButtonText cancelButton{IDCANCEL, "Cancel"};
constexpr ButtonText abortButton{IDABORT, "&Abort"};
constexpr ButtonText retryButton{IDRETRY, "&Retry"};
constexpr ButtonText ignoreButton{IDIGNORE, "&Ignore"};
constexpr ButtonText yesButton{IDYES, "&Yes"};
constexpr ButtonText noButton{IDNO, "&No"};

// The buttons of each MB_ type, left to right; an unknown type is MB_OK.
std::vector<ButtonText> buttonsOf(UINT style)
{
    switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL: return {okButton, cancelButton};
    case MB_ABORTRETRYIGNORE: return {abortButton, retryButton, ignoreButton};
    case MB_YESNOCANCEL: return {yesButton, noButton, cancelButton};
    case MB_YESNO: return {yesButton, noButton};
    case MB_RETRYCANCEL: return {retryButton, cancelButton};
    default: return {okButton};
    }
}

WORD iconOf(UINT style)
{
    switch (style & MB_ICONMASK) {
    case MB_ICONHAND: return OIC_HAND;
    case MB_ICONQUESTION: return OIC_QUES;
    case MB_ICONEXCLAMATION: return OIC_BANG;
    case MB_ICONASTERISK: return OIC_NOTE;
    default: return 0;
    }
}

// The layout in dialog units of the System font.
constexpr std::int16_t marginAcross = 6;
constexpr std::int16_t marginDown = 6;
constexpr std::int16_t iconAcross = 13;
constexpr std::int16_t iconDown = 15;
constexpr std::int16_t iconGap = 8;
constexpr std::int16_t buttonGap = 6;
constexpr std::int16_t buttonRowGap = 8;
constexpr std::int16_t buttonWidth = 32;
constexpr std::int16_t buttonHeight = 14;

std::int16_t unitsAcross(int pixels, const detail::DialogBaseUnits& units)
{
    return static_cast<std::int16_t>((pixels * 4 + units.width - 1) / units.width);
}
std::int16_t unitsDown(int pixels, const detail::DialogBaseUnits& units)
{
    return static_cast<std::int16_t>((pixels * 8 + units.height - 1) / units.height);
}

struct TextSize {
    int width = 0;
    int height = 0;
};

// The text as the static will draw it, broken at words within at most
// maxWidth pixels and at every "\n".
TextSize measure(HDC dc, LPCSTR text, int maxWidth, UINT format)
{
    RECT rect{0, 0, static_cast<std::int16_t>(maxWidth), 0};
    DrawText(dc, text, -1, &rect, format | DT_CALCRECT);
    return TextSize{rect.right - rect.left, rect.bottom - rect.top};
}

// Centred on the owner's window, or on the screen without one, and kept on
// the screen.
void centre(HWND box)
{
    RECT rect;
    GetWindowRect(box, &rect);
    RECT area = screenArea();
    if (const HWND owner = GetWindow(box, GW_OWNER); owner != 0 && IsWindowVisible(owner)) GetWindowRect(owner, &area);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    const RECT screen = screenArea();
    const int x =
        std::clamp<int>(area.left + (area.right - area.left - width) / 2, 0, std::max(0, screen.right - width));
    const int y =
        std::clamp<int>(area.top + (area.bottom - area.top - height) / 2, 0, std::max(0, screen.bottom - height));
    MoveWindow(box, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), static_cast<std::int16_t>(width),
               static_cast<std::int16_t>(height), FALSE);
}

std::vector<HWND> buttonsIn(HWND box)
{
    std::vector<HWND> buttons;
    for (const HWND control : detail::dialogItems(box)) {
        if ((dialogCode(control) & DLGC_BUTTON) != 0) buttons.push_back(control);
    }
    return buttons;
}

// Escape and Close are the Cancel button, or the OK button that stands alone;
// a box with neither cannot be closed so, and its Close is greyed.
std::int16_t cancelAnswer(HWND box)
{
    if (GetDlgItem(box, IDCANCEL) != 0) return IDCANCEL;
    const std::vector<HWND> buttons = buttonsIn(box);
    if (buttons.size() == 1 && GetDlgCtrlID(buttons.front()) == IDOK) return IDOK;
    return 0;
}

BOOL messageBoxProcedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        centre(box);
        if (cancelAnswer(box) == 0) {
            EnableMenuItem(GetSystemMenu(box, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED | MF_DISABLED);
        }
        for (const HWND button : buttonsIn(box)) {
            if ((dialogCode(button) & DLGC_DEFPUSHBUTTON) != 0) setDialogFocus(button);
        }
        MessageBeep(static_cast<UINT>(lParam) & MB_ICONMASK);
        return FALSE;
    case WM_COMMAND: {
        const auto id = static_cast<std::int16_t>(wParam);
        if (id == IDCANCEL) {
            if (const std::int16_t answer = cancelAnswer(box)) EndDialog(box, answer);
            return TRUE;
        }
        const HWND button = GetDlgItem(box, id);
        if (button != 0 && (dialogCode(button) & DLGC_BUTTON) != 0) EndDialog(box, id);
        return TRUE;
    }
    default: return FALSE;
    }
}

}  // namespace
}  // namespace user

using namespace user;

std::int16_t MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style)
{
    if (state() == nullptr) return 0;
    if (text == nullptr) text = "";
    const detail::DialogBaseUnits units = detail::dialogBaseUnits(0);
    if (units.width <= 0 || units.height <= 0) return 0;
    const WORD icon = iconOf(style);
    const std::vector<ButtonText> buttons = buttonsOf(style);
    // Without an icon the text has nothing beside it and stands centred.
    const UINT format = DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX | (icon != 0 ? DT_LEFT : DT_CENTER);

    // The text is at most five eighths of the screen wide, in whole units,
    // so that the static breaks its lines where they were measured.
    const auto widest = static_cast<std::int16_t>(std::max(1, GetSystemMetrics(SM_CXSCREEN) * 5 / 8 * 4 / units.width));
    const HDC screen = GetDC(0);
    const TextSize size = measure(screen, text, MulDiv(widest, units.width, 4), format);
    int buttonText = 0;
    for (const ButtonText& button : buttons) {
        buttonText = std::max(buttonText, measure(screen, button.text, 1000, DT_SINGLELINE).width);
    }
    ReleaseDC(0, screen);

    const std::int16_t textAcross = std::min(widest, unitsAcross(size.width, units));
    const std::int16_t textDown = unitsDown(size.height, units);
    const std::int16_t width = std::max(buttonWidth, unitsAcross(buttonText + 2 * units.width, units));
    const auto count = static_cast<std::int16_t>(buttons.size());
    const auto rowAcross = static_cast<std::int16_t>(count * width + (count - 1) * buttonGap);
    const std::int16_t textLeft = icon != 0 ? marginAcross + iconAcross + iconGap : marginAcross;
    const auto clientAcross =
        static_cast<std::int16_t>(std::max(textLeft + textAcross + marginAcross, rowAcross + 2 * marginAcross));
    const std::int16_t bodyDown = std::max<std::int16_t>(icon != 0 ? iconDown : 0, textDown);
    const auto textTop = static_cast<std::int16_t>(marginDown + (bodyDown - textDown) / 2);
    const auto rowTop = static_cast<std::int16_t>(marginDown + bodyDown + buttonRowGap);

    std::vector<DialogItem> items;
    if (icon != 0) {
        items.push_back(DialogItem{"STATIC", MAKEINTRESOURCE(icon), -1, marginAcross, marginDown, iconAcross, iconDown,
                                   SS_ICON | WS_VISIBLE});
    }
    // Without an icon the text spans the box, so that centring centres it.
    const auto textSpan = static_cast<std::int16_t>(icon != 0 ? textAcross : clientAcross - 2 * marginAcross);
    items.push_back(DialogItem{"STATIC", text, -1, textLeft, textTop, textSpan, textDown,
                               (icon != 0 ? SS_LEFT : SS_CENTER) | SS_NOPREFIX | WS_VISIBLE | WS_GROUP});
    const std::size_t defaultIndex = std::min<std::size_t>((style & MB_DEFMASK) >> 8, buttons.size() - 1);
    auto left = static_cast<std::int16_t>((clientAcross - rowAcross) / 2);
    for (std::size_t index = 0; index < buttons.size(); ++index) {
        const DWORD kind = index == defaultIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
        items.push_back(DialogItem{"BUTTON", buttons[index].text, buttons[index].id, left, rowTop, width, buttonHeight,
                                   kind | WS_VISIBLE | WS_TABSTOP | (index == 0 ? WS_GROUP : 0)});
        left = static_cast<std::int16_t>(left + width + buttonGap);
    }
    const auto clientDown = static_cast<std::int16_t>(rowTop + buttonHeight + marginDown);
    const DialogTemplate box{
        WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_ABSALIGN, 0, 0, clientAcross, clientDown,
        caption != nullptr ? caption : "Error", 0, nullptr, items};
    const HWND dialog = createDialog(0, box, owner, messageBoxProcedure, static_cast<LPARAM>(style));
    if (dialog == 0) return 0;
    return runModalLoop(dialog, MSGF_MESSAGEBOX);
}

void MessageBeep(UINT)
{
    if (Host* host = detail::host()) host->beep();
}

}  // namespace win16
