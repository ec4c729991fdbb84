// Where windows lie on the screen: the z-order bands, the visible part of each
// window, and what showing, hiding and moving a window uncovers, restores or
// reclips. The update regions it adds to are kept by paint.cpp.
#include <algorithm>

#include "win16/gdi/gdi.h"
#include "win16/user/state.h"

namespace win16 {
namespace user {
namespace {

// The returned list is the live one, front entry topmost, so erasing or inserting through the
// reference changes the z-order itself. A window whose parent can no longer be found is treated as
// top-level.
std::vector<HWND>& siblingsOf(const Window& window)
{
    if (window.parent != 0) {
        if (Window* parent = find(window.parent)) return parent->children;
    }
    return state()->topLevel;
}

// The rank of every window from the bottom of the screen to the top: the
// desktop, then the top-level windows upward, each followed by its children.
std::map<HWND, int> paintRanks()
{
    std::map<HWND, int> ranks;
    int next = 0;
    ranks[state()->desktop] = next++;
    // Each list is stored top first, so it is walked backwards. With top-level windows A over B,
    // and C a child of B, the ranks are desktop 0, B 1, C 2, A 3. The lambda takes itself as an
    // argument because it cannot otherwise call itself.
    auto visit = [&](auto&& self, const std::vector<HWND>& list) -> void {
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            ranks[*it] = next++;
            if (const Window* window = find(*it)) self(self, window->children);
        }
    };
    visit(visit, state()->topLevel);
    return ranks;
}

void paintDesktop(const Region& region)
{
    if (region.empty()) return;
    const HDC dc = detail::createWindowDC(state()->desktop, POINT{0, 0}, region);
    if (dc == 0) return;
    const RECT all = screenArea();
    // The fill spans the whole screen; the region given to the DC is what confines it to the
    // uncovered part.
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    detail::destroyWindowDC(dc);
}

// Puts back what a CS_SAVEBITS window covered, unless a window above it now
// overlaps that area and would be drawn over. Returns the restored area.
Region restoreSavedBits(Window& window, const std::map<HWND, int>& ranks)
{
    Region restored;
    if (window.savedBits.empty()) return restored;
    bool covered = false;
    // A window missing from the ranks gets 0, the desktop's rank, so any ranked window that
    // overlaps the area counts as lying above it.
    const int rank = ranks.contains(window.handle) ? ranks.at(window.handle) : 0;
    for (const auto& [handle, other] : state()->windows) {
        if (handle == window.handle || handle == state()->desktop || !reallyVisible(*other)) continue;
        if (ranks.contains(handle) && ranks.at(handle) > rank && overlaps(screenRect(*other), window.savedRect)) {
            covered = true;
        }
    }
    // It is all or nothing: one overlapping window above gives up the whole saved area, and the
    // empty result leaves relayout to have it repainted.
    if (!covered) {
        detail::restoreScreenBits(window.savedRect, window.savedBits);
        restored.push_back(window.savedRect);
    }
    // The bits are used at most once. Whether restored or not, they no longer match the screen
    // after this.
    window.savedBits.clear();
    return restored;
}

}  // namespace

void bringToTop(HWND handle)
{
    Window* window = find(handle);
    if (window == nullptr) return;
    std::vector<HWND>& list = siblingsOf(*window);
    // The handle comes out before a position is looked for, since erasing invalidates iterators
    // and the window must not be found as its own neighbour.
    std::erase(list, handle);
    auto position = list.begin();
    // An ordinary top-level window goes below the topmost band. With T topmost and the list {T, A,
    // B}, raising B erases it, stops the search at A and gives {T, B, A}.
    if (window->parent == 0 && !isTopMost(*window)) {
        position = std::find_if(list.begin(), list.end(), [](HWND other) {
            const Window* record = find(other);
            return record == nullptr || !isTopMost(*record);
        });
    }
    list.insert(position, handle);
    if (window->parent != 0) return;
    // Owned windows stay above their owner.
    std::vector<HWND> owned;
    // The list is copied because the recursive calls reorder it, and reversed so that the owned
    // windows keep their order. With {P, Q, O}, where O owns P and Q, raising O gives {O, P, Q};
    // then Q is raised, then P, which ends at {P, Q, O} again.
    for (HWND other : std::vector<HWND>(list.rbegin(), list.rend())) {
        const Window* record = find(other);
        if (record != nullptr && record->owner == handle) owned.push_back(other);
    }
    for (HWND other : owned) bringToTop(other);
}

// This must run while the window's record still exists: once find fails, the handle would stay in
// the list.
void removeFromZOrder(HWND handle)
{
    Window* window = find(handle);
    if (window == nullptr) return;
    std::erase(siblingsOf(*window), handle);
}

// The result is in screen coordinates, and empty for a window that is not really visible.
// Area::Window takes the whole frame and does not cut out the window's own children.
Region visibleRegion(const Window& window, Area area)
{
    Region region;
    if (!reallyVisible(window)) return region;
    if (window.handle == state()->desktop) {
        region.push_back(screenArea());
        for (HWND handle : state()->topLevel) {
            const Window* other = find(handle);
            if (other != nullptr && (other->style & WS_VISIBLE) != 0) subtract(region, screenRect(*other));
        }
        return region;
    }
    RECT rect = screenRect(window);
    if (area == Area::Client) {
        const POINT origin = clientOrigin(window);
        rect = offsetRect(clientRect(window), origin.x, origin.y);
    }
    rect = intersection(rect, screenArea());
    // A child shows only inside the client area of every ancestor, not merely of its direct
    // parent.
    for (const Window* parent = find(window.parent); parent != nullptr; parent = find(parent->parent)) {
        const POINT origin = clientOrigin(*parent);
        rect = intersection(rect, offsetRect(clientRect(*parent), origin.x, origin.y));
    }
    if (isEmpty(rect)) return region;
    region.push_back(rect);
    // At each level only the siblings ahead in the list lie above, so the inner loop stops at the
    // window itself. For a child of B, with A over B, that removes the child's higher siblings
    // first and then A.
    for (const Window* current = &window; current != nullptr; current = find(current->parent)) {
        for (HWND sibling : siblingsOf(*current)) {
            if (sibling == current->handle) break;
            const Window* other = find(sibling);
            if (other != nullptr && (other->style & WS_VISIBLE) != 0) subtract(region, screenRect(*other));
        }
    }
    // Without WS_CLIPCHILDREN the children's area stays in the region, so the parent can draw over
    // them.
    if (area == Area::Client && (window.style & WS_CLIPCHILDREN) != 0) {
        for (HWND child : window.children) {
            const Window* other = find(child);
            if (other != nullptr && (other->style & WS_VISIBLE) != 0) subtract(region, screenRect(*other));
        }
    }
    return region;
}

// Take this before anything is changed; relayout compares it with the state afterwards. A window
// left out of the map counts as having shown nothing, so all it shows later is newly exposed.
LayoutSnapshot snapshotLayout(HWND changing)
{
    LayoutSnapshot snapshot;
    for (const auto& [handle, window] : state()->windows) {
        if (reallyVisible(*window)) snapshot.visible[handle] = visibleRegion(*window, Area::Window);
    }
    if (const Window* window = find(changing)) {
        snapshot.changingRect = screenRect(*window);
        snapshot.changingVisible = reallyVisible(*window);
    }
    return snapshot;
}

// Call this once the change is complete, with the snapshot taken before it.
void relayout(HWND changing, const LayoutSnapshot& before)
{
    const std::map<HWND, int> ranks = paintRanks();
    // This starts with whatever the caller has already put right on the screen, such as the area
    // MoveWindow carries along.
    Region restored = before.restored;
    if (Window* window = find(changing)) {
        const bool visibleNow = reallyVisible(*window);
        if (before.changingVisible && !visibleNow) {
            for (const RECT& rect : restoreSavedBits(*window, ranks)) unite(restored, rect);
        }
        // Saved bits only stay true while nothing beneath them changes.
        const int rank = ranks.contains(changing) ? ranks.at(changing) : 0;
        const RECT rectNow = screenRect(*window);
        for (auto& [handle, other] : state()->windows) {
            if (handle == changing || other->savedBits.empty()) continue;
            // A window ranked below the changed one keeps its bits, since what it saved lies
            // beneath it and the change happened above.
            if (ranks.contains(handle) && ranks.at(handle) < rank) continue;
            // Both the old and the new place matter: leaving an area alters what lies under the
            // saved bits as much as entering it does.
            if ((before.changingVisible && overlaps(before.changingRect, other->savedRect)) ||
                (visibleNow && overlaps(rectNow, other->savedRect))) {
                other->savedBits.clear();
            }
        }
    }
    for (const auto& [handle, window] : state()->windows) {
        if (!reallyVisible(*window)) continue;
        // Exposed means visible now, not visible before and not already restored. A window that
        // showed columns 0 to 50 and now shows 0 to 100 is asked to repaint only 50 to 100.
        Region exposed = visibleRegion(*window, Area::Window);
        if (const auto found = before.visible.find(handle); found != before.visible.end()) {
            subtract(exposed, found->second);
        }
        subtract(exposed, restored);
        if (exposed.empty()) continue;
        // The desktop is painted here at once, instead of having the area added to an update
        // region.
        if (handle == state()->desktop) {
            paintDesktop(exposed);
            continue;
        }
        invalidateExposed(*window, exposed);
    }
    refreshWindowDCs();
}

void refreshWindowDCs()
{
    for (auto& entry : state()->windows) {
        Window* window = entry.second.get();
        for (WindowDC& record : window->dcs) {
            POINT origin{0, 0};
            Region clipped;
            placeDC(*window, record.area, origin, clipped);
            // The paint clip is kept relative to the DC's origin, so shifting it by the new origin
            // makes it follow a window that moves during painting.
            if (record.paintClip) clipped = intersection(clipped, offsetRegion(*record.paintClip, origin.x, origin.y));
            if (record.origin.x == origin.x && record.origin.y == origin.y && sameArea(record.visible, clipped)) continue;
            record.origin = origin;
            record.visible = clipped;
            detail::setWindowDCVisible(record.dc, origin, clipped);
        }
    }
}

void showWindow(HWND handle, Visibility visibility, Activation activation, ShowMessage showMessage)
{
    Window* window = find(handle);
    if (window == nullptr) return;
    const bool show = visibility == Visibility::Shown;
    // Nothing changes on the screen when the window is already in the wanted state, but showing a
    // visible window can still activate it.
    if (show == ((window->style & WS_VISIBLE) != 0)) {
        if (show && activation == Activation::Activate && isTopLevel(*window)) activate(handle, Refusal::Honoured);
        return;
    }
    if (showMessage == ShowMessage::Send) {
        send(handle, WM_SHOWWINDOW, show ? 1 : 0, 0);
        // The window's procedure may have destroyed it while handling the message, so the pointer
        // is looked up again.
        if ((window = find(handle)) == nullptr) return;
    }
    if (show) {
        changeLayout(handle, [&] {
            if (isTopLevel(*window)) {
                bringToTop(handle);
                // The bits have to be saved before the window becomes visible and is painted,
                // while the screen still shows what lies beneath. The rectangle is cut to the
                // screen, as there is nothing to save beyond it.
                if ((window->windowClass->style & CS_SAVEBITS) != 0) {
                    window->savedRect = intersection(screenRect(*window), screenArea());
                    window->savedBits = detail::saveScreenBits(window->savedRect);
                }
            }
            window->style |= WS_VISIBLE;
        });
        // A window that appears needs all of its client painted, covered parts
        // included, since nothing of it was on the screen before.
        invalidateWhole(*window, Erase::Yes);
        if (activation == Activation::Activate && isTopLevel(*window)) activate(handle, Refusal::Honoured);
    } else {
        changeLayout(handle, [&] { window->style &= ~WS_VISIBLE; });
        // A hidden window has nothing left to paint, so its pending update and erase are dropped.
        window->update.clear();
        window->erasePending = false;
        windowGoing(handle);
    }
}

// A disabled child is passed over, so that its parent has the point, as
// Windows gave a dialog the mouse over its disabled controls; a disabled
// top-level window keeps it, and its children are not looked at.
HWND windowFromPoint(int x, int y)
{
    // Lists run from the top down, so the first hit at each level wins and the search goes on
    // among its children. When nothing is hit the result is 0, not the desktop.
    const std::vector<HWND>* list = &state()->topLevel;
    HWND found = 0;
    for (bool descended = true; descended;) {
        descended = false;
        for (HWND handle : *list) {
            const Window* window = find(handle);
            if (window == nullptr || (window->style & WS_VISIBLE) == 0 || !contains(screenRect(*window), x, y)) continue;
            const bool disabled = (window->style & WS_DISABLED) != 0;
            // The search goes on to the siblings beneath; if none of them takes the point, found
            // still holds the parent.
            if (disabled && found != 0) continue;
            found = handle;
            list = &window->children;
            descended = !disabled;
            break;
        }
    }
    return found;
}

}  // namespace user

using namespace user;

BOOL ShowWindow(HWND handle, std::int16_t command)
{
    const Window* window = find(handle);
    if (window == nullptr || handle == state()->desktop) return FALSE;
    const BOOL wasVisible = (window->style & WS_VISIBLE) != 0 ? TRUE : FALSE;
    if (command == SW_HIDE) {
        showWindow(handle, Visibility::Hidden, Activation::Keep, ShowMessage::Send);
    } else {
        // Every command other than SW_HIDE is treated alike: the window is shown and activated.
        showWindow(handle, Visibility::Shown, Activation::Activate, ShowMessage::Send);
    }
    return wasVisible;
}

BOOL MoveWindow(HWND handle, std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height, BOOL repaint)
{
    Window* window = find(handle);
    if (window == nullptr || handle == state()->desktop) return FALSE;
    // A negative size becomes 0: x 10 with width -5 gives a right edge of 10.
    const RECT newRect = makeRect(x, y, x + std::max<int>(0, width), y + std::max<int>(0, height));
    const RECT oldRect = window->rect;
    if (sameRect(oldRect, newRect)) return TRUE;
    // Both the snapshot and the old screen rectangle must be taken before the new rectangle is
    // stored.
    LayoutSnapshot before = snapshotLayout(handle);
    const RECT oldScreenRect = screenRect(*window);
    window->rect = newRect;
    if (reallyVisible(*window)) {
        // The area handed back counts as restored, so relayout does not have it repainted.
        before.restored = carrySavedBits(*window, oldScreenRect);
    } else {
        window->savedBits.clear();
    }
    relayout(handle, before);
    // Nothing is copied along with a moved window, so all of it, its children
    // and frames included, is painted anew.
    if (repaint) invalidateWithChildren(*window, Erase::Yes);
    const bool resized = oldRect.right - oldRect.left != width || oldRect.bottom - oldRect.top != height;
    const bool moved = oldRect.left != x || oldRect.top != y;
    // The messages go out only after the layout is settled, size before position. Moving a window
    // at (10, 10), 100 by 50, to (20, 10) at the same size sends only the move.
    if (resized) sendSize(handle);
    if (moved) sendMove(handle);
    return TRUE;
}

HWND WindowFromPoint(POINT point)
{
    if (state() == nullptr) return 0;
    const HWND found = windowFromPoint(point.x, point.y);
    return found != 0 ? found : state()->desktop;
}

BOOL BringWindowToTop(HWND handle)
{
    if (find(handle) == nullptr) return FALSE;
    // Only the order changes here, without activation; the reordering runs inside changeLayout so
    // that newly uncovered parts are dealt with.
    changeLayout(handle, [&] { bringToTop(handle); });
    return TRUE;
}

}  // namespace win16
