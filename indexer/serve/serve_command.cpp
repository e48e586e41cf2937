/*
 * Runs the document server in the foreground: checks the options and the folder, binds, prints the
 * address and waits for a signal. Serving happens in a second thread while the calling thread
 * sleeps in sigwait(). The stop signals are blocked before that thread is created, and the address
 * is printed only once bind() has succeeded.
 */
#include "indexer/serve/serve_command.h"

#include "indexer/common/command_files.h"
#include "indexer/common/command_line.h"
#include "indexer/common/exit_codes.h"
#include "indexer/serve/document_server.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <csignal>
#include <pthread.h>
#include <thread>

namespace halcyra::indexer {

namespace {

constexpr int defaultPort = 8080;

} // namespace

QString serveHelp() {
    return QStringLiteral(
        "Usage: halcyra-indexer serve --out DIR [--port N]\n"
        "Serves the documents published in DIR over http on 127.0.0.1 (GET and HEAD), until interrupted\n"
        "(SIGINT or SIGTERM). The first line printed is the base URL, e.g. http://127.0.0.1:8080.\n"
        "\n"
        "  --out DIR   the folder to serve (the publication's output folder)\n"
        "  --port N    the port (default 8080; 0: any free port)\n"
        "  --help      show this help\n"
        "\n"
        "Exit codes: 0 stopped by a signal, 1 DIR is not a folder or the port cannot be had, 2 the command\n"
        "line is wrong.\n");
}

int runServe(const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption out(QStringLiteral("out"), QString(), QStringLiteral("DIR"));
    const QCommandLineOption port(QStringLiteral("port"), QString(), QStringLiteral("N"));
    if (const std::optional<int> ended = readCommandLine(parser, arguments, {out, port}, serveHelp()))
        return *ended;
    if (!parser.isSet(out) || !parser.positionalArguments().isEmpty()) {
        printError(
            QStringLiteral("serve takes --out DIR and no other argument (see halcyra-indexer serve --help)"));
        return exit_codes::usage;
    }
    // Stays true without --port; toInt() clears it for text such as "80a". That and 70000 end as
    // usage errors, while 0 goes on to bind().
    bool isNumber = true;
    const int portNumber = parser.isSet(port) ? parser.value(port).toInt(&isNumber) : defaultPort;
    if (!isNumber || portNumber < 0 || portNumber > 65535) {
        printError(QStringLiteral("--port takes a number from 0 to 65535, not %1").arg(parser.value(port)));
        return exit_codes::usage;
    }
    const QString root = parser.value(out);
    if (!QFileInfo(root).isDir()) {
        printError(QStringLiteral("%1: not a folder").arg(root));
        return exit_codes::unreadable;
    }

    // The signals are taken by this thread alone (sigwait); the server's threads inherit the mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // From here a SIGINT or SIGTERM stays pending until sigwait() takes it, instead of ending the
    // process by its default action.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    DocumentServer server(root);
    if (!server.bind(portNumber)) {
        printError(QStringLiteral("cannot listen on 127.0.0.1:%1").arg(portNumber));
        return exit_codes::unreadable;
    }
    // Asks the server for the port, since portNumber is still 0 when any free port was wanted.
    printOut(QStringLiteral("http://127.0.0.1:%1\n").arg(server.port()).toUtf8());
    std::thread serving([&server] { server.listen(); });
    int received = 0;
    sigwait(&stopSignals, &received);
    // Must precede join(), as listen() returns only after a stop. A signal that comes before the
    // thread reaches listen() works too: listen() then returns at once.
    server.stop();
    serving.join();
    return exit_codes::ok;
}

} // namespace halcyra::indexer
