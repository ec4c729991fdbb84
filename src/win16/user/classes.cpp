// Window classes: RegisterClass, UnregisterClass, the system's own classes
// under their fixed atoms, and finding a class by its name or atom, names
// compared as lstrcmpi compares them.
#include <algorithm>

#include "win16/user/state.h"

namespace win16 {
namespace user {

// Keeps the session's list of window classes and looks them up by name or atom. Both ways of
// registering ask findClass() whether the name is taken, copy the caller's description into a
// shared record and append it to the list. System classes bring their own atom, while a program's
// class takes the next one from a counter. Windows share the record of their class, and
// UnregisterClass() uses that to tell whether one still needs it.
bool sameNameIgnoringCase(const std::string& first, LPCSTR second) { return lstrcmpi(first.c_str(), second) == 0; }

std::shared_ptr<WindowClass> findClass(LPCSTR name)
{
    const UserState* user = state();
    if (user == nullptr) return nullptr;
    for (const auto& windowClass : user->classes) {
        // Such a name carries an atom in the pointer itself, so it must be told apart before the
        // comparison below would read it as text.
        if (IS_INTRESOURCE(name)) {
            if (windowClass->atom == static_cast<ATOM>(reinterpret_cast<std::uintptr_t>(name))) return windowClass;
        } else if (sameNameIgnoringCase(windowClass->name, name)) {
            return windowClass;
        }
    }
    return nullptr;
}

}  // namespace user

using namespace user;

namespace {

// The name must not be null, which both callers check first. It is copied into the record, so the
// caller's string may go afterwards.
std::shared_ptr<WindowClass> classRecordOf(const WNDCLASS& windowClass, ATOM atom)
{
    auto record = std::make_shared<WindowClass>();
    record->name = windowClass.lpszClassName;
    record->style = windowClass.style;
    record->procedure = windowClass.lpfnWndProc;
    record->instance = windowClass.hInstance;
    record->icon = windowClass.hIcon;
    record->cursor = windowClass.hCursor;
    record->background = windowClass.hbrBackground;
    record->atom = atom;
    return record;
}

}  // namespace

namespace detail {

BOOL registerSystemClass(const WNDCLASS& windowClass, ATOM atom)
{
    UserState* user = state();
    if (user == nullptr || windowClass.lpszClassName == nullptr || windowClass.lpfnWndProc == nullptr) return FALSE;
    // The atom is given from outside, so it is checked as well as the name; otherwise a lookup by
    // atom could meet two classes.
    if (findClass(windowClass.lpszClassName) != nullptr || findClass(MAKEINTRESOURCE(atom)) != nullptr) return FALSE;
    auto record = classRecordOf(windowClass, atom);
    record->system = true;
    user->classes.push_back(record);
    return TRUE;
}

}  // namespace detail

ATOM RegisterClass(const WNDCLASS* windowClass)
{
    UserState* user = state();
    // The order matters: null and atom names are refused before the first character is read.
    if (user == nullptr || windowClass == nullptr || windowClass->lpszClassName == nullptr ||
        windowClass->lpfnWndProc == nullptr || IS_INTRESOURCE(windowClass->lpszClassName) ||
        windowClass->lpszClassName[0] == '\0') {
        return 0;
    }
    if (findClass(windowClass->lpszClassName) != nullptr || user->nextAtom == 0) return 0;
    auto record = classRecordOf(*windowClass, user->nextAtom);
    // After 0xFFFF the counter becomes 0, which marks the atoms as used up and makes later
    // registrations fail. Atoms of unregistered classes are not given out again.
    user->nextAtom = user->nextAtom == 0xFFFF ? 0 : static_cast<ATOM>(user->nextAtom + 1);
    user->classes.push_back(record);
    return record->atom;
}

BOOL UnregisterClass(LPCSTR className, HINSTANCE)
{
    if (className == nullptr) return FALSE;
    const std::shared_ptr<WindowClass> windowClass = findClass(className);
    if (windowClass == nullptr || windowClass->system) return FALSE;
    // As on Windows, a class stays while windows of it exist.
    for (const auto& [handle, window] : state()->windows) {
        // Compares the shared record itself, not the name.
        if (window->windowClass == windowClass) return FALSE;
    }
    std::erase(state()->classes, windowClass);
    return TRUE;
}

}  // namespace win16
