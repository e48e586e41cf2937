#pragma once

// Small pieces shared by the whole-program probes (bench/*_probe.cpp): their command line, starting
// the real program inside them, waiting until it is idle and measuring it idle, process CPU time and
// memory, and finding a named item in the window.

#include "main/activity_tracker.h"
#include "runner/app_delegate.h"
#include "runner/main_window.h"
#include "runner/runner_options.h"

#include <QCoro/QCoroTask>
#include <QCoro/QCoroTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QList>
#include <QProcessEnvironment>
#include <QQuickItem>
#include <QStringList>
#include <QTimer>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>

namespace halcyra::bench {

// A probe's command line: the values of its own options (each of which takes one), and the program's
// options made of the rest, read as halcyra-news reads its own.
struct ProbeCommandLine {
    QHash<QString, QString> own;
    RunnerOptions program;
    QString error; // an option of the probe without its value, or what the program's options lack

    // The value of one of the probe's options as a number; `fallback` when it was not given.
    double number(const QString& option, double fallback) const {
        return own.contains(option) ? own.value(option).toDouble() : fallback;
    }
};

inline ProbeCommandLine readCommandLine(int argc, char** argv, const QStringList& ownOptions) {
    ProbeCommandLine line;
    QStringList programArguments{QStringLiteral("halcyra-news")};
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (!ownOptions.contains(argument)) {
            programArguments.append(argument);
            continue;
        }
        if (++i == argc) {
            line.error = argument + QStringLiteral(" needs a value.");
            return line;
        }
        line.own.insert(argument, QString::fromLocal8Bit(argv[i]));
    }
    const ParsedRunnerOptions parsed =
        parseRunnerOptions(programArguments, QProcessEnvironment::systemEnvironment());
    if (!parsed.ok())
        line.error = parsed.error;
    line.program = parsed.options;
    return line;
}

// CPU time (user and system) the process has used so far, in seconds.
inline double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// A line of /proc/self/status ("VmRSS", "VmHWM") in KiB; -1 when it cannot be read.
inline long statusKiB(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(line.indexOf(':') + 1).trimmed().split(' ').first().toLong();
    }
    return -1;
}

// The first item under `root` (itself included) whose objectName is `name`.
inline QQuickItem* findItem(QQuickItem* root, const char* name) {
    QList<QQuickItem*> pending{root};
    while (!pending.isEmpty()) {
        QQuickItem* next = pending.takeLast();
        if (next->objectName() == QLatin1String(name))
            return next;
        pending += next->childItems();
    }
    return nullptr;
}

// Prints "<probe>: <message>" on standard error; returns 2, the exit code of a probe that cannot run.
inline int probeFailed(const char* probe, const QString& message) {
    std::fprintf(stderr, "%s: %s\n", probe, qPrintable(message));
    return 2;
}

// Names the application as halcyra-news names itself, so that a run uses the program's own settings.
// Called first thing in main().
inline void nameAsTheProgram() {
    QGuiApplication::setOrganizationName(QStringLiteral("Halcyra"));
    QGuiApplication::setApplicationName(QStringLiteral("halcyra-news"));
}

// The real program inside a probe: the application, then the same AppDelegate, window and root as
// halcyra-news, started with the program's options.
class ProbedProgram {
  public:
    // Makes the application; none of the probe's arguments go to Qt.
    ProbedProgram(const char* probe, char** argv) : probe_(probe), app_(qtArgc_, argv) {}

    // Shows the window with the root running in it. A run that has not ended after `limit` ends with
    // exit code 1. False, after saying why on standard error, when the program cannot start.
    bool launch(const RunnerOptions& options, std::chrono::seconds limit) {
        delegate_.emplace(options);
        if (const QString error = delegate_->launch(); !error.isEmpty()) {
            probeFailed(probe_, error);
            return false;
        }
        QTimer::singleShot(limit, &app_, [probe = probe_, limit] {
            std::fprintf(stderr, "%s: gave up after %lld s\n", probe, static_cast<long long>(limit.count()));
            QCoreApplication::exit(1);
        });
        return true;
    }

    MainWindow* window() const { return delegate_ ? delegate_->mainWindow() : nullptr; }

    // Calls `animated` at each frame's animation step and `swapped` once the frame is swapped, both on
    // the thread that draws the frame, as they happen.
    void watchFrames(std::function<void()> animated, std::function<void()> swapped) {
        MainWindow* shown = window();
        QObject::connect(shown, &QQuickWindow::afterAnimating, shown, std::move(animated), Qt::DirectConnection);
        QObject::connect(shown, &QQuickWindow::frameSwapped, shown, std::move(swapped), Qt::DirectConnection);
    }

    int exec() { return app_.exec(); }

  private:
    const char* probe_;
    int qtArgc_ = 1;
    QGuiApplication app_;
    std::optional<AppDelegate> delegate_;
};

// Ends once `ready` has held and nothing has loaded (ActivityTracker) for `quiet` on end, asked every
// `poll`.
inline QCoro::Task<> settled(std::function<bool()> ready, std::chrono::milliseconds quiet,
                             std::chrono::milliseconds poll) {
    QElapsedTimer calm;
    calm.start();
    for (;;) {
        if (!ready() || ActivityTracker::instance().busy())
            calm.restart();
        else if (calm.elapsed() >= quiet.count())
            co_return;
        auto pause = QCoro::sleepFor(poll);
        co_await std::move(pause);
    }
}

// The CPU time (user + system) the process uses over the next `seconds` and the frames drawn
// meanwhile (`framesSwapped` counts them), printed as "idle_cpu_s" and "idle_frames" lines.
inline QCoro::Task<> measureIdle(int seconds, std::function<int()> framesSwapped) {
    const double cpuBefore = cpuSeconds();
    const int framesBefore = framesSwapped();
    auto idling = QCoro::sleepFor(std::chrono::seconds(seconds));
    co_await std::move(idling);
    std::printf("idle_cpu_s: %.3f over %d s\nidle_frames: %d\n", cpuSeconds() - cpuBefore, seconds,
                framesSwapped() - framesBefore);
}

} // namespace halcyra::bench
