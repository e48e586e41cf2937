// The floor under the whole-program figures: an empty Qt Quick window (one line of text) made the way
// the program makes its own (the same scene graph choice), measured like bench_feed_probe measures
// the feed. Prints the wall-clock time of the first swapped frame (µs since the epoch; the caller
// subtracts its start), the CPU time used until then, and the resident memory a second later.
//
//   bench_empty_window_probe [--window-size WxH]

#include "probe_support.h"
#include "runner/scene_graph_choice.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <chrono>
#include <cstdio>

using namespace halcyra;
using namespace halcyra::bench;

int main(int argc, char** argv) {
    QSize size(1280, 800);
    for (int i = 1; i + 1 < argc; ++i) {
        if (QByteArray(argv[i]) == "--window-size") {
            const QList<QByteArray> parts = QByteArray(argv[i + 1]).split('x');
            if (parts.size() == 2)
                size = QSize(parts[0].toInt(), parts[1].toInt());
        }
    }
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    applySceneGraphChoice(chooseSceneGraph(QProcessEnvironment::systemEnvironment(), hasGpuRenderDevice()));

    QQuickWindow window;
    window.resize(size);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nText { x: 20; y: 20; text: \"Today\"; font.pixelSize: 22 }", QUrl());
    auto* text = qobject_cast<QQuickItem*>(component.create());
    if (!text) {
        std::fprintf(stderr, "bench_empty_window_probe: %s\n", qPrintable(component.errorString()));
        return 2;
    }
    text->setParentItem(window.contentItem());
    bool first = true;
    QObject::connect(
        &window, &QQuickWindow::frameSwapped, &window,
        [&first] {
            if (!first)
                return;
            first = false;
            const auto now = std::chrono::duration_cast<std::chrono::microseconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
            std::printf("first_frame_epoch_us: %lld\nfirst_frame_cpu_s: %.3f\n", static_cast<long long>(now),
                        cpuSeconds());
            QTimer::singleShot(1000, qApp, [] {
                std::printf("rss_kib: %ld\n", statusKiB("VmRSS"));
                QCoreApplication::exit(0);
            });
        },
        Qt::DirectConnection);
    window.show();
    return app.exec();
}
