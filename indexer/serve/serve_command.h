#pragma once

// `halcyra-indexer serve --out DIR [--port N]`: serves the published documents of DIR on 127.0.0.1 with
// a DocumentServer. The first line of standard output is the base URL ("http://127.0.0.1:8080"), so
// that a script can read it; the server runs until SIGINT or SIGTERM and then ends with exit code 0.

#include <QString>
#include <QStringList>

namespace halcyra::indexer {

// The options of the command line after "serve"; returns the program's exit code.
int runServe(const QStringList& arguments);

// The help text of the command.
QString serveHelp();

} // namespace halcyra::indexer
