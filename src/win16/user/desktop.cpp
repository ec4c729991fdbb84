// USER's start within a session: the desktop window that lies under every
// other window, the cursor where the host has it, and the host's clock. The
// system's window classes come from the control classes' table, which the
// session registers next.
#include "win16/gdi/gdi.h"
#include "win16/session.h"
#include "win16/user/state.h"
#include "win16/user/user.h"

namespace win16 {
namespace user {
namespace {

void createDesktop()
{
    auto desktopClass = std::make_shared<WindowClass>();
    desktopClass->name = "#32769";
    desktopClass->procedure = DefWindowProc;
    auto desktop = std::make_unique<Window>();
    desktop->handle = allocateWindowHandle();
    desktop->windowClass = desktopClass;
    desktop->procedure = DefWindowProc;
    desktop->style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN;
    desktop->rect = screenArea();
    desktop->life = Life::Alive;
    state()->desktop = desktop->handle;
    state()->windows.emplace(desktop->handle, std::move(desktop));
}

}  // namespace

std::uint32_t now()
{
    const Host* host = detail::host();
    return host != nullptr ? host->tickCount() : 0;
}

}  // namespace user

namespace detail {

using namespace user;

void startUser(Host& host)
{
    UserState& user = *state();
    host.cursorPosition(user.cursorX, user.cursorY);
    user.cursor = LoadCursor(0, IDC_ARROW);
    createDesktop();
}

}  // namespace detail
}  // namespace win16
