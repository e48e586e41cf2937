#pragma once

// `halcyra-indexer cluster [--window HOURS]`: groups stories given as JSON lines into events, by the
// same code as a run. Each input line is an object with "article_id", "title", "summary", "language",
// "source_id" and "published_at" (ISO 8601, or milliseconds since the epoch); "source_name" and
// "reader_ready" are read when present. Output: one line per story, in input order,
// {"article_id": ..., "event_id": ... or null}, then one line per event, the record of the events index.
// "ongoing" is judged at the time of the newest story.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <chrono>

namespace halcyra::indexer {

// The output for the input. Throws std::runtime_error naming the line of an input line that is not
// such an object.
QByteArray clusterStories(const QByteArray& input, std::chrono::hours window);

// The options of the command line after "cluster"; reads standard input, prints, and returns the
// program's exit code.
int runCluster(const QStringList& arguments);

QString clusterHelp();

} // namespace halcyra::indexer
