// Brings the parts of our Windows layer up in order and down in reverse.
#include "win16/session.h"

#include <stdexcept>

#include "win16/gdi/gdi.h"
#include "win16/kernel/kernel.h"
#include "win16/user/user.h"

namespace win16 {
namespace {
Session* currentSession = nullptr;
}

Session::Session(Host& host) : host_(host)
{
    if (currentSession != nullptr) throw std::logic_error("one win16 session at a time");
    currentSession = this;
    detail::startKernel(host);
    detail::startGdi(host);
    detail::startUser(host);
}

Session::~Session()
{
    detail::stopUser();
    detail::stopGdi();
    detail::stopKernel();
    currentSession = nullptr;
}

Session* Session::current() { return currentSession; }

FrameView Session::frame() const { return detail::frame(); }
const SystemColours& Session::systemColours() const { return detail::systemColours(); }
std::size_t Session::liveGdiObjects() const { return detail::liveGdiObjects(); }
std::size_t Session::liveGlobalBlocks() const { return detail::liveGlobalBlocks(); }
std::size_t Session::liveProcInstances() const { return detail::liveProcInstances(); }
void Session::setPaletteCapability(PaletteCapability capability) { detail::setPaletteCapability(capability); }
void Session::setProcInstances(ProcInstances availability) { detail::setProcInstances(availability); }
void Session::setTimerGranularity(unsigned milliseconds) { detail::setTimerGranularity(milliseconds); }
void Session::presentIfChanged() { detail::presentIfChanged(host_); }
void Session::resizeScreen(int width, int height) { detail::resizeScreen(width, height); }

}  // namespace win16
