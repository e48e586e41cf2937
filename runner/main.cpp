#include "main/app_info.h"
#include "main/last_turns.h"
#include "runner/app_delegate.h"
#include "runner/single_instance.h"

#include <QGuiApplication>

#include <cstdio>

using namespace halcyra;

namespace {

// The program's life from the start of Qt to the closing of its window.
int run(const RunnerOptions& options) {
    AppDelegate delegate(options);
    // One program per data folder: a later start hands over to the running one and ends.
    SingleInstance instance(delegate.dataDirectory());
    switch (instance.claim()) {
    case SingleInstance::Claim::handedOver:
        return 0;
    case SingleInstance::Claim::failed:
        std::fprintf(stderr, "halcyra-news: %s\n", qPrintable(instance.error()));
        return 1;
    case SingleInstance::Claim::owned:
        break;
    }
    QObject::connect(&instance, &SingleInstance::raiseRequested, [&delegate] { delegate.raiseWindow(); });
    if (const QString error = delegate.launch(); !error.isEmpty()) {
        std::fprintf(stderr, "halcyra-news: %s\n", qPrintable(error));
        return 1;
    }
    return QGuiApplication::exec();
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication::setOrganizationName(QStringLiteral("Halcyra"));
    QGuiApplication::setApplicationName(QStringLiteral("halcyra-news"));
    QGuiApplication::setApplicationVersion(AppInfo::version());
    // Names the desktop entry and icon that go with the window (Wayland app id).
    QGuiApplication::setDesktopFileName(QStringLiteral("net.halcyra.news"));

    // The command line is read before Qt starts, so that --help and --version work without a
    // display. Qt sees only the program name: every option is ours.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const ParsedRunnerOptions parsed =
        parseRunnerOptions(arguments, QProcessEnvironment::systemEnvironment());
    if (!parsed.ok()) {
        std::fprintf(stderr, "halcyra-news: %s\nRun 'halcyra-news --help' for the options.\n",
                     qPrintable(parsed.error));
        return 2;
    }
    switch (parsed.options.action) {
    case RunnerOptions::Action::showHelp:
        std::fputs(qPrintable(runnerHelpText()), stdout);
        return 0;
    case RunnerOptions::Action::showVersion:
        std::printf("halcyra-news %s\n", qPrintable(AppInfo::version()));
        return 0;
    case RunnerOptions::Action::run:
        break;
    }

    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    const int status = run(parsed.options);
    // The window and App are gone: what waited for a later turn ends before the application does.
    runLastTurns();
    return status;
}
