#pragma once

// The commands `run` (one pass, for cron or a systemd timer) and `watch` (a pass every few minutes,
// with the documents served on loopback between them).

#include <QString>
#include <QStringList>

namespace halcyra::indexer {

QString runHelp();
QString watchHelp();

// The arguments after the command's name; the exit code.
int runRun(const QStringList& arguments);
int runWatch(const QStringList& arguments);

} // namespace halcyra::indexer
