#pragma once

// Runs one of the project's command-line programs as a user runs it and keeps what it said.

#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace halcyra::testing {

struct ToolRun {
    int exitCode = -1; // -1 when the program crashed or did not end in time
    QString out;
    QString err;
};

inline ToolRun runProgram(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(60000)) << qPrintable(program);
    ToolRun run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

} // namespace halcyra::testing
