// algebra-solver: solves six kinds of school algebra problems in one window.

#include "ui/application.h"
#include "ui/main_window.h"

int main(int argc, char* argv[])
{
    return algebra::runProgram(argc, argv, [] { return std::make_unique<algebra::TForm1>(); });
}
