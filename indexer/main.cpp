// halcyra-indexer: turns news feeds into the documents of the news data server: one pass (run) or one
// every few minutes with the documents served between them (watch), serving them (serve), reading one
// feed (inspect), moving the list of sources to and from OPML (import-opml, export-opml) and finding the
// feeds a web page names (discover) and grouping stories into events (cluster).

#include "indexer/common/exit_codes.h"
#include "indexer/discovery/discover_command.h"
#include "indexer/events/cluster_command.h"
#include "indexer/inspect/inspect_command.h"
#include "indexer/run/run_command.h"
#include "indexer/serve/serve_command.h"
#include "indexer/sources/opml_commands.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

// Written as it stands with fputs, to stdout when asked for and to stderr after a missing or
// unknown command. The branches in main are separate from this text, so a new command needs an
// entry in both. The lines are adjacent literals joined into one string, so each carries its own
// \n.
const char help[] =
    "Usage: halcyra-indexer COMMAND [options]\n"
    "Turns news feeds (RSS, Atom, JSON Feed) into the documents of the news data server.\n"
    "\n"
    "Commands:\n"
    "  run --sources FILE --out DIR [--json]\n"
    "                         one pass: read every feed, check new stories with the reader and publish\n"
    "                         the documents in DIR (for cron or a systemd timer)\n"
    "  watch --sources FILE --out DIR [--every MINUTES] [--port N]\n"
    "                         a pass every few minutes, with DIR served on 127.0.0.1 between them\n"
    "  inspect FILE|URL [--json]\n"
    "                         read one feed, saved or fetched, and print what the indexer reads from it\n"
    "  import-opml FILE.opml [--out SOURCES.json]\n"
    "                         turn a feed reader's OPML export into a sources file and list what is\n"
    "                         left to set in it\n"
    "  export-opml SOURCES.json [--out FILE.opml]\n"
    "                         write the sources as OPML 2.0, one folder per category\n"
    "  discover FILE|URL [--json]\n"
    "                         list the feeds a web page names (URL<TAB>type<TAB>title)\n"
    "  serve --out DIR [--port N]\n"
    "                         serve the published documents of DIR on 127.0.0.1 over http\n"
    "  cluster [--window HOURS]\n"
    "                         group the stories given as JSON lines on standard input into events and\n"
    "                         print each story's event and each event\n"
    "\n"
    "  --help                 show this help (COMMAND --help: the command's options)\n"
    "  --version              show the version\n"
    "\n"
    "Exit codes: 0 done, 1 a file cannot be read or holds no feed (or no valid list or page; for run:\n"
    "nothing could be published), 2 the command line is wrong.\n";

} // namespace

// Picks the command from the first argument and returns that command's result as the exit code of
// the process. The command has to come first: in "halcyra-indexer --json inspect feed.xml" the
// command is "--json", which is unknown.
int main(int argc, char** argv) {
    // Has to exist before QCoreApplication::arguments() is read and before a command runs an event
    // loop, as inspect does for a fetch. Being a local of main, it outlives every command called
    // below.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("halcyra-indexer"));
    // QStringLiteral takes nothing but a string literal, so the build must define HALCYRA_VERSION
    // with its quotes; the printf below relies on that too.
    QCoreApplication::setApplicationVersion(QStringLiteral(HALCYRA_VERSION));
    const QStringList arguments = QCoreApplication::arguments();
    // value(1) gives an empty string when there is no argument, where at(1) would be out of range.
    const QString command = arguments.value(1);
    if (command == QLatin1String("--help") || command == QLatin1String("-h") ||
        command == QLatin1String("help")) {
        std::fputs(help, stdout);
        return halcyra::indexer::exit_codes::ok;
    }
    if (command == QLatin1String("--version")) {
        std::printf("halcyra-indexer %s\n", HALCYRA_VERSION);
        return halcyra::indexer::exit_codes::ok;
    }
    // Names are matched exactly, so "Run" is unknown. mid(2) drops the program name and the
    // command: "halcyra-indexer inspect feed.xml --json" passes on {"feed.xml", "--json"}, and a
    // bare command passes an empty list.
    if (command == QLatin1String("run"))
        return halcyra::indexer::runRun(arguments.mid(2));
    if (command == QLatin1String("watch"))
        return halcyra::indexer::runWatch(arguments.mid(2));
    if (command == QLatin1String("inspect"))
        return halcyra::indexer::runInspect(arguments.mid(2));
    if (command == QLatin1String("import-opml"))
        return halcyra::indexer::runImportOpml(arguments.mid(2));
    if (command == QLatin1String("export-opml"))
        return halcyra::indexer::runExportOpml(arguments.mid(2));
    if (command == QLatin1String("discover"))
        return halcyra::indexer::runDiscover(arguments.mid(2));
    if (command == QLatin1String("serve"))
        return halcyra::indexer::runServe(arguments.mid(2));
    if (command == QLatin1String("cluster"))
        return halcyra::indexer::runCluster(arguments.mid(2));
    // An argument given as "" ends up here as well, since it looks the same as none.
    if (command.isEmpty())
        std::fputs("halcyra-indexer: give a command\n\n", stderr);
    else
        std::fprintf(stderr, "halcyra-indexer: unknown command %s\n\n", qPrintable(command));
    // Goes to stderr, unlike the help that was asked for, so a script reading stdout gets no help
    // text in place of data.
    std::fputs(help, stderr);
    return halcyra::indexer::exit_codes::usage;
}
