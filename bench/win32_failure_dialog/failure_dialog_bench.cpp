// The Win32 failure dialog against the length of what failed: the time from
// the press of the calculate button (the mouse's release, as a click ends) to
// the task dialog created and drawn, with the first field of the linear
// equation holding a short invalid number and holding a megabyte of digits,
// Cyrillic, Arabic digits, emoji, a right-to-left override and markup. The
// runs alternate between the two in one program; prints the median of each
// and their ratio, and judges nothing.
//
// Usage (under wine, on a display): win32_failure_dialog_bench.exe [RUNS]   (9 each)

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/median.h"
#include "tests/win32/program_thread.h"
#include "window/controls.h"

namespace {

using Clock = std::chrono::steady_clock;

}  // namespace

int main(int argc, char* argv[])
{
    using namespace algebra;
    using namespace algebra::win32;
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;

    test::ProgramThread program;
    std::atomic<long long> drawnAt{0};  // Clock ticks
    program.call([&] {
        program.form().mainForm().Button1Click();
        program.application().observeFailureDialog([&](HWND dialog) {
            UpdateWindow(dialog);
            drawnAt = Clock::now().time_since_epoch().count();
            PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        });
    });
    const Rect button = program.call([&] { return program.form().bounds(kCalculateButton); });

    const std::string piece = "12345абв٣٤😀\u202E<b>&</b>";
    std::string megabyte;
    while (megabyte.size() < (1U << 20))
        megabyte += piece;
    struct Input {
        const char* name;
        std::string text;
        std::vector<double> milliseconds;
    };
    std::vector<Input> inputs = {{"short", "abc", {}}, {"megabyte", megabyte, {}}};
    for (int run = 0; run < runs; ++run) {
        for (Input& input : inputs) {
            program.call([&] { program.form().setText(ControlId::Edit1, input.text); });
            program.waitIdle();
            drawnAt = 0;
            program.moveTo(button.left + 20, button.top + 10);
            program.button(MOUSEEVENTF_LEFTDOWN);
            const Clock::time_point pressed = Clock::now();
            program.button(MOUSEEVENTF_LEFTUP);
            program.leaveDoubleClickTime();
            while (drawnAt == 0 && Clock::now() - pressed < std::chrono::seconds(60))
                Sleep(1);
            program.waitIdle();
            if (drawnAt == 0) {
                std::fprintf(stderr, "win32_failure_dialog_bench: no failure dialog for the %s input\n", input.name);
                return 1;
            }
            const Clock::time_point drawn{Clock::duration{drawnAt.load()}};
            input.milliseconds.push_back(std::chrono::duration<double, std::milli>(drawn - pressed).count());
        }
    }

    const double shortMs = algebra::bench::median(inputs[0].milliseconds);
    const double megabyteMs = algebra::bench::median(inputs[1].milliseconds);
    std::printf("press to failure dialog drawn (Win32), median of %d runs each\n", runs);
    std::printf("  short input     %8.2f ms\n", shortMs);
    std::printf("  megabyte input  %8.2f ms\n", megabyteMs);
    std::printf("  ratio           %8.2f\n", megabyteMs / shortMs);
    return 0;
}
