/*
 * Finds out whether a URL's scheme has a handler, and opens URLs, by running command-line tools as
 * child processes. Both operations go through one helper, which yields an exit code and standard
 * output, or nothing when the command gave no usable result. They ask gio first and turn to the
 * xdg tool only when gio yielded nothing; a gio that ran and refused is final.
 */
#include "news_web_core/desktop_url_launcher.h"

#include <QProcess>
#include <QStandardPaths>
#include <qcoro/qcoroprocess.h>

#include <memory>
#include <optional>

namespace halcyra {

namespace {

struct Outcome {
    int exitCode = -1;
    QByteArray output;
};

// Runs `program` with `arguments` in the C locale, so that its messages read the same everywhere;
// none when it is not installed, does not start, crashes or runs out of time.
QCoro::Task<std::optional<Outcome>> run(QString program, QStringList arguments) {
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        co_return std::nullopt;
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    process->setProcessEnvironment(environment);
    process->setProcessChannelMode(QProcess::SeparateChannels);
    // With the null device as input, a tool that tries to read gets end of file at once instead of
    // waiting for the time limit.
    process->setStandardInputFile(QProcess::nullDevice());
    const QStringList args = arguments;
    auto starting = qCoro(*process).start(path, args);
    const bool started = co_await std::move(starting);
    if (!started)
        co_return std::nullopt;
    auto waiting = qCoro(*process).waitForFinished(DesktopUrlLauncher::timeLimit);
    const bool finished = co_await std::move(waiting);
    if (!finished) {
        process->kill();
        // This is the blocking QProcess call, not the awaited one: it holds the thread for up to a
        // second so that the killed child can be reaped before the process object is destroyed.
        process->waitForFinished(1000);
        co_return std::nullopt;
    }
    // A crash leaves no meaningful exit code, so it counts as no result and lets the callers try
    // their fallback.
    if (process->exitStatus() != QProcess::NormalExit)
        co_return std::nullopt;
    co_return Outcome{process->exitCode(), process->readAllStandardOutput()};
}

// A URL with the scheme halcyra-browser gives x-scheme-handler/halcyra-browser.
QString mimeTypeOf(const QUrl& url) {
    return QStringLiteral("x-scheme-handler/") + url.scheme();
}

} // namespace

QCoro::Task<bool> DesktopUrlLauncher::canLaunch(QUrl url) {
    if (url.scheme().isEmpty())
        co_return false;
    // Named values only in co_await expressions: GCC 12 mishandles temporaries there.
    const QString type = mimeTypeOf(url);
    const QString gioProgram = QStringLiteral("gio");
    const QStringList gioArguments{QStringLiteral("mime"), type};
    auto gioRunning = run(gioProgram, gioArguments);
    const std::optional<Outcome> gio = co_await std::move(gioRunning);
    // Exit code 0 is not enough: the output must also begin with this English phrase, which holds
    // only because run sets the C locale.
    if (gio)
        co_return gio->exitCode == 0 && gio->output.startsWith("Default application for");
    const QString xdgProgram = QStringLiteral("xdg-mime");
    const QStringList xdgArguments{QStringLiteral("query"), QStringLiteral("default"), type};
    auto xdgRunning = run(xdgProgram, xdgArguments);
    const std::optional<Outcome> xdg = co_await std::move(xdgRunning);
    // Blank output names no handler, so it means false even with exit code 0.
    co_return xdg && xdg->exitCode == 0 && !xdg->output.trimmed().isEmpty();
}

QCoro::Task<bool> DesktopUrlLauncher::launch(QUrl url) {
    const QString text = url.toString(QUrl::FullyEncoded);
    const QString gioProgram = QStringLiteral("gio");
    const QStringList gioArguments{QStringLiteral("open"), text};
    auto gioRunning = run(gioProgram, gioArguments);
    const std::optional<Outcome> gio = co_await std::move(gioRunning);
    if (gio)
        co_return gio->exitCode == 0;
    const QString xdgProgram = QStringLiteral("xdg-open");
    const QStringList xdgArguments{text};
    auto xdgRunning = run(xdgProgram, xdgArguments);
    const std::optional<Outcome> xdg = co_await std::move(xdgRunning);
    co_return xdg && xdg->exitCode == 0;
}

} // namespace halcyra
