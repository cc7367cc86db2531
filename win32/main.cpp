// algebra-solver: solves six kinds of school algebra problems in one window.

#include <windows.h>

#include <memory>

#include "win32/application.h"
#include "win32/main_window.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    return algebra::win32::runProgram(instance, [](algebra::win32::Application& application) {
        return std::make_unique<algebra::win32::TForm1>(application);
    });
}
