#include <QGuiApplication>
#include <gtest/gtest.h>

// Every test program runs inside one Qt application so that timers, sockets, coroutines and
// Qt Quick windows work. Tests never need a display: the offscreen platform is the default.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                     : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
