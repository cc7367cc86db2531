// algebra-solver in a web page: solves six kinds of school algebra problems in one window.

#include "web/application.h"

int main()
{
    algebra::web::runProgram([] { return std::make_unique<algebra::web::TForm1>(); });
    return 0;
}
