/*
 * Prepares the caller's parser and settles the two cases that end a command early; otherwise the
 * caller reads its options from that same parser.
 */
#include "indexer/common/command_line.h"

#include "indexer/common/command_files.h"
#include "indexer/common/exit_codes.h"

namespace halcyra::indexer {

std::optional<int> readCommandLine(QCommandLineParser& parser, const QStringList& arguments,
                                   const QList<QCommandLineOption>& options, const QString& help) {
    const QCommandLineOption helpOption(QStringLiteral("help"));
    parser.addOptions(options);
    parser.addOption(helpOption);
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // parse() skips the first entry as the program name. An unknown option fails here even when
    // --help is also given.
    if (!parser.parse(QStringList{QStringLiteral("halcyra-indexer")} + arguments)) {
        printError(parser.errorText());
        return exit_codes::usage;
    }
    if (parser.isSet(helpOption)) {
        printOut(help.toUtf8());
        return exit_codes::ok;
    }
    return std::nullopt;
}

} // namespace halcyra::indexer
