// MessageBox: a dialog made for the call from the text, the buttons and the
// icon its style asks for, laid out in the System font, centred on the screen,
// and run in a modal loop whose hook code is
// MSGF_MESSAGEBOX; and MessageBeep, which the host sounds.
#include <algorithm>
#include <string>
#include <string_view>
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

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool isSeparator(char c) { return c == '/' || c == '\\'; }

std::int32_t extentOf(HDC dc, std::string_view text)
{
    return LOWORD(GetTextExtent(dc, text.data(), static_cast<std::int16_t>(text.size())));
}

// DrawText never breaks a word, so a word wider than the box, such as a long
// path, would run out of it and be cut. Such a word is broken here instead:
// after the last path separator that lets its first part fit, so that a file
// name stays whole, or else after the last character that fits.
std::string fitWords(HDC dc, std::string_view text, std::int32_t maxWidth)
{
    std::string fitted;
    std::size_t position = 0;
    while (position < text.size()) {
        if (isBlank(text[position])) {
            fitted += text[position++];
            continue;
        }
        std::size_t end = position;
        while (end < text.size() && !isBlank(text[end])) ++end;
        std::string_view word = text.substr(position, end - position);
        while (extentOf(dc, word) > maxWidth) {
            std::size_t cut = 0;
            for (std::size_t length = 1; length < word.size(); ++length) {
                if (extentOf(dc, word.substr(0, length)) > maxWidth) break;
                if (isSeparator(word[length - 1]) || cut == 0 || !isSeparator(word[cut - 1])) cut = length;
            }
            if (cut == 0) cut = 1;
            fitted.append(word.substr(0, cut));
            fitted += '\n';
            word.remove_prefix(cut);
        }
        fitted.append(word);
        position = end;
    }
    return fitted;
}

// Centred on the screen, wherever its owner lies: Windows placed a message
// box in the middle of the desktop window, and a program that wanted it over
// its own window had to move it there itself.
void centre(HWND box)
{
    RECT rect;
    GetWindowRect(box, &rect);
    const RECT screen = screenArea();
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    const int x = std::max(0, screen.left + (screen.right - screen.left - width) / 2);
    const int y = std::max(0, screen.top + (screen.bottom - screen.top - height) / 2);
    MoveWindow(box, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), static_cast<std::int16_t>(width),
               static_cast<std::int16_t>(height), FALSE);
}

std::vector<HWND> buttonsIn(HWND box)
{
    std::vector<HWND> buttons;
    for (const HWND control : dialogItems(box)) {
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
    if (units.width <= 0 || units.height <= 0 || units.letters <= 0) return 0;
    const WORD icon = iconOf(style);
    const std::vector<ButtonText> buttons = buttonsOf(style);
    // Without an icon the text has nothing beside it and stands centred.
    const UINT format = DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX | (icon != 0 ? DT_LEFT : DT_CENTER);

    // The text is at most five eighths of the screen wide, in whole units,
    // so that the static breaks its lines where they were measured.
    const auto widest =
        static_cast<std::int16_t>(std::max(1, GetSystemMetrics(SM_CXSCREEN) * 5 / 8 * 4 * 52 / units.letters));
    const HDC screen = GetDC(0);
    const std::string fitted = fitWords(screen, text, units.across(widest));
    const TextSize size = measure(screen, fitted.c_str(), units.across(widest), format);
    int buttonText = 0;
    for (const ButtonText& button : buttons) {
        buttonText = std::max(buttonText, measure(screen, button.text, 1000, DT_SINGLELINE).width);
    }
    ReleaseDC(0, screen);

    const std::int16_t textAcross = std::min(widest, units.unitsAcross(size.width));
    const std::int16_t textDown = units.unitsDown(size.height);
    const std::int16_t width = std::max(buttonWidth, units.unitsAcross(buttonText + 2 * units.width));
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
    items.push_back(DialogItem{"STATIC", fitted.c_str(), -1, textLeft, textTop, textSpan, textDown,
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
