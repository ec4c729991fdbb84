// Brings the parts of our Windows layer up in order on one record, and hands
// each part its own state for as long as the session runs.
#include "win16/session.h"

#include <stdexcept>

#include "win16/controls/controls.h"
#include "win16/gdi/gdi.h"
#include "win16/kernel/kernel.h"
#include "win16/session_state.h"
#include "win16/user/user.h"

namespace win16 {
namespace {
detail::SessionState* running = nullptr;
}

Host* detail::host() { return running != nullptr ? &running->host : nullptr; }
kernel::KernelState* kernel::state() { return running != nullptr ? &running->kernel : nullptr; }
gdi::GdiState* gdi::state() { return running != nullptr ? &running->gdi : nullptr; }
user::UserState* user::state() { return running != nullptr ? &running->user : nullptr; }
trace::TraceState* trace::state() { return running != nullptr ? &running->trace : nullptr; }

Session::Session(Host& host, const SessionSettings& settings)
{
    if (running != nullptr) throw std::logic_error("one win16 session at a time");
    state_ = std::make_unique<detail::SessionState>(host);
    running = state_.get();
    detail::startGdi(host, settings.fontFolder);
    detail::startUser(host);
    controls::registerControlClasses();
    detail::setTimerGranularity(settings.timerGranularityMs);
    state_->kernel.unreadableProfile = settings.unreadableProfile;
    state_->kernel.profileOverrides = settings.profileOverrides;
    detail::setHelpFolder(settings.helpFolder);
}

Session::~Session() { running = nullptr; }

FrameView Session::frame() const { return detail::frame(); }
const SystemColours& Session::systemColours() const { return detail::systemColours(); }
std::size_t Session::liveGdiObjects() const { return detail::liveGdiObjects(); }
std::size_t Session::liveGlobalBlocks() const { return detail::liveGlobalBlocks(); }
std::size_t Session::liveProcInstances() const { return detail::liveProcInstances(); }
std::size_t Session::wideLineFills() const { return state_->gdi.wideLines.fills; }
void Session::setPaletteCapability(PaletteCapability capability) { detail::setPaletteCapability(capability); }
void Session::setProcInstances(ProcInstances availability) { detail::setProcInstances(availability); }
void Session::setTimerGranularity(unsigned milliseconds) { detail::setTimerGranularity(milliseconds); }
void Session::presentIfChanged() { detail::presentScreen(state_->host); }

}  // namespace win16
