#include "main/last_turns.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

// Every test program runs inside one Qt application so that timers, sockets, coroutines and
// Qt Quick windows work. Tests never need a display: the offscreen platform is the default.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                     : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    // As at the end of the program: what the tests left to a later turn ends before the application.
    halcyra::runLastTurns();
    return status;
}
