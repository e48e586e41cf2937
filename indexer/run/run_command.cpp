/*
 * Reads the command line of the `run` and `watch` commands and carries out the indexer passes they
 * ask for. Both go through readRunLine, which gives either a filled RunLine or the exit code to
 * end with, and then through onePass, which loads the sources file, runs the pass to its end and
 * turns its summary into an exit code. `run` does this once and returns that code. `watch` first
 * binds a document server and starts it on a second thread, then repeats pass and pause on the
 * calling thread.
 */
#include "indexer/run/run_command.h"

#include "indexer/common/command_files.h"
#include "indexer/common/command_line.h"
#include "indexer/common/exit_codes.h"
#include "indexer/common/indexer_limits.h"
#include "indexer/run/run_pass.h"
#include "indexer/run/run_progress.h"
#include "indexer/serve/document_server.h"
#include "indexer/sources/sources_file.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <qcoro/qcorotimer.h>

#include <cstdio>
#include <thread>
#include <unistd.h>
#include <variant>

namespace halcyra::indexer {
namespace {

// Starts with the defaults and is changed by readRunLine where an option is given. json can be set
// by run alone, everyMinutes and port by watch alone.
struct RunLine {
    QString sources;
    RunOptions options;
    bool json = false;
    int everyMinutes = 15;
    // 0 asks for a free port; runWatch learns the real one from server.port() after binding.
    int port = 0;
};

// Both help texts include this block. Its defaults, 300 and 72, are copied by hand from
// RunOptions, so a change there must be made here too.
const char optionsHelp[] =
    "  --sources FILE       the sources file (see import-opml to make one from OPML)\n"
    "  --out DIR            the folder the documents are published in (made when missing)\n"
    "  --state FILE         the state database (default: DIR.state.sqlite beside DIR)\n"
    "  --admit N            pages checked by reader admission in one pass (default 300; 0: none)\n"
    "  --max-age HOURS      stories older than this leave the documents (default 72)\n";

// The line of run or watch; or the exit code when the command ends here (its help, or a wrong line,
// after saying why).
std::variant<RunLine, int> readRunLine(const QStringList& arguments, const char* command, bool watching,
                                       const QString& help) {
    QCommandLineParser parser;
    // The third argument is what makes an option take a value; json has none and is a plain flag.
    // The descriptions stay blank because the help is the hand-written text passed in as `help`.
    const QCommandLineOption sources(QStringLiteral("sources"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption out(QStringLiteral("out"), QString(), QStringLiteral("DIR"));
    const QCommandLineOption state(QStringLiteral("state"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption admit(QStringLiteral("admit"), QString(), QStringLiteral("N"));
    const QCommandLineOption maxAge(QStringLiteral("max-age"), QString(), QStringLiteral("HOURS"));
    const QCommandLineOption json(QStringLiteral("json"));
    const QCommandLineOption every(QStringLiteral("every"), QString(), QStringLiteral("MINUTES"));
    const QCommandLineOption port(QStringLiteral("port"), QString(), QStringLiteral("N"));
    // run registers --json, and watch registers --every and --port in its place, so the parser
    // does not know the other command's options.
    QList<QCommandLineOption> options{sources, out, state, admit, maxAge};
    options += watching ? QList<QCommandLineOption>{every, port} : QList<QCommandLineOption>{json};
    if (const std::optional<int> ended = readCommandLine(parser, arguments, options, help))
        return *ended;
    // Returns an int, which fills the exit code side of the variant, so each check below can
    // report and leave in one statement.
    const auto wrong = [command](const QString& why) {
        printError(QStringLiteral("%1 (see halcyra-indexer %2 --help)").arg(why, QLatin1String(command)));
        return exit_codes::usage;
    };
    RunLine line;
    if (!parser.positionalArguments().isEmpty())
        return wrong(QStringLiteral("unexpected argument %1").arg(parser.positionalArguments().constFirst()));
    if (!parser.isSet(sources) || !parser.isSet(out))
        return wrong(QStringLiteral("%1 needs --sources FILE and --out DIR").arg(QLatin1String(command)));
    line.sources = parser.value(sources);
    // Made absolute and cleaned before the state path is derived from it. In /srv, `--out news/`
    // becomes /srv/news and the database /srv/news.state.sqlite; with the trailing slash left on,
    // the database would land inside the published folder.
    line.options.outDir = QDir::cleanPath(QFileInfo(parser.value(out)).absoluteFilePath());
    line.options.statePath =
        parser.isSet(state) ? parser.value(state) : line.options.outDir + QStringLiteral(".state.sqlite");
    // The test of `watching` comes first because watch never registered --json, and Qt warns when
    // asked about an option it was not given. --every and --port below are guarded in the same
    // way.
    line.json = !watching && parser.isSet(json);
    // An absent option counts as success and leaves `into` at its default. Both bounds are
    // inclusive, and `into` is written after the checks, so a refused value changes nothing: for
    // --admit, 100000 passes, while 100001 and 12x are refused.
    const auto number = [&parser](const QCommandLineOption& option, int low, int high, int& into) {
        if (!parser.isSet(option))
            return true;
        bool ok = false;
        const int value = parser.value(option).toInt(&ok);
        if (!ok || value < low || value > high)
            return false;
        into = value;
        return true;
    };
    // number() writes to an int, so the age goes through this copy, which starts at the default to
    // survive when --max-age is absent.
    int hours = int(line.options.maxAge.count());
    if (!number(admit, 0, 100'000, line.options.admissionsPerRun))
        return wrong(QStringLiteral("--admit takes a number from 0 to 100000"));
    if (!number(maxAge, 1, 24 * 365, hours))
        return wrong(QStringLiteral("--max-age takes a number of hours from 1 to 8760"));
    line.options.maxAge = std::chrono::hours(hours);
    if (watching && !number(every, 1, 24 * 60, line.everyMinutes))
        return wrong(QStringLiteral("--every takes a number of minutes from 1 to 1440"));
    if (watching && !number(port, 0, 65535, line.port))
        return wrong(QStringLiteral("--port takes a number from 0 to 65535"));
    return line;
}

// Prints the reason itself when the file cannot be read or is not valid, so an empty result needs
// no further message from the caller.
std::optional<std::vector<NewsSource>> loadSources(const QString& path) {
    QString error;
    const std::optional<QByteArray> bytes = readCommandFile(path, limits::sourceListBytes, error);
    if (!bytes) {
        printError(error);
        return std::nullopt;
    }
    try {
        return readSourcesFile(*bytes);
    } catch (const SourcesFileError& e) {
        // The exception carries a list of problems, printed one to a line, so that the user can
        // mend the file in one go.
        printError(QStringLiteral("%1 is not a valid sources file:").arg(path));
        for (const QString& problem : e.problems())
            std::fprintf(stderr, "  %s\n", qPrintable(problem));
        return std::nullopt;
    }
}

// One pass with its progress; the exit code.
int onePass(const RunLine& line, RunProgress::Style style) {
    // The file is read anew for each pass, so under watch an edit to it takes effect at the next
    // pass without a restart.
    const std::optional<std::vector<NewsSource>> sources = loadSources(line.sources);
    if (!sources)
        return exit_codes::unreadable;
    RunProgress progress(style, stdout, stderr);
    try {
        // The pass keeps a reference to `progress`, and waitFor blocks until the task has ended,
        // so that local outlives its use.
        QCoro::Task<RunSummary> passing = runPass(*sources, line.options, progress);
        const RunSummary summary = QCoro::waitFor(passing);
        return summary.published ? exit_codes::ok : exit_codes::unreadable;
    } catch (const std::exception& e) {
        // Reached when the pass throws, as it does when the state database cannot be opened; a
        // failed publication comes back in the summary instead.
        printError(QString::fromUtf8(e.what()));
        return exit_codes::unreadable;
    }
}

// The timer lives in the coroutine's frame and so survives the suspension. It needs a running
// event loop to fire, which waitFor provides in runWatch.
QCoro::Task<void> pause(std::chrono::minutes length) {
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(length);
    co_await timer;
}

} // namespace

// The exit codes named at the end are those that onePass and readRunLine return; keep the text and
// the code in step.
QString runHelp() {
    return QStringLiteral(
               "Usage: halcyra-indexer run --sources FILE --out DIR [options]\n"
               "One pass: fetches every source (politely: unchanged feeds cost nothing, failing ones "
               "are\n"
               "backed off), keeps the stories, checks new pages with the reader and publishes the "
               "news\n"
               "server's documents in DIR at once. For cron or a systemd timer.\n"
               "\n") +
           QLatin1String(optionsHelp) +
           QStringLiteral("  --json               one line of JSON per source, then one for the summary\n"
                          "  --help               show this help\n"
                          "\n"
                          "On a terminal it shows its progress. Exit codes: 0 published, 1 nothing could be "
                          "published\n"
                          "(or the sources or the state cannot be read), 2 the command line is wrong.\n");
}

// The default of 15 minutes repeats RunLine::everyMinutes.
QString watchHelp() {
    return QStringLiteral("Usage: halcyra-indexer watch --sources FILE --out DIR [options]\n"
                          "A pass as `run` makes, every few minutes, with DIR served on this machine between "
                          "them\n"
                          "(as `serve` does). Runs until stopped.\n"
                          "\n") +
           QLatin1String(optionsHelp) +
           QStringLiteral("  --every MINUTES      minutes from the end of one pass to the next (default 15)\n"
                          "  --port N             the loopback port to serve on (default: a free one)\n"
                          "  --help               show this help\n"
                          "\n"
                          "The first line of output is the address the documents are served at.\n");
}

int runRun(const QStringList& arguments) {
    const std::variant<RunLine, int> read = readRunLine(arguments, "run", false, runHelp());
    if (const int* ended = std::get_if<int>(&read))
        return *ended;
    // Points into `read`, which must therefore stay in place until onePass returns.
    const RunLine* line = &std::get<RunLine>(read);
    // --json wins even on a terminal. Otherwise stderr decides, since the progress line goes
    // there: with stdout sent to a file, the live line still shows.
    const RunProgress::Style style = line->json              ? RunProgress::Style::Json
                                     : isatty(STDERR_FILENO) ? RunProgress::Style::Terminal
                                                             : RunProgress::Style::Plain;
    return onePass(*line, style);
}

int runWatch(const QStringList& arguments) {
    const std::variant<RunLine, int> read = readRunLine(arguments, "watch", true, watchHelp());
    if (const int* ended = std::get_if<int>(&read))
        return *ended;
    const RunLine* line = &std::get<RunLine>(read);
    // Also succeeds when the folder is already there. It is made before the first pass because
    // serving starts before anything is published.
    if (!QDir().mkpath(line->options.outDir)) {
        printError(QStringLiteral("cannot make %1").arg(line->options.outDir));
        return exit_codes::unreadable;
    }
    DocumentServer server(line->options.outDir);
    if (!server.bind(line->port)) {
        printError(QStringLiteral("cannot serve on 127.0.0.1 port %1").arg(line->port));
        return exit_codes::unreadable;
    }
    // Printed after bind, when a port asked for as 0 has become a real number, and before the
    // first pass, whose summary goes to stdout too.
    printOut(QStringLiteral("http://127.0.0.1:%1\n").arg(server.port()).toUtf8());
    // Listening gets a thread of its own, so documents can be served while this thread runs a pass
    // or waits.
    std::thread serving([&server] { server.listen(); });
    const RunProgress::Style style =
        isatty(STDERR_FILENO) ? RunProgress::Style::Terminal : RunProgress::Style::Plain;
    for (;;) {
        // The exit code is dropped on purpose of the loop: after a failed pass the next one still
        // comes.
        onePass(*line, style);
        // The pause starts when the pass has ended, so passes never overlap: with 15 minutes set
        // and a pass that takes 4, starts are about 19 minutes apart.
        QCoro::Task<void> waiting = pause(std::chrono::minutes(line->everyMinutes));
        QCoro::waitFor(waiting);
    }
    // Not reached: watch runs until it is stopped.
    server.stop();
    serving.join();
    return exit_codes::ok;
}

} // namespace halcyra::indexer
