// The cost of a keystroke in a focused edit field on a 1920 x 1080 headless
// screen: the character goes in (or Backspace takes it out again), the parent
// hears EN_UPDATE and EN_CHANGE, and the field is painted anew with its caret,
// as a user typing into the setup or password dialogs makes it happen. The
// figure that matters is its share of one 55 ms timer tick.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench_summary.h"
#include "host/headless/headless_host.h"
#include "win16/gdi/allocation_counter.h"
#include "win16/gdi/text_services.h"
#include "win16/session.h"
#include "win16/windows.h"

namespace {

win16::LRESULT parentProcedure(win16::HWND window, win16::UINT message, win16::WPARAM wParam, win16::LPARAM lParam)
{
    return win16::DefWindowProc(window, message, wParam, lParam);
}

// A dialog-like white window over the whole screen with one focused field in
// the dialog font, holding a short text.
class FocusedField {
public:
    explicit FocusedField(win16::DWORD style) : host_(1920, 1080), session_(host_)
    {
        win16::WNDCLASS windowClass{};
        windowClass.lpfnWndProc = parentProcedure;
        windowClass.hbrBackground = static_cast<win16::HBRUSH>(win16::COLOR_WINDOW + 1);
        windowClass.lpszClassName = "BenchParent";
        win16::RegisterClass(&windowClass);
        parent_ = win16::CreateWindow("BenchParent", "", win16::WS_POPUP | win16::WS_VISIBLE, 0, 0, 1920, 1080, 0, 0, 0,
                                      nullptr);
        font_ = win16::CreateFont(-11, 0, 0, 0, win16::FW_NORMAL, 0, 0, 0, win16::ANSI_CHARSET, 0, 0, 0,
                                  win16::VARIABLE_PITCH | win16::FF_SWISS, "MS Sans Serif");
        field_ = win16::CreateWindow("EDIT", "Gyrelles", win16::WS_CHILD | win16::WS_VISIBLE | win16::WS_BORDER | style,
                                     900, 500, 120, 21, parent_, 107, 0, nullptr);
        win16::SendMessage(field_, win16::WM_SETFONT, font_, 0);
        win16::SetFocus(field_);
        win16::SendMessage(field_, win16::EM_SETSEL, 0, win16::MAKELONG(8, 8));
        win16::MSG message;
        while (win16::PeekMessage(&message, 0, 0, 0, win16::PM_REMOVE)) win16::DispatchMessage(&message);
    }
    ~FocusedField()
    {
        win16::DestroyWindow(parent_);
        win16::DeleteObject(font_);
    }
    void keystroke(bool typing)
    {
        win16::SendMessage(field_, win16::WM_CHAR, typing ? 'x' : win16::VK_BACK, 1);
    }

private:
    host::HeadlessHost host_;
    win16::Session session_;
    win16::HWND parent_ = 0;
    win16::HWND field_ = 0;
    win16::HFONT font_ = 0;
};

void measure(benchmark::State& state, win16::DWORD style)
{
    FocusedField field(style);
    if (win16::detail::fontSourceKind() != win16::gdi::text::FontSourceKind::Bitmap) {
        state.SkipWithError("the 100-dpi bitmap fonts are missing");
        return;
    }
    field.keystroke(true);
    field.keystroke(false);
    bool typing = true;
    long allocations = 0;
    for (auto _ : state) {
        allocation_counter::Scope scope;
        field.keystroke(typing);
        allocations += scope.count();
        typing = !typing;
    }
    state.counters["allocations"] = benchmark::Counter(static_cast<double>(allocations),
                                                       benchmark::Counter::kAvgIterations);
}

void keystroke(benchmark::State& state) { measure(state, 0); }
BENCHMARK(keystroke)->Name("edit/Keystroke")->Unit(benchmark::kMicrosecond)->Repetitions(5);

void passwordKeystroke(benchmark::State& state) { measure(state, win16::ES_PASSWORD); }
BENCHMARK(passwordKeystroke)->Name("edit/PasswordKeystroke")->Unit(benchmark::kMicrosecond)->Repetitions(5);

}  // namespace

int main(int argc, char** argv)
{
    FastestRunReporter reporter;
    if (!runBenchmarks(argc, argv, reporter)) return 1;
    const double plain = reporter.seconds("edit/Keystroke");
    const double password = reporter.seconds("edit/PasswordKeystroke");
    std::printf("edit: a keystroke repainted in a focused field %.1f us (%.4f %% of a 55 ms tick), "
                "in a password field %.1f us (%.4f %%)\n",
                plain * 1e6, 100 * plain / 0.055, password * 1e6, 100 * password / 0.055);
    return 0;
}
