#pragma once

// `halcyra-indexer import-opml FILE.opml [--out SOURCES.json]` and
// `halcyra-indexer export-opml SOURCES.json [--out FILE.opml]`. Each takes the arguments after its name,
// prints, and returns the program's exit code.

#include "indexer/sources/news_source.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace halcyra::indexer {

int runImportOpml(const QStringList& arguments);
int runExportOpml(const QStringList& arguments);

QString importOpmlHelp();
QString exportOpmlHelp();

// What import-opml prints about the sources still to finish: one line per source with the fields left.
QString unfinishedSourcesReport(const std::vector<NewsSource>& sources);

} // namespace halcyra::indexer
