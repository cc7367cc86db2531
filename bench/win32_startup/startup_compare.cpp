// Start-up of a Win32 program against baseline programs, measured from outside
// them: the time from the start of the process until its window is shown and
// painted, and the peak working set of the process. The runs take the programs
// in turn, and the median of each measure is compared with each baseline's.
//
// Usage: startup_compare RUNS PROGRAM BASELINE...
//
// Shown and painted: the process has a visible top-level window and has gone
// idle waiting for input (WaitForInputIdle): a window's first WM_PAINT is
// handled before its thread waits for input. Peak memory: the peak working set
// of the process once its window is shown and painted, read just before it is
// asked to close (WM_CLOSE, as the close box does): wine forgets an ended
// process's counters.

#include <windows.h>

// After windows.h, whose types it uses.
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

const wchar_t* fileName(const wchar_t* path)
{
    const wchar_t* name = std::wcsrchr(path, L'\\');
    return name ? name + 1 : path;
}

}  // namespace

int wmain(int argc, wchar_t* argv[])
{
    if (argc < 4) {
        std::fwprintf(stderr, L"usage: startup_compare RUNS PROGRAM BASELINE...\n");
        return 2;
    }
    const int runs = std::max(1, _wtoi(argv[1]));
    const std::vector<const wchar_t*> programs(argv + 2, argv + argc);  // the program first
    // One start of each first, unmeasured: the system's files are then cached
    // alike for all.
    for (const wchar_t* program : programs)
        measure(program);
    std::vector<std::vector<double>> times(programs.size()), peaks(programs.size());
    for (int run = 0; run < runs; ++run) {
        for (std::size_t i = 0; i < programs.size(); ++i) {
            const Sample sample = measure(programs[i]);
            times[i].push_back(sample.milliseconds);
            peaks[i].push_back(sample.peakKilobytes);
        }
    }
    const double programTime = median(times[0]), programPeak = median(peaks[0]);
    for (std::size_t i = 1; i < programs.size(); ++i) {
        const double baselineTime = median(times[i]), baselinePeak = median(peaks[i]);
        std::printf("== %ls against %ls\n", fileName(programs[0]), fileName(programs[i]));
        std::printf("%-22s %12s %12s %8s\n", "median of runs", "program", "baseline", "ratio");
        std::printf("%-22s %12.1f %12.1f %8.3f\n", "shown and painted, ms", programTime, baselineTime,
                    programTime / baselineTime);
        std::printf("%-22s %12.0f %12.0f %8.3f\n", "peak working set, KiB", programPeak, baselinePeak,
                    programPeak / baselinePeak);
    }
    std::printf("runs: %d each, in turn; target: each ratio at most 1.05\n", runs);
    return 0;
}
