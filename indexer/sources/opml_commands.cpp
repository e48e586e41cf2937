/*
 * Converts between a feed reader's OPML and the sources file, one command for each direction. Both
 * go through runFileCommand(), which parses the line, reads the one FILE and hands its bytes to
 * importSources() or exportSources(). These convert the bytes and pass the result to
 * writeCommandFile(); the converters' exceptions become messages and exit codes here. The whole
 * input is converted before anything is written, so a failed conversion leaves the destination as
 * it was.
 */
#include "indexer/sources/opml_commands.h"

#include "indexer/common/command_files.h"
#include "indexer/common/command_line.h"
#include "indexer/common/exit_codes.h"
#include "indexer/common/indexer_limits.h"
#include "indexer/feeds/feed_error.h"
#include "indexer/sources/opml_export.h"
#include "indexer/sources/opml_import.h"
#include "indexer/sources/sources_file.h"

#include <QCommandLineParser>
#include <QTextStream>

#include <functional>

namespace halcyra::indexer {
namespace {

// The parsed line as the two bodies get it. `out` is empty when --out was not given, which
// importSources() treats like "-", as standard output.
struct CommandLine {
    QString file;
    QString out;
};

} // namespace

QString importOpmlHelp() {
    return QStringLiteral(
        "Usage: halcyra-indexer import-opml FILE.opml [--out SOURCES.json]\n"
        "Turns the OPML a feed reader exports into a sources file (standard output unless --out).\n"
        "Feeds listed twice are kept once; a folder named after a category (world, technology…) gives its\n"
        "feeds that category. What OPML cannot tell is named in each source's \"todo\": the command lists "
        "it.\n"
        "\n"
        "  --out FILE  write the sources file there (replaced whole)\n"
        "  --help      show this help\n"
        "\n"
        "Exit codes: 0 done, 1 the file cannot be read or is no OPML, 2 the command line is wrong.\n");
}

QString exportOpmlHelp() {
    return QStringLiteral(
        "Usage: halcyra-indexer export-opml SOURCES.json [--out FILE.opml]\n"
        "Writes the sources as OPML 2.0 that feed readers import, one folder per category (standard output\n"
        "unless --out).\n"
        "\n"
        "  --out FILE  write the OPML there (replaced whole)\n"
        "  --help      show this help\n"
        "\n"
        "Exit codes: 0 done, 1 the file cannot be read or is no valid sources file, 2 the command line is\n"
        "wrong.\n");
}

// The lines are collected first because the heading needs the final count: with two unfinished
// sources among five it begins "2 of 5 sources". An empty list counts as complete.
QString unfinishedSourcesReport(const std::vector<NewsSource>& sources) {
    QString report;
    QTextStream out(&report);
    std::size_t unfinished = 0;
    for (std::size_t index = 0; index < sources.size(); ++index) {
        if (sources[index].todo.isEmpty())
            continue;
        ++unfinished;
        out << "  " << sourcePosition(index, sources[index]) << ": "
            << sources[index].todo.join(QStringLiteral(", ")) << '\n';
    }
    if (unfinished == 0)
        return QStringLiteral("every source is complete\n");
    return QStringLiteral("%1 of %2 sources have fields left to set (then remove them from \"todo\"):\n")
               .arg(unfinished)
               .arg(sources.size()) +
           report;
}

namespace {

// What both commands share: read their line, answer --help, read their FILE, then run `body` on the
// line and the file's bytes. The exit status to end with.
int runFileCommand(const QStringList& arguments, const char* command, const QString& help,
                   const std::function<int(const CommandLine&, const QByteArray&)>& body) {
    QCommandLineParser parser;
    const QCommandLineOption out(QStringLiteral("out"), QString(), QStringLiteral("FILE"));
    // A value means the command is already over, as after --help, and is the exit code to pass on.
    if (const std::optional<int> ended = readCommandLine(parser, arguments, {out}, help))
        return *ended;
    // Neither zero nor several files are accepted. The single arg() below fills both places marked
    // %1.
    if (parser.positionalArguments().size() != 1) {
        printError(
            QStringLiteral("%1 reads one FILE (see halcyra-indexer %1 --help)").arg(QLatin1String(command)));
        return exit_codes::usage;
    }
    const CommandLine line{parser.positionalArguments().constFirst(), parser.value(out)};
    QString error;
    // Without bytes `error` holds the reason, and `body` is not run.
    const std::optional<QByteArray> bytes = readCommandFile(line.file, limits::sourceListBytes, error);
    if (!bytes) {
        printError(error);
        return exit_codes::unreadable;
    }
    return body(line, *bytes);
}

int importSources(const CommandLine& line, const QByteArray& bytes) {
    QString error;
    try {
        // Notes tell of things such as feeds left out. They are printed before the file is written
        // and do not change the exit code, so an import that skipped some feeds still ends with
        // ok.
        const OpmlImport imported = importOpml(bytes);
        for (const QString& note : imported.notes)
            printError(QStringLiteral("%1: %2").arg(line.file, note));
        // A failed write ends with the same code as an unreadable input, and without the report,
        // which would speak of sources that were not saved.
        if (!writeCommandFile(line.out, writeSourcesFile(imported.sources), error)) {
            printError(error);
            return exit_codes::unreadable;
        }
        // The sources file itself may be on standard output: the report goes beside it, on standard error.
        const QString report = QStringLiteral("imported %1 sources\n").arg(imported.sources.size()) +
                               unfinishedSourcesReport(imported.sources);
        if (line.out.isEmpty() || line.out == QLatin1String("-"))
            std::fputs(qPrintable(report), stderr);
        else
            printOut(report.toUtf8());
        return exit_codes::ok;
    } catch (const FeedError& failure) {
        // importOpml() throws before it returns any sources, so no partial file is written in this
        // case.
        printError(QStringLiteral("%1: %2").arg(line.file, QString::fromStdString(failure.what())));
        return exit_codes::unreadable;
    }
}

int exportSources(const CommandLine& line, const QByteArray& bytes) {
    QString error;
    try {
        const std::vector<NewsSource> sources = readSourcesFile(bytes);
        // Success prints no message, which leaves standard output holding the OPML alone when it
        // goes there.
        if (!writeCommandFile(line.out, exportOpml(sources), error)) {
            printError(error);
            return exit_codes::unreadable;
        }
        return exit_codes::ok;
    } catch (const SourcesFileError& failure) {
        // One exception carries all the problems found, and each gets its own line with the file's
        // name, so that the user can correct them together.
        for (const QString& problem : failure.problems())
            printError(QStringLiteral("%1: %2").arg(line.file, problem));
        return exit_codes::unreadable;
    }
}

} // namespace

// The last argument decides how the bytes are understood: as OPML here, as a sources file in
// runExportOpml(). The name is used in the usage error.
int runImportOpml(const QStringList& arguments) {
    return runFileCommand(arguments, "import-opml", importOpmlHelp(), importSources);
}

int runExportOpml(const QStringList& arguments) {
    return runFileCommand(arguments, "export-opml", exportOpmlHelp(), exportSources);
}

} // namespace halcyra::indexer
