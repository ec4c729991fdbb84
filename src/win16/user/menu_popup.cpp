// The popup window of a menu: a top-level window of the system's menu class,
// so that it stands as a window of its own, sized to its items in the System
// font and drawn in the Windows 3.1 look: white with a black border, black
// text, greyed items grey, the highlighted item white on navy, the
// accelerator's text right-aligned and separators a black line.
#include <algorithm>

#include "win16/user/nonclient.h"
#include "win16/user/state.h"

namespace win16::user {
namespace {

constexpr const char* popupClassName = "#32768";
// Room beside the text, where Windows keeps a check mark, and after it.
constexpr int textMargin = 12;
// The least room between an item's text and its accelerator's.
constexpr int acceleratorGap = 18;
constexpr int separatorHeight = 8;

struct PopupLayout {
    int width = 0;
    int height = 0;
    std::vector<RECT> items;  // client coordinates, inside the border
};

std::string_view labelOf(const MenuItem& item) { return std::string_view(item.text).substr(0, item.text.find('\t')); }

std::string_view acceleratorOf(const MenuItem& item)
{
    const std::size_t tab = item.text.find('\t');
    return tab == std::string::npos ? std::string_view() : std::string_view(item.text).substr(tab + 1);
}

int textWidth(HDC dc, std::string_view text, UINT prefix)
{
    RECT rect{0, 0, 0, 0};
    DrawText(dc, text.data(), static_cast<std::int16_t>(text.size()), &rect, DT_SINGLELINE | DT_CALCRECT | prefix);
    return rect.right - rect.left;
}

PopupLayout layoutOf(const Menu& menu)
{
    PopupLayout layout;
    const HDC dc = GetDC(0);
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    TEXTMETRIC metrics{};
    GetTextMetrics(dc, &metrics);
    const int itemHeight = metrics.tmHeight + 2;
    int labels = 0;
    int accelerators = 0;
    for (const MenuItem& item : menu.items) {
        labels = std::max(labels, textWidth(dc, labelOf(item), 0));
        accelerators = std::max(accelerators, textWidth(dc, acceleratorOf(item), DT_NOPREFIX));
    }
    ReleaseDC(0, dc);
    layout.width = 1 + textMargin + labels + (accelerators > 0 ? acceleratorGap + accelerators : 0) + textMargin + 1;
    int top = 1;
    for (const MenuItem& item : menu.items) {
        const int height = (item.flags & MF_SEPARATOR) != 0 ? separatorHeight : itemHeight;
        layout.items.push_back(makeRect(1, top, layout.width - 1, top + height));
        top += height;
    }
    layout.height = top + 1;
    return layout;
}

void drawItem(HDC dc, const PopupLayout& layout, const MenuItem& item, int index, bool highlighted)
{
    const RECT rect = layout.items[static_cast<std::size_t>(index)];
    const bool separator = (item.flags & MF_SEPARATOR) != 0;
    FillRect(dc, &rect, detail::systemColourBrush(highlighted && !separator ? COLOR_HIGHLIGHT : COLOR_MENU));
    if (separator) {
        const int middle = (rect.top + rect.bottom) / 2;
        const RECT line = makeRect(rect.left, middle, rect.right, middle + 1);
        FillRect(dc, &line, detail::systemColourBrush(COLOR_MENUTEXT));
        return;
    }
    std::int16_t colour = highlighted ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT;
    if ((item.flags & MF_GRAYED) != 0) colour = COLOR_GRAYTEXT;
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(colour));
    const std::string_view label = labelOf(item);
    RECT text = makeRect(rect.left + textMargin, rect.top, rect.right - textMargin, rect.bottom);
    DrawText(dc, label.data(), static_cast<std::int16_t>(label.size()), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    const std::string_view accelerator = acceleratorOf(item);
    if (accelerator.empty()) return;
    DrawText(dc, accelerator.data(), static_cast<std::int16_t>(accelerator.size()), &text,
             DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

const Menu* trackedMenu(HWND popup, int& selected)
{
    const std::optional<MenuTracking>& tracking = state()->menus.tracking;
    if (!tracking || tracking->popup != popup) return nullptr;
    selected = tracking->selected;
    return findMenu(tracking->menu);
}

LRESULT popupProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_PAINT) return DefWindowProc(window, message, wParam, lParam);
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(window, &paint);
    int selected = -1;
    if (const Menu* menu = trackedMenu(window, selected); menu != nullptr && dc != 0) {
        const PopupLayout layout = layoutOf(*menu);
        const RECT border = makeRect(0, 0, layout.width, layout.height);
        FrameRect(dc, &border, detail::systemColourBrush(COLOR_WINDOWFRAME));
        for (std::size_t index = 0; index < menu->items.size(); ++index) {
            drawItem(dc, layout, menu->items[index], static_cast<int>(index), static_cast<int>(index) == selected);
        }
    }
    EndPaint(window, &paint);
    return 0;
}

bool registerPopupClass()
{
    if (findClass(popupClassName) != nullptr) return true;
    WNDCLASS windowClass{};
    // The screen under a menu is put back when it closes, as a menu opens and
    // closes far more often than anything beneath should repaint.
    windowClass.style = CS_SAVEBITS;
    windowClass.lpfnWndProc = popupProcedure;
    windowClass.hCursor = LoadCursor(0, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(COLOR_MENU + 1);
    windowClass.lpszClassName = popupClassName;
    return RegisterClass(&windowClass) != 0;
}

}  // namespace

// Under the system-menu box, its left edges lined up, and kept on the screen.
HWND createMenuPopup(HWND owner, const Menu& menu)
{
    const Window* window = find(owner);
    if (window == nullptr || !registerPopupClass()) return 0;
    const PopupLayout layout = layoutOf(menu);
    const FrameLayout frame = frameLayout(*window);
    const RECT rect = screenRect(*window);
    const RECT box = isEmpty(frame.systemMenuBox) ? makeRect(0, 0, 0, 0) : frame.systemMenuBox;
    int x = rect.left + box.left;
    // The border's top line lies on the line under the caption.
    int y = rect.top + box.bottom;
    const RECT screen = screenArea();
    if (y + layout.height > screen.bottom) y = rect.top + box.top - layout.height;
    x = std::clamp(x, 0, std::max(0, screen.right - layout.width));
    y = std::clamp(y, 0, std::max(0, screen.bottom - layout.height));
    const HWND popup = CreateWindowEx(0, popupClassName, "", WS_POPUP, static_cast<std::int16_t>(x),
                                      static_cast<std::int16_t>(y), static_cast<std::int16_t>(layout.width),
                                      static_cast<std::int16_t>(layout.height), owner, 0, 0, nullptr);
    // The owner keeps the activation while its menu is open.
    if (popup != 0) showWindow(popup, Visibility::Shown, Activation::Keep, ShowMessage::Send);
    return popup;
}

int menuItemAt(HWND popup, const Menu& menu, int x, int y)
{
    const Window* window = find(popup);
    if (window == nullptr) return -1;
    const RECT rect = screenRect(*window);
    const PopupLayout layout = layoutOf(menu);
    for (std::size_t index = 0; index < layout.items.size(); ++index) {
        if (contains(layout.items[index], x - rect.left, y - rect.top)) return static_cast<int>(index);
    }
    return -1;
}

void drawMenuItem(HWND popup, const Menu& menu, int index, bool highlighted)
{
    if (index < 0 || static_cast<std::size_t>(index) >= menu.items.size()) return;
    const HDC dc = GetDC(popup);
    if (dc == 0) return;
    drawItem(dc, layoutOf(menu), menu.items[static_cast<std::size_t>(index)], index, highlighted);
    ReleaseDC(popup, dc);
}

}  // namespace win16::user
