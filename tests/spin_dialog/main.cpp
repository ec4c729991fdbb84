// main() of the spin-dialog program: shows the test dialog with the spin
// arrow on the X display, in desktop mode as setup dialogs are shown, and
// says on standard output where the arrow lies ("arrow LEFT TOP RIGHT
// BOTTOM", screen pixels), every report the dialog handles ("report CODE
// VALUE") and how the dialog ended ("dialog ANSWER"), one line each, for
// tests/e2e. It is no part of the product.
#include <cstdio>
#include <memory>

#include "apps/environment.h"
#include "arrow/spin_dialog.h"
#include "host/x11/x11_host.h"
#include "win16/session.h"

int main(int argc, char**)
{
    if (argc != 1) {
        std::fprintf(stderr, "usage: spin_dialog\n");
        return 2;
    }
    host::X11HostOptions options;
    options.kind = host::ScreenKind::Desktop;
    std::unique_ptr<host::X11Host> display;
    try {
        display = std::make_unique<host::X11Host>(options);
    } catch (const host::X11Error& failure) {
        std::fprintf(stderr, "spin_dialog: %s\n", failure.what());
        return 1;
    }
    win16::Session session(*display, win16::SessionSettings{.fontFolder = fontFolderFromEnvironment()});
    spin_testing::SpinDialog spin;
    spin.onOpen = [](win16::HWND dialog) {
        win16::RECT rect;
        win16::GetWindowRect(win16::GetDlgItem(dialog, spin_testing::SPIN_ARROW_ID), &rect);
        std::printf("arrow %d %d %d %d\n", rect.left, rect.top, rect.right, rect.bottom);
        std::fflush(stdout);
    };
    spin.onReport = [](const spin_testing::SpinReport& report) {
        std::printf("report %u %d\n", static_cast<unsigned>(report.code), report.value);
        std::fflush(stdout);
    };
    const std::int16_t answer = spin_testing::runSpinDialog(spin);
    std::printf("dialog %d\n", answer);
    return 0;
}
