// The page's program with a window whose building fails, for the tests of a
// failure at start-up: the failure dialog, then exit code 217 after OK and 0
// after Cancel.

#include "numtext/failure.h"
#include "web/application.h"

int main()
{
    algebra::web::runProgram([]() -> std::unique_ptr<algebra::web::TForm1> {
        auto window = std::make_unique<algebra::web::TForm1>();
        throw algebra::EZeroDivide();
    });
    return 0;
}
