// Tab switching in the main shell, measured inside the real program (the same AppDelegate, window
// and root as halcyra-news):
//
//   bench_shell_probe [--rounds N] [halcyra-news options]
//
// Once the Today feed is shown and nothing has loaded for a second, chooses the tabs Categories,
// Search, Saved and Today in turn, N times (10 by default), each as the rail or the sidebar does,
// and measures from the choice to the swap of the next frame. Prints "tab_<name>_ms: median … (min …,
// max …) over N switches" per tab; the Search line is the time to open the Search tab.

#include "main/news_app.h"
#include "main/news_shell.h"
#include "probe_support.h"
#include "runner/main_window.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

using namespace halcyra;
using namespace halcyra::bench;

namespace {

int fail(const QString& message) {
    return probeFailed("bench_shell_probe", message);
}

const char* tabName(int tab) {
    static const char* const names[] = {"today", "categories", "search", "saved"};
    return names[tab];
}

struct Probe {
    int rounds = 10;
    MainWindow* window = nullptr;
    NewsShell* shell = nullptr;
    // The switch waiting for its frame: the tab and when it was chosen.
    int pendingTab = -1;
    QElapsedTimer chosen;
    int switches = 0;
    std::map<int, std::vector<double>> millis;

    bool feedShown() {
        QQuickItem* frame = window->viewController().rootItem();
        QQuickItem* list = frame ? findItem(frame, "feedList") : nullptr;
        return list && list->isVisible() && list->property("count").toInt() > 0;
    }

    // The next tab in the order Categories, Search, Saved, Today.
    void next() {
        if (switches == rounds * 4) {
            report();
            return;
        }
        pendingTab = (switches + 1) % 4;
        ++switches;
        chosen.start();
        shell->selectTab(pendingTab);
    }

    void onSwapped() {
        if (pendingTab < 0)
            return;
        millis[pendingTab].push_back(chosen.nsecsElapsed() / 1e6);
        pendingTab = -1;
        // Let the tab settle (its feed loads from the local copy) before the next switch.
        QTimer::singleShot(300, qApp, [this] { next(); });
    }

    // Starts the switches once the Today feed is shown and nothing has loaded for a second.
    QCoro::Task<> runOnceSettled() {
        const std::function<bool()> ready = [this] {
            QQuickItem* frame = window->viewController().rootItem();
            QQmlEngine* engine = frame ? qmlEngine(frame) : nullptr;
            NewsApp* root = engine ? NewsApp::create(engine, nullptr) : nullptr;
            shell = root ? root->shell() : nullptr;
            return shell && feedShown();
        };
        auto settling = settled(ready, std::chrono::milliseconds(1000), std::chrono::milliseconds(50));
        co_await std::move(settling);
        next();
    }

    void report() {
        for (auto& [tab, values] : millis) {
            std::sort(values.begin(), values.end());
            std::printf("tab_%s_ms: median %.2f (min %.2f, max %.2f) over %zu switches\n", tabName(tab),
                        values[values.size() / 2], values.front(), values.back(), values.size());
        }
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }
};

} // namespace

int main(int argc, char** argv) {
    nameAsTheProgram();

    Probe probe;
    const ProbeCommandLine line = readCommandLine(argc, argv, {QStringLiteral("--rounds")});
    if (!line.error.isEmpty())
        return fail(line.error);
    probe.rounds = std::max(1, int(line.number(QStringLiteral("--rounds"), probe.rounds)));

    ProbedProgram program("bench_shell_probe", argv);
    if (!program.launch(line.program, std::chrono::seconds(180)))
        return 2;
    probe.window = program.window();
    QObject::connect(probe.window, &QQuickWindow::frameSwapped, qApp, [&probe] { probe.onSwapped(); });
    probe.runOnceSettled();
    return program.exec();
}
