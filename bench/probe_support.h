#pragma once

// Small pieces shared by the whole-program probes (bench/*_probe.cpp): process CPU time and memory,
// and finding a named item in the window.

#include <QFile>
#include <QList>
#include <QQuickItem>

#include <sys/resource.h>

namespace halcyra::bench {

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
