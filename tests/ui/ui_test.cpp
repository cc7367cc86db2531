// The window and the failure reporting, in one process under the program's own
// application object, so that failures take the same path as in the program.

#include <QtTest>

#include "tests/ui/accessibility_test.h"
#include "tests/ui/colours_test.h"
#include "tests/ui/failure_report_test.h"
#include "tests/ui/main_window_test.h"
#include "ui/application.h"

int main(int argc, char* argv[])
{
    algebra::Application application(argc, argv);
    int status = 0;
    {
        algebra::test::MainWindowTest test;
        status |= QTest::qExec(&test, argc, argv);
    }
    {
        algebra::test::FailureReportTest test;
        status |= QTest::qExec(&test, argc, argv);
    }
    {
        algebra::test::AccessibilityTest test;
        status |= QTest::qExec(&test, argc, argv);
    }
    {
        algebra::test::ColoursTest test;
        status |= QTest::qExec(&test, argc, argv);
    }
    return status;
}
