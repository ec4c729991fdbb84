// The cost of what the user does with a window's caption on a 1920 x 1080
// headless screen: one step of dragging a 400 x 300 dialog with a dozen
// bordered children over a full-screen window (the window moved, the screen
// under it carried along, its frames and client painted again), and opening
// and closing the system menu with the keys. Both must fit well inside one
// display refresh (16 ms), the pace at which a host delivers pointer moves.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench_summary.h"
#include "host/headless/headless_host.h"
#include "win16/session.h"
#include "win16/windows.h"

namespace {

constexpr double refreshSeconds = 0.016;

long menusOpened = 0;

win16::LRESULT dialogProcedure(win16::HWND window, win16::UINT message, win16::WPARAM wParam, win16::LPARAM lParam)
{
    if (message == win16::WM_INITMENU) ++menusOpened;
    return win16::DefWindowProc(window, message, wParam, lParam);
}

class DialogOverScreen {
public:
    DialogOverScreen() : host_(1920, 1080), session_(host_)
    {
        win16::WNDCLASS windowClass{};
        windowClass.lpfnWndProc = win16::DefWindowProc;
        windowClass.hbrBackground = static_cast<win16::HBRUSH>(win16::COLOR_WINDOW + 1);
        windowClass.lpszClassName = "Plain";
        win16::RegisterClass(&windowClass);
        windowClass.style = win16::CS_SAVEBITS;
        windowClass.lpfnWndProc = dialogProcedure;
        windowClass.lpszClassName = "Saving";
        win16::RegisterClass(&windowClass);
        below_ = win16::CreateWindow("Plain", "", win16::WS_POPUP | win16::WS_VISIBLE, 0, 0, 1920, 1080, 0, 0, 0, nullptr);
        dialog_ = win16::CreateWindowEx(win16::WS_EX_DLGMODALFRAME, "Saving", "Generate Gyrelles",
                                        win16::WS_POPUP | win16::WS_CAPTION | win16::WS_SYSMENU | win16::WS_VISIBLE,
                                        700, 400, 400, 300, below_, 0, 0, nullptr);
        for (std::int16_t item = 0; item < 12; ++item) {
            win16::CreateWindow("Plain", "", win16::WS_CHILD | win16::WS_VISIBLE | win16::WS_BORDER,
                                static_cast<std::int16_t>(10 + (item % 3) * 120), static_cast<std::int16_t>(10 + (item / 3) * 60),
                                100, 24, dialog_, static_cast<win16::HMENU>(100 + item), 0, nullptr);
        }
        pump();
    }

    void pump()
    {
        win16::MSG message;
        while (win16::PeekMessage(&message, 0, 0, 0, win16::PM_REMOVE)) win16::DispatchMessage(&message);
    }

    host::HeadlessHost& host() { return host_; }
    win16::HWND dialog() const { return dialog_; }

private:
    host::HeadlessHost host_;
    win16::Session session_;
    win16::HWND below_ = 0;
    win16::HWND dialog_ = 0;
};

void dragStep(benchmark::State& state)
{
    DialogOverScreen screen;
    std::int16_t x = 700;
    for (auto _ : state) {
        x = static_cast<std::int16_t>(x == 700 ? 703 : 700);
        win16::MoveWindow(screen.dialog(), x, 400, 400, 300, win16::TRUE);
        screen.pump();
    }
}
BENCHMARK(dragStep)->Name("nonclient/DragStep")->Unit(benchmark::kMicrosecond)->Repetitions(5);

void systemMenu(benchmark::State& state)
{
    DialogOverScreen screen;
    menusOpened = 0;
    long iterations = 0;
    for (auto _ : state) {
        ++iterations;
        // The Escape is due now, so the menu's loop reads it at once.
        screen.host().scheduleKeyPress(screen.host().tickCount(), win16::VK_ESCAPE, 0x1B);
        win16::SendMessage(screen.dialog(), win16::WM_SYSCOMMAND, win16::SC_KEYMENU, ' ');
        screen.pump();
    }
    if (menusOpened != iterations || !win16::IsWindow(screen.dialog())) state.SkipWithError("the menu did not open");
}
BENCHMARK(systemMenu)->Name("nonclient/SystemMenuOpenAndClose")->Unit(benchmark::kMicrosecond)->Repetitions(5);

}  // namespace

int main(int argc, char** argv)
{
    FastestRunReporter reporter;
    if (!runBenchmarks(argc, argv, reporter)) return 1;
    const double drag = reporter.seconds("nonclient/DragStep");
    const double menu = reporter.seconds("nonclient/SystemMenuOpenAndClose");
    std::printf("nonclient: a drag step %.0f us (%.1f%% of a 16 ms refresh), the system menu opened and closed %.0f us "
                "(%.1f%%)\n",
                drag * 1e6, 100.0 * drag / refreshSeconds, menu * 1e6, 100.0 * menu / refreshSeconds);
    return 0;
}
