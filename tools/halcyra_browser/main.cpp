// halcyra-browser LAUNCH-URL
//
// Opens the web page that a "halcyra-browser://open?url=…" address carries in the user's default web
// browser (through `gio open`, else `xdg-open`). The page's address must be http or https with a host
// and without a user name, at most 4096 characters long. Exit status: 0 when the browser was
// started, 1 when the address was refused or no browser could be started, 2 for a wrong command line.

#include "news_web_core/web_core_address.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>

#include <cstdio>

using namespace halcyra;

namespace {

// Runs the first opener that is installed; true when it reports success.
bool openInBrowser(const QString& address) {
    for (const QString& opener : {QStringLiteral("gio"), QStringLiteral("xdg-open")}) {
        const QString path = QStandardPaths::findExecutable(opener);
        if (path.isEmpty())
            continue;
        const QStringList arguments =
            opener == u"gio" ? QStringList{QStringLiteral("open"), address} : QStringList{address};
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.setStandardInputFile(QProcess::nullDevice());
        process.start(path, arguments);
        if (!process.waitForFinished(30'000)) {
            process.kill();
            return false;
        }
        return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }
    std::fputs("halcyra-browser: neither gio nor xdg-open is installed\n", stderr);
    return false;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 2) {
        std::fputs("Usage: halcyra-browser 'halcyra-browser://open?url=ADDRESS'\n", stderr);
        return 2;
    }
    const std::optional<QString> address = WebCoreAddress::fromLaunchUrl(arguments[1]);
    if (!address) {
        std::fputs("halcyra-browser: not an address this browser opens\n", stderr);
        return 1;
    }
    return openInBrowser(*address) ? 0 : 1;
}
