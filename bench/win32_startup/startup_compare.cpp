// Start-up of a Win32 program against a baseline program, measured from
// outside the two: the time from the start of the process until its window is
// shown and painted, and the peak working set of the process. The runs
// alternate between the two programs, and the median of each measure is
// compared.
//
// Usage: startup_compare RUNS PROGRAM BASELINE
//
// Shown and painted: the process has a visible top-level window and has gone
// idle waiting for input (WaitForInputIdle): a window's first WM_PAINT is
// handled before its thread waits for input. Peak memory: the peak working set
// of the process once its window is shown and painted, read just before it is
// asked to close (WM_CLOSE, as the close box does): wine forgets an ended
// process's counters.

#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

struct Sample {
    double milliseconds;
    double peakKilobytes;
};

struct Search {
    DWORD process;
    HWND found;
};

BOOL CALLBACK findVisibleWindow(HWND window, LPARAM data)
{
    auto& search = *reinterpret_cast<Search*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    RECT bounds{};
    GetWindowRect(window, &bounds);
    if (owner == search.process && IsWindowVisible(window) && bounds.right > bounds.left) {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

HWND visibleWindowOf(DWORD process)
{
    Search search{process, nullptr};
    EnumWindows(findVisibleWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

Sample measure(const wchar_t* program)
{
    LARGE_INTEGER frequency, start, shown;
    QueryPerformanceFrequency(&frequency);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::wstring commandLine = L"\"" + std::wstring(program) + L"\"";
    QueryPerformanceCounter(&start);
    if (!CreateProcessW(program, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        std::fwprintf(stderr, L"startup_compare: cannot start %ls\n", program);
        std::exit(1);
    }
    HWND window = nullptr;
    for (int i = 0; i < 10000 && !window; ++i) {
        WaitForInputIdle(process.hProcess, 10000);
        window = visibleWindowOf(process.dwProcessId);
        if (!window)
            Sleep(1);
    }
    QueryPerformanceCounter(&shown);
    // Read while the process lives: wine reads it from the system's process
    // table, which forgets a process once it has ended.
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    GetProcessMemoryInfo(process.hProcess, &memory, sizeof memory);
    PostMessageW(window, WM_CLOSE, 0, 0);
    WaitForSingleObject(process.hProcess, 10000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return {1000.0 * static_cast<double>(shown.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart),
            static_cast<double>(memory.PeakWorkingSetSize) / 1024.0};
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

int wmain(int argc, wchar_t* argv[])
{
    if (argc != 4) {
        std::fwprintf(stderr, L"usage: startup_compare RUNS PROGRAM BASELINE\n");
        return 2;
    }
    const int runs = std::max(1, _wtoi(argv[1]));
    // One start of each first, unmeasured: the system's files are then cached
    // alike for both.
    measure(argv[2]);
    measure(argv[3]);
    std::vector<double> programTimes, programPeaks, baselineTimes, baselinePeaks;
    for (int run = 0; run < runs; ++run) {
        const Sample program = measure(argv[2]);
        const Sample baseline = measure(argv[3]);
        programTimes.push_back(program.milliseconds);
        programPeaks.push_back(program.peakKilobytes);
        baselineTimes.push_back(baseline.milliseconds);
        baselinePeaks.push_back(baseline.peakKilobytes);
    }
    const double programTime = median(programTimes), baselineTime = median(baselineTimes);
    const double programPeak = median(programPeaks), baselinePeak = median(baselinePeaks);
    std::printf("%-22s %12s %12s %8s\n", "median of runs", "program", "baseline", "ratio");
    std::printf("%-22s %12.1f %12.1f %8.3f\n", "shown and painted, ms", programTime, baselineTime,
                programTime / baselineTime);
    std::printf("%-22s %12.0f %12.0f %8.3f\n", "peak working set, KiB", programPeak, baselinePeak,
                programPeak / baselinePeak);
    std::printf("runs: %d each, alternating; target: each ratio at most 1.05\n", runs);
    return 0;
}
