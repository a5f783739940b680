#ifdef VEXA_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif
#include <cstdlib>
#include <gmock/gmock.h>

#include "platform/random.h"

// Every test program gets a headless GUI application so that fonts, painting
// and pictures behave as in the product, and a fixed seed so random choices
// repeat from run to run.
int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    TestApplication app(argc, argv);
    vexa::platform::seedRandom(20261213);
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
