// Start-up of a program against a baseline program on an X display, measured
// from outside the two: the time from the start of the process until its first
// window is shown and painted, and the peak resident memory of the process.
// The runs alternate between the two programs, in one session, and the median
// of each measure is compared.
//
// Usage: startup_compare RUNS PROGRAM BASELINE
//
// Shown and painted: the process has mapped its first top-level window and the
// pixel at the window's centre is no longer black. The display must start with
// a black root window (Xvfb -br): a Qt window has no background of its own, so
// until its first frame is drawn its centre shows the root's black.
// Peak memory: the maximum resident set size of the process, which is asked to
// close (WM_DELETE_WINDOW, as a close box does) once it has painted, and waited
// for.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Sample {
    double milliseconds;
    long peakKilobytes;
};

[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "startup_compare: %s\n", what.c_str());
    std::exit(1);
}

// A window can vanish between the map and the read of its pixel.
int ignoreErrors(Display*, XErrorEvent*)
{
    return 0;
}

// The next top-level window mapped on the display, within ten seconds.
Window nextMappedWindow(Display* display)
{
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < deadline) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect)
                return event.xmap.window;
        }
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, 10);
    }
    fail("no window was mapped within ten seconds");
}

bool centrePainted(Display* display, Window window)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes))
        return false;
    XImage* image = XGetImage(display, window, attributes.width / 2, attributes.height / 2, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return false;
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return pixel != 0;
}

void askToClose(Display* display, Window window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

Sample measure(Display* display, const char* program)
{
    XSync(display, False);
    while (XPending(display)) {
        XEvent stale;
        XNextEvent(display, &stale);
    }

    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child < 0)
        fail("cannot fork");
    if (child == 0) {
        // The programs' own messages would only interleave with the table.
        const int nothing = open("/dev/null", O_WRONLY);
        dup2(nothing, STDOUT_FILENO);
        dup2(nothing, STDERR_FILENO);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }

    const Window window = nextMappedWindow(display);
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (!centrePainted(display, window)) {
        if (Clock::now() > deadline)
            fail(std::string(program) + " did not paint its window");
        usleep(200);
    }
    const Clock::time_point painted = Clock::now();

    askToClose(display, window);
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child)
        fail("lost the child process");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        fail(std::string(program) + " did not end with exit code 0");
    return {std::chrono::duration<double, std::milli>(painted - start).count(), usage.ru_maxrss};
}

template <typename T>
T median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

struct Summary {
    double milliseconds;
    long peakKilobytes;
};

Summary summarize(const std::vector<Sample>& samples)
{
    std::vector<double> times;
    std::vector<long> peaks;
    for (const Sample& sample : samples) {
        times.push_back(sample.milliseconds);
        peaks.push_back(sample.peakKilobytes);
    }
    return {median(times), median(peaks)};
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s RUNS PROGRAM BASELINE\n", argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    const char* program = argv[2];
    const char* baseline = argv[3];
    if (runs < 1)
        fail("RUNS must be at least 1");

    Display* display = XOpenDisplay(nullptr);
    if (!display)
        fail("cannot open the display");
    XSetErrorHandler(ignoreErrors);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);

    // One run of each first, unmeasured, fills the file and font caches.
    measure(display, program);
    measure(display, baseline);

    std::vector<Sample> programSamples;
    std::vector<Sample> baselineSamples;
    for (int run = 0; run < runs; ++run) {
        // Alternating which goes first cancels a drift of the machine's load.
        if (run % 2 == 0) {
            programSamples.push_back(measure(display, program));
            baselineSamples.push_back(measure(display, baseline));
        } else {
            baselineSamples.push_back(measure(display, baseline));
            programSamples.push_back(measure(display, program));
        }
    }
    XCloseDisplay(display);

    const Summary ours = summarize(programSamples);
    const Summary base = summarize(baselineSamples);
    std::printf("%-16s %8s %12s\n", "median of", "shown, ms", "peak RSS, KB");
    std::printf("%-16s %8.1f %12ld\n", "program", ours.milliseconds, ours.peakKilobytes);
    std::printf("%-16s %8.1f %12ld\n", "baseline", base.milliseconds, base.peakKilobytes);
    std::printf("ratio start-up %.3f, peak memory %.3f (program / baseline, %d runs each)\n",
                ours.milliseconds / base.milliseconds,
                static_cast<double>(ours.peakKilobytes) / static_cast<double>(base.peakKilobytes), runs);
    return 0;
}
