// What USER offers the rest of our Windows layer and the control classes: its
// start within a session, the timer granularity, the message-filter call that
// every modal loop makes, far pointers for messages that carry an address, the
// records the system's own window classes keep, their registration, and the
// one query of the dialog manager a control makes (the group of a radio
// button). USER's records are in state.h.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "win16/host.h"
#include "win16/windows.h"

namespace win16::detail {

// Fills the session's fresh USER record: the desktop window and the cursor.
void startUser(Host& host);

void setTimerGranularity(unsigned milliseconds);
// Where WinHelp finds the system's help pages; empty for none.
void setHelpFolder(const std::filesystem::path& folder);

// What the message loop does before it waits, and Session::presentIfChanged:
// tells the host of the visible top-level windows when they, their order or
// the active one changed since it was last told, then presents the frame if
// it changed. It is the one place where the host hears of the windows.
void presentScreen(Host& host);

// For modal loops: hands a message to the message-filter hooks before the loop
// dispatches it; a non-zero answer means a hook took the message.
LRESULT callMessageFilter(MSG& message, std::int16_t code);

// For loops of their own, like a scroll bar's while its button is held: waits
// until input comes, a timer or the caret's blink is due, or the deadline (a
// tick count) is reached, and presents the frame first. The deadline counts
// only while a timer runs or input may still come, so a held button that can
// never be let go does not keep a headless run going forever.
void waitForMessage(std::optional<std::uint32_t> deadline);

// An address lent to a message for as long as this object lives, as a 32-bit
// far pointer that fits an LPARAM: WM_SETTEXT, WM_GETTEXT and WM_CREATE's data
// carry one. A 64-bit address cannot travel in an LPARAM, so a table maps the
// value back while the call lasts; 0 stands for NULL.
class FarPointer {
public:
    explicit FarPointer(const void* address);
    ~FarPointer();
    FarPointer(const FarPointer&) = delete;
    FarPointer& operator=(const FarPointer&) = delete;
    LPARAM value() const { return value_; }

private:
    LPARAM value_ = 0;
};
// The address a far pointer stands for, or nullptr for 0, an unknown value or
// one whose lending has ended.
void* farAddress(LPARAM value);

// The session's lasting solid brush of a system colour, which the system's own
// windows (frames, menus, dialogs, controls) paint with, as Windows' own
// drawing does: nothing to make or delete for each paint.
HBRUSH systemColourBrush(std::int16_t colour);

// Registers one of the system's own window classes (a control class, the
// dialog class) under its fixed atom, at the start of a session; the program
// cannot unregister it. FALSE when the name or the atom is taken.
BOOL registerSystemClass(const WNDCLASS& windowClass, ATOM atom);

// The name of the dialog class, whose window procedure is DefDlgProc.
inline constexpr const char* dialogClassName = "#32770";

// The controls of the group that holds the control, in dialog order, enabled
// or not: from the nearest WS_GROUP control at or before it up to the next.
// An automatic radio button unchecks the others of its group by it.
std::vector<HWND> dialogGroup(HWND parent, HWND control);

// What a window of one of the system's own classes (a dialog, a control) keeps
// beyond the window record. Each class derives its record from this one; the
// window owns it and it goes with the window.
struct WindowExtension {
    virtual ~WindowExtension() = default;
};
WindowExtension* windowExtensionBase(HWND window);
// Gives the window its record, replacing any it had. FALSE for no window.
BOOL setWindowExtension(HWND window, std::unique_ptr<WindowExtension> record);
// The record of the given kind that the window keeps, or nullptr for another
// kind of window or none.
template <class Record>
Record* windowExtension(HWND window)
{
    return dynamic_cast<Record*>(windowExtensionBase(window));
}

}  // namespace win16::detail
