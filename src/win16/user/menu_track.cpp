// Tracking the system menu: WM_INITMENU and WM_INITMENUPOPUP to the window,
// the popup under its system-menu box (shown pressed meanwhile), and a loop of
// its own that hands every message to the message-filter hook with MSGF_MENU,
// follows the mouse and the keys with WM_MENUSELECT, lets the task's timers and
// paints run, and ends with the chosen item's WM_SYSCOMMAND.
#include <cstdlib>

#include "win16/user/nonclient.h"
#include "win16/user/state.h"
#include "win16/user/user.h"

namespace win16::user {
namespace {

// The key of an item's mnemonic, or 0 for none.
WPARAM mnemonicKeyOf(const MenuItem& item)
{
    return static_cast<unsigned char>(mnemonicOf(item.text.c_str()));
}

enum class Ending { None, Closed, Chosen, CloseWindow };

class MenuLoop {
public:
    MenuLoop(HWND owner, HMENU menu, MenuStart start) : owner_(owner), menu_(menu), start_(start)
    {
        const UserState& user = *state();
        openedAt_ = now();
        openedX_ = user.cursorX;
        openedY_ = user.cursorY;
    }

    Ending handle(const MSG& message)
    {
        switch (message.message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: return key(message.wParam);
        case WM_MOUSEMOVE: {
            // Items follow the pointer while a button is held on them.
            const UserState& user = *state();
            const int item = itemAt(message.pt);
            if (item >= 0 && (user.leftDown || user.rightDown)) select(item);
            return Ending::None;
        }
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN: return press(message.pt);
        case WM_LBUTTONUP:
        case WM_RBUTTONUP: return release(message.pt);
        default:
            if (!isInputMessage(message.message)) DispatchMessage(&message);
            return Ending::None;
        }
    }

    void select(int index)
    {
        MenuTracking& tracking = *state()->menus.tracking;
        const Menu* menu = findMenu(menu_);
        if (menu == nullptr || index == tracking.selected) return;
        const int previous = tracking.selected;
        tracking.selected = index;
        drawMenuItem(tracking.popup, *menu, previous, false);
        drawMenuItem(tracking.popup, *menu, index, true);
        const MenuItem& item = menu->items[static_cast<std::size_t>(index)];
        SendMessage(owner_, WM_MENUSELECT, item.id, MAKELONG(item.flags | MF_HILITE | MF_SYSMENU, menu_));
    }

    UINT chosen() const { return chosen_; }

private:
    int itemAt(POINT point) const
    {
        const Menu* menu = findMenu(menu_);
        const HWND popup = state()->menus.tracking->popup;
        return menu != nullptr ? menuItemAt(popup, *menu, point.x, point.y) : -1;
    }

    bool onSystemMenuBox(POINT point) const
    {
        const Window* window = find(owner_);
        return window != nullptr && hitTest(*window, point.x, point.y) == HTSYSMENU;
    }

    Ending choose(int index)
    {
        const Menu* menu = findMenu(menu_);
        if (menu == nullptr || index < 0) return Ending::None;
        const MenuItem& item = menu->items[static_cast<std::size_t>(index)];
        // A greyed or disabled item stays highlighted and does nothing.
        if (!choosable(item)) return Ending::None;
        chosen_ = item.id;
        return Ending::Chosen;
    }

    Ending press(POINT point)
    {
        if (const int item = itemAt(point); item >= 0) {
            select(item);
            return Ending::None;
        }
        if (onSystemMenuBox(point)) {
            const bool soon = now() - openedAt_ <= doubleClickMs && std::abs(point.x - openedX_) <= doubleClickSlack &&
                              std::abs(point.y - openedY_) <= doubleClickSlack;
            return start_ == MenuStart::Mouse && soon ? Ending::CloseWindow : Ending::Closed;
        }
        // A press anywhere else closes the menu and goes no further.
        return Ending::Closed;
    }

    Ending release(POINT point)
    {
        if (const int item = itemAt(point); item >= 0) return choose(item);
        // The release of the press that opened the menu leaves it open.
        return onSystemMenuBox(point) ? Ending::None : Ending::Closed;
    }

    Ending key(WPARAM key)
    {
        const Menu* menu = findMenu(menu_);
        if (menu == nullptr) return Ending::Closed;
        const int count = static_cast<int>(menu->items.size());
        const int selected = state()->menus.tracking->selected;
        switch (key) {
        case VK_ESCAPE:
        case VK_LEFT:
        case VK_RIGHT:
        case VK_MENU:
        case VK_F10: return Ending::Closed;
        case VK_RETURN: return choose(selected);
        case VK_UP:
        case VK_DOWN: {
            const int step = key == VK_DOWN ? 1 : count - 1;
            int index = selected < 0 ? (key == VK_DOWN ? count - 1 : 0) : selected;
            for (int tried = 0; tried < count; ++tried) {
                index = (index + step) % count;
                if ((menu->items[static_cast<std::size_t>(index)].flags & MF_SEPARATOR) == 0) break;
            }
            select(index);
            return Ending::None;
        }
        default:
            for (int index = 0; index < count; ++index) {
                if (mnemonicKeyOf(menu->items[static_cast<std::size_t>(index)]) != key) continue;
                select(index);
                return choose(index);
            }
            return Ending::None;
        }
    }

    HWND owner_;
    HMENU menu_;
    MenuStart start_;
    UINT chosen_ = 0;
    std::uint32_t openedAt_ = 0;
    int openedX_ = 0;
    int openedY_ = 0;
};

// Runs the loop until the menu ends, the popup or its window goes, or another
// window takes the capture.
Ending runLoop(MenuLoop& loop, HWND owner, HWND popup)
{
    for (;;) {
        MSG message;
        if (!PeekMessage(&message, 0, 0, 0, PM_NOREMOVE)) SendMessage(owner, WM_ENTERIDLE, MSGF_MENU, popup);
        if (!GetMessage(&message, 0, 0, 0)) {
            // The quit request belongs to the loop outside; it gets it again.
            PostQuitMessage(static_cast<std::int16_t>(message.wParam));
            return Ending::Closed;
        }
        if (detail::callMessageFilter(message, MSGF_MENU) != 0) continue;
        const Ending ending = loop.handle(message);
        if (ending != Ending::None) return ending;
        if (find(owner) == nullptr || find(popup) == nullptr || state()->capture != popup) return Ending::Closed;
    }
}

}  // namespace

void trackSystemMenu(HWND owner, MenuStart start)
{
    UserState& user = *state();
    const Window* window = find(owner);
    if (user.menus.tracking || window == nullptr || !reallyVisible(*window)) return;
    const HMENU menu = systemMenuCopy(owner);
    if (menu == 0) return;
    SendMessage(owner, WM_INITMENU, menu, 0);
    SendMessage(owner, WM_INITMENUPOPUP, menu, MAKELONG(0, TRUE));
    const Menu* items = findMenu(menu);
    if (items == nullptr || items->items.empty() || find(owner) == nullptr) return;
    const HWND popup = createMenuPopup(owner, *items);
    if (popup == 0) return;
    user.menus.tracking = MenuTracking{popup, owner, menu, -1};
    paintSystemMenuBox(owner);
    SetCapture(popup);
    SetCursor(LoadCursor(0, IDC_ARROW));

    MenuLoop loop(owner, menu, start);
    // Opened by the keys, the menu starts on its first item.
    if (start == MenuStart::Keys) loop.select(0);
    const Ending ending = runLoop(loop, owner, popup);

    if (state()->capture == popup) ReleaseCapture();
    state()->menus.tracking.reset();
    DestroyWindow(popup);
    if (find(owner) == nullptr) return;
    paintSystemMenuBox(owner);
    SendMessage(owner, WM_MENUSELECT, 0, MAKELONG(0xFFFF, 0));
    if (ending == Ending::Chosen) SendMessage(owner, WM_SYSCOMMAND, loop.chosen(), 0);
    if (ending == Ending::CloseWindow) SendMessage(owner, WM_SYSCOMMAND, SC_CLOSE, 0);
}

}  // namespace win16::user
