// USER's start within a session: the desktop window that lies under every
// other window, the cursor where the host has it, and the host's clock.
#include <algorithm>
#include <cstdlib>

#include "win16/gdi/gdi.h"
#include "win16/user/state.h"
#include "win16/user/user.h"

namespace win16 {
namespace user {
namespace {

unsigned timerGranularityFromEnvironment()
{
    const char* text = std::getenv("GYRELLES_TIMER_MS");
    if (text == nullptr || *text == '\0') return 55;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (*end != '\0' || value < 1 || value > 60000) return 55;
    return static_cast<unsigned>(value);
}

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
    user.granularity = timerGranularityFromEnvironment();
    host.cursorPosition(user.cursorX, user.cursorY);
    user.cursor = LoadCursor(0, IDC_ARROW);
    createDesktop();
}

}  // namespace detail
}  // namespace win16
