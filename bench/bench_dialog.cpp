// The cost of opening a dialog: a dozen buttons, boxes, frames and texts in
// the 8-point Helv over a full-screen window on a 1920 x 1080 headless
// screen, made from its template, set up and painted until nothing waits.
// The counter of55ms is that time as a fraction of the 55 ms of one timer
// tick, which the saver's scene must not lose behind a prompt.
#include <benchmark/benchmark.h>

#include <chrono>

#include "host/headless/headless_host.h"
#include "resources/resources.h"
#include "win16/gdi/text_services.h"
#include "win16/kernel/resources.h"
#include "win16/session.h"
#include "win16/windows.h"

namespace {

using namespace win16;

// WS_GROUP marks where a group starts, so the radio buttons 8 to 10 belong to the group that item
// 7 opens and item 11 ends. The ids 1, 10 and 13 are repeated in dialogProcedure and must change
// together with it.
constexpr DialogItem items[] = {
    {"STATIC", "", 1, 3, 3, 32, 32, SS_ICON | WS_VISIBLE},
    {"STATIC", "The screen saver you are using is password protected.", 2, 31, 3, 140, 20, SS_LEFT | WS_VISIBLE},
    {"STATIC", "&Count:", 3, 31, 26, 40, 10, SS_RIGHT | WS_VISIBLE},
    {"BUTTON", "OK", IDOK, 180, 6, 46, 14, BS_DEFPUSHBUTTON | WS_VISIBLE | WS_TABSTOP | WS_GROUP},
    {"BUTTON", "Cancel", IDCANCEL, 180, 24, 46, 14, BS_PUSHBUTTON | WS_VISIBLE | WS_TABSTOP},
    {"BUTTON", "&Help", 6, 180, 42, 46, 14, BS_PUSHBUTTON | WS_VISIBLE | WS_TABSTOP},
    {"BUTTON", "Effects", 7, 3, 40, 80, 60, BS_GROUPBOX | WS_VISIBLE | WS_GROUP},
    {"BUTTON", "Bugify", 8, 9, 52, 60, 12, BS_AUTORADIOBUTTON | WS_VISIBLE | WS_TABSTOP},
    {"BUTTON", "Striped", 9, 9, 66, 60, 12, BS_AUTORADIOBUTTON | WS_VISIBLE},
    {"BUTTON", "Random", 10, 9, 80, 60, 12, BS_AUTORADIOBUTTON | WS_VISIBLE},
    {"BUTTON", "Password Options", 11, 90, 60, 86, 40, BS_GROUPBOX | WS_VISIBLE | WS_GROUP},
    {"BUTTON", "&Password Protected", 12, 96, 74, 76, 12, BS_AUTOCHECKBOX | WS_VISIBLE | WS_TABSTOP},
    {"BUTTON", "Shifted", 13, 96, 86, 76, 12, BS_AUTOCHECKBOX | WS_VISIBLE | WS_TABSTOP},
};

// clang-format off
constexpr DialogTemplate dialogTemplate{WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
                                        300, 200, 232, 104, "Setup", 8, "Helv", items};
// clang-format on

BOOL dialogProcedure(HWND dialog, UINT message, WPARAM, LPARAM)
{
    // This message arrives while the dialog is being created, so the setup is part of the timed
    // opening. Returning TRUE leaves the initial focus to the dialog manager.
    if (message == WM_INITDIALOG) {
        SendDlgItemMessage(dialog, 1, STM_SETICON, LoadIcon(0, IDI_EXCLAMATION), 0);
        CheckDlgButton(dialog, 10, BST_CHECKED);
        CheckDlgButton(dialog, 13, BST_CHECKED);
        return TRUE;
    }
    return FALSE;
}

// Returns once the queue is empty instead of waiting for more. Paint messages come up only when
// nothing else is queued, so by then the windows have been painted too.
void pump()
{
    MSG message;
    while (PeekMessage(&message, 0, 0, 0, PM_REMOVE)) DispatchMessage(&message);
}

void BM_OpenDialog(benchmark::State& state)
{
    host::HeadlessHost host(1920, 1080);
    Session session(host);
    // Another font source would draw other glyphs at another cost, so the run reports an error
    // instead of a figure.
    if (detail::fontSourceKind() != gdi::text::FontSourceKind::Bitmap) {
        state.SkipWithError("the 100-dpi bitmap fonts are missing");
        return;
    }
    // Has to come before the first dialog is made, whose setup loads the exclamation icon.
    registerSystemIcons(std::span<const IconPicture>(systemIconPictures, systemIconCount));
    WNDCLASS saver{};
    saver.lpfnWndProc = DefWindowProc;
    saver.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    saver.lpszClassName = "Behind";
    RegisterClass(&saver);
    const HWND behind = CreateWindow("Behind", "", WS_POPUP | WS_VISIBLE, 0, 0, 1920, 1080, 0, 0, 0, nullptr);
    // Paints the black window now, so that the first timed opening does not pay for it.
    pump();
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const HWND dialog = CreateDialogIndirect(programInstance(), &dialogTemplate, behind, dialogProcedure);
        pump();
        // The clock stops after the painting and before the dialog is destroyed, so taking it down
        // is not counted.
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(elapsed);
        seconds += elapsed;
        if (dialog == 0) {
            state.SkipWithError("the dialog could not be made");
            return;
        }
        DestroyWindow(dialog);
        // Repaints what the dialog had covered, so the next opening starts from a settled screen
        // with an empty queue.
        pump();
    }
    // kAvgIterations divides by the number of iterations: 100 openings in 0.11 s give 0.11 / 0.055
    // / 100 = 0.02, or 2 percent of a tick.
    state.counters["of55ms"] = benchmark::Counter(seconds / 0.055, benchmark::Counter::kAvgIterations);
}
// With UseManualTime the reported time is what SetIterationTime was given, so each completed
// iteration has to call it.
BENCHMARK(BM_OpenDialog)->Unit(benchmark::kMicrosecond)->UseManualTime()->Repetitions(5);

}  // namespace

BENCHMARK_MAIN();
