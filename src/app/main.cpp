/*
 * Starts the window application: seeds randomness from the clock, then shows a 1024x700 titled
 * main window until the event loop ends.
 */
#include <QApplication>
#include <QMainWindow>

#include "platform/notifier.h"
#include "platform/random.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    vexa::platform::seedRandomFromClock();
    QMainWindow window;
    window.setWindowTitle(vexa::platform::applicationTitle());
    window.resize(1024, 700);
    window.show();
    return app.exec();
}
