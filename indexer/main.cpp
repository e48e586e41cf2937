// halcyra-indexer: turns news feeds into the documents of the news data server. One command so far:
// inspect, which reads a saved feed and prints what the indexer reads from it.

#include "indexer/common/exit_codes.h"
#include "indexer/inspect/inspect_command.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

const char help[] =
    "Usage: halcyra-indexer COMMAND [options]\n"
    "Turns news feeds (RSS, Atom, JSON Feed) into the documents of the news data server.\n"
    "\n"
    "Commands:\n"
    "  inspect FILE [--json]  read one saved feed and print what the indexer reads from it\n"
    "                         (a file only: reading a feed from its address is not built yet)\n"
    "\n"
    "  --help                 show this help (COMMAND --help: the command's options)\n"
    "  --version              show the version\n"
    "\n"
    "Exit codes: 0 done, 1 a file cannot be read or holds no feed, 2 the command line is wrong.\n";

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("halcyra-indexer"));
    const QStringList arguments = QCoreApplication::arguments();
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
    if (command == QLatin1String("inspect"))
        return halcyra::indexer::runInspect(arguments.mid(2));
    if (command.isEmpty())
        std::fputs("halcyra-indexer: give a command\n\n", stderr);
    else
        std::fprintf(stderr, "halcyra-indexer: unknown command %s\n\n", qPrintable(command));
    std::fputs(help, stderr);
    return halcyra::indexer::exit_codes::usage;
}
