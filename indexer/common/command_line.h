#pragma once

// The first step of every command: reading its options from the command line and answering --help.

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace halcyra::indexer {

// Reads `arguments` (those after the command's name) into `parser` with `options` and --help, long
// options also written with one dash. When the command ends here it returns the exit code: after
// printing the help (ok), or the parser's error (usage); otherwise nothing and the command goes on.
std::optional<int> readCommandLine(QCommandLineParser& parser, const QStringList& arguments,
                                   const QList<QCommandLineOption>& options, const QString& help);

} // namespace halcyra::indexer
