// Whole-program figures of the feed, measured inside the real program (the same AppDelegate,
// window and App as halcyra-news) and printed as "name: value" lines:
//
//   bench_feed_probe --measure first-frame [halcyra-news options]
//       first_feed_frame_epoch_us: the wall-clock time (µs since the epoch) at which the first
//       frame that shows the feed list with its entries was swapped. The caller subtracts the
//       moment it started the process. Then first_feed_frame_cpu_s, the CPU time (user + system)
//       used until then, which the load of other programs changes much less, the part of it the
//       GUI thread used until it prepared that frame (image decoding on workers left out), and
//       "phase: <name>
//       <ms since main> ms <CPU s>" lines for the steps of the start.
//   bench_feed_probe --measure scroll --stories N [--step PX] [halcyra-news options]
//       Scrolls the Today feed by PX logical pixels per frame until N stories are loaded and the
//       end is reached, then prints the frame work times (from the frame's animation step to its
//       swap) and swap intervals as percentiles, and the resident memory (VmRSS, VmHWM).
//   bench_feed_probe --measure idle [--seconds S] [halcyra-news options]
//       Once the feed is shown and nothing has loaded for two seconds, the CPU time (user +
//       system) the process uses over S seconds (10 by default) and the frames drawn meanwhile.

#include "feed_view/feed_view.h"
#include "probe_support.h"
#include "runner/main_window.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQuickItem>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <vector>

using namespace halcyra;
using namespace halcyra::bench;

namespace {

qint64 epochMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// CPU time (user and system) of the calling thread so far, in seconds.
double mainThreadCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The steps of the start, printed with --measure first-frame.
struct Phases {
    std::vector<std::pair<const char*, std::pair<qint64, double>>> marks;

    void mark(const char* name) { marks.push_back({name, {epochMicros(), cpuSeconds()}}); }
    void print() const {
        for (const auto& [name, at] : marks)
            std::printf("phase: %s %.1f ms %.3f s\n", name, (at.first - marks.front().second.first) / 1000.0,
                        at.second);
    }
};

Phases phases;

void printPercentiles(const char* name, std::vector<double> values) {
    if (values.empty()) {
        std::printf("%s: no frames\n", name);
        return;
    }
    std::sort(values.begin(), values.end());
    const auto at = [&values](double p) {
        return values[std::min(values.size() - 1, size_t(p * values.size()))];
    };
    std::printf("%s_ms: p50 %.2f p95 %.2f p99 %.2f max %.2f over %zu frames\n", name, at(0.5), at(0.95),
                at(0.99), values.back(), values.size());
}

struct Probe {
    QString measure;
    int stories = 300;
    double step = 24;
    int seconds = 10;

    MainWindow* window = nullptr;
    QPointer<QQuickItem> list;
    QPointer<FeedView> feed;

    // The frame being drawn (set on the GUI thread at its animation step, read where it is swapped).
    std::mutex mutex;
    bool frameShowsFeed = false;
    qint64 frameStartedUs = 0;
    double frameMainThreadCpu = 0;
    qint64 lastSwapUs = 0;
    std::vector<double> workMs;
    std::vector<double> intervalMs;
    std::atomic<int> framesSwapped = 0;
    bool scrolling = false;

    bool findFeed() {
        if (list && feed)
            return true;
        QQuickItem* frame = window->viewController().rootItem();
        QQuickItem* view = frame ? findItem(frame, "feedView") : nullptr;
        list = frame ? findItem(frame, "feedList") : nullptr;
        feed = view ? qobject_cast<FeedView*>(view->property("controller").value<QObject*>()) : nullptr;
        return list && feed;
    }

    bool feedShown() { return findFeed() && list->isVisible() && list->property("count").toInt() > 0; }

    void onAnimated() {
        const bool shown = feedShown();
        std::lock_guard lock(mutex);
        frameShowsFeed = shown;
        frameStartedUs = epochMicros();
        frameMainThreadCpu = mainThreadCpuSeconds();
        if (scrolling)
            advance();
    }

    void onSwapped() {
        const qint64 now = epochMicros();
        ++framesSwapped;
        std::lock_guard lock(mutex);
        if (measure == QLatin1String("first-frame") && framesSwapped == 1)
            phases.mark("first frame swapped");
        if (measure == QLatin1String("first-frame") && frameShowsFeed) {
            phases.mark("first feed frame swapped");
            std::printf("first_feed_frame_epoch_us: %lld\nfirst_feed_frame_cpu_s: %.3f\n"
                        "first_feed_frame_main_thread_cpu_s: %.3f\n",
                        static_cast<long long>(now), cpuSeconds(), frameMainThreadCpu);
            phases.print();
            std::fflush(stdout);
            QMetaObject::invokeMethod(
                qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
            frameShowsFeed = false;
            measure.clear();
        }
        if (scrolling) {
            workMs.push_back((now - frameStartedUs) / 1000.0);
            if (lastSwapUs)
                intervalMs.push_back((now - lastSwapUs) / 1000.0);
            lastSwapUs = now;
        }
    }

    // One scroll step; ends the run at the end of a long enough list.
    void advance() {
        const double contentY = list->property("contentY").toDouble();
        const double end = list->property("originY").toDouble() + list->property("contentHeight").toDouble() +
                           list->property("bottomMargin").toDouble() - list->height();
        if (contentY + 1 >= end && feed->baseStories().size() >= stories && !feed->loadingMore()) {
            scrolling = false;
            QMetaObject::invokeMethod(
                qApp, [this] { finishScroll(); }, Qt::QueuedConnection);
            return;
        }
        list->setProperty("contentY", std::min(contentY + step, end));
        QMetaObject::invokeMethod(
            qApp, [this] { window->update(); }, Qt::QueuedConnection);
    }

    void finishScroll() {
        std::lock_guard lock(mutex);
        std::printf("stories_loaded: %lld\n", static_cast<long long>(feed->baseStories().size()));
        printPercentiles("frame_work", workMs);
        printPercentiles("frame_interval", intervalMs);
        std::printf("rss_kib: %ld\npeak_rss_kib: %ld\n", statusKiB("VmRSS"), statusKiB("VmHWM"));
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }

    void startScrolling() {
        std::lock_guard lock(mutex);
        scrolling = true;
        window->update();
    }

    // Scrolls or idles once the feed is shown and nothing has loaded for a while.
    QCoro::Task<> runOnceSettled() {
        const std::chrono::milliseconds quiet(measure == QLatin1String("idle") ? 2000 : 500);
        auto settling = settled([this] { return feedShown(); }, quiet, std::chrono::milliseconds(50));
        co_await std::move(settling);
        if (measure == QLatin1String("scroll")) {
            startScrolling();
            co_return;
        }
        auto idling = measureIdle(seconds, [this] { return framesSwapped.load(); });
        co_await std::move(idling);
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }
};

int fail(const QString& message) {
    return probeFailed("bench_feed_probe", message);
}

} // namespace

int main(int argc, char** argv) {
    phases.mark("main");
    nameAsTheProgram();

    Probe probe;
    const ProbeCommandLine line = readCommandLine(argc, argv,
                                                  {QStringLiteral("--measure"), QStringLiteral("--stories"),
                                                   QStringLiteral("--step"), QStringLiteral("--seconds")});
    if (!line.error.isEmpty())
        return fail(line.error);
    probe.measure = line.own.value(QStringLiteral("--measure"), probe.measure);
    probe.stories = int(line.number(QStringLiteral("--stories"), probe.stories));
    probe.step = line.number(QStringLiteral("--step"), probe.step);
    probe.seconds = int(line.number(QStringLiteral("--seconds"), probe.seconds));
    const QStringList measures{QStringLiteral("first-frame"), QStringLiteral("scroll"),
                               QStringLiteral("idle")};
    if (!measures.contains(probe.measure))
        return fail(QStringLiteral("--measure must be one of %1.").arg(measures.join(QStringLiteral(", "))));

    ProbedProgram program("bench_feed_probe", argv);
    phases.mark("application made");
    if (!program.launch(line.program, std::chrono::seconds(180)))
        return 2;
    phases.mark("window made and root loaded");
    probe.window = program.window();
    program.watchFrames([&probe] { probe.onAnimated(); }, [&probe] { probe.onSwapped(); });
    if (probe.measure != QLatin1String("first-frame"))
        probe.runOnceSettled();
    return program.exec();
}
