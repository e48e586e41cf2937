#pragma once

// Small pieces shared by the whole-program probes (bench/*_probe.cpp): their command line, process
// CPU time and memory, and finding a named item in the window.

#include "runner/runner_options.h"

#include <QFile>
#include <QHash>
#include <QList>
#include <QProcessEnvironment>
#include <QQuickItem>
#include <QStringList>

#include <sys/resource.h>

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

} // namespace halcyra::bench
