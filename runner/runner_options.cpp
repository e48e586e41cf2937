/*
 * Turns the command line and the environment into one set of options or one error message. Syntax
 * is checked first, then help and version, which return before any value is looked at, then the
 * single values and last the three server URLs. The first problem found ends the parse or is the
 * one reported, so the order of the checks decides which message the user sees. Nothing here needs
 * a running Qt application, and printing and exit codes are left to the caller.
 */
#include "runner/runner_options.h"

#include <QCommandLineParser>
#include <QRegularExpression>

namespace halcyra {

namespace {

// Upper limit for each side on its own, in logical pixels; the error message below quotes it too.
constexpr int maxWindowSide = 16384;

// A value name such as DIR makes the parser expect a value; help and version have none and are
// plain flags. The descriptions stay empty because the help text is written by hand at the end.
const QCommandLineOption dataDirOption(QStringLiteral("data-dir"), {}, QStringLiteral("DIR"));
const QCommandLineOption newsServerOption(QStringLiteral("news-server"), {}, QStringLiteral("URL"));
const QCommandLineOption accountServerOption(QStringLiteral("account-server"), {}, QStringLiteral("URL"));
const QCommandLineOption translationServerOption(QStringLiteral("translation-server"), {},
                                                 QStringLiteral("URL"));
const QCommandLineOption windowSizeOption(QStringLiteral("window-size"), {}, QStringLiteral("WxH"));
const QCommandLineOption screenshotOption(QStringLiteral("screenshot"), {}, QStringLiteral("FILE"));
const QCommandLineOption trustCertOption(QStringLiteral("trust-cert"), {}, QStringLiteral("FILE"));
const QCommandLineOption helpOption(QStringLiteral("help"));
const QCommandLineOption versionOption(QStringLiteral("version"));

// The server URL from the option, else the environment, else the built-in default; an error names
// where a refused URL came from.
QString serverUrl(const QCommandLineParser& parser, const QCommandLineOption& option,
                  const QProcessEnvironment& environment, const QString& variable, const QString& builtIn,
                  QString& error) {
    // The origin is tracked next to the URL so that a refusal can name the option or the variable
    // the user has to change.
    QString url = builtIn;
    QString source = QStringLiteral("the built-in default for --%1").arg(option.names().first());
    if (parser.isSet(option)) {
        url = parser.value(option);
        source = QStringLiteral("--%1").arg(option.names().first());
    } else if (!environment.value(variable).isEmpty()) {
        // An empty variable counts as unset and leaves the default. An option given with an empty
        // value is different: it still wins over the variable, and the empty text goes to the
        // check.
        url = environment.value(variable);
        source = variable;
    }
    const QString problem = DeploymentSettings::checkServerUrl(url);
    // The caller passes the same error string for several servers, so an earlier message is kept.
    // The URL is returned even when refused; the caller must look at the error before using it.
    if (!problem.isEmpty() && error.isEmpty())
        error = QStringLiteral("%1: %2.").arg(source, problem);
    return url;
}

} // namespace

ParsedRunnerOptions parseRunnerOptions(const QStringList& arguments, const QProcessEnvironment& environment,
                                       const DeploymentSettings& builtIn) {
    QCommandLineParser parser;
    parser.addOptions({dataDirOption, newsServerOption, accountServerOption, translationServerOption,
                       windowSizeOption, screenshotOption, trustCertOption, helpOption, versionOption});
    ParsedRunnerOptions parsed;
    RunnerOptions& options = parsed.options;
    // Returns a copy of the result with the error set. Options read up to that point stay filled
    // in, so only ok() tells whether they may be used.
    const auto failed = [&parsed](const QString& error) {
        parsed.error = error;
        return parsed;
    };
    // parse() hands errors back, where process() would print them and end the program itself, and
    // would need an application object.
    if (!parser.parse(arguments))
        return failed(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return failed(QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().first()));
    // Help is tested before version, so it wins when both are given. An unknown option or a stray
    // argument has already failed by now, but a bad window size beside --help goes unnoticed.
    if (parser.isSet(helpOption)) {
        options.action = RunnerOptions::Action::showHelp;
        return parsed;
    }
    if (parser.isSet(versionOption)) {
        options.action = RunnerOptions::Action::showVersion;
        return parsed;
    }

    // value() is empty both for an absent option and for one given empty, so isSet() is needed to
    // refuse only the second.
    options.dataDirectory = parser.value(dataDirOption);
    if (parser.isSet(dataDirOption) && options.dataDirectory.isEmpty())
        return failed(QStringLiteral("--data-dir needs a folder."));
    options.screenshotPath = parser.value(screenshotOption);
    if (parser.isSet(screenshotOption) && options.screenshotPath.isEmpty())
        return failed(QStringLiteral("--screenshot needs a file name."));
    // The option decides as soon as it is present, even when empty: an empty --trust-cert fails
    // below instead of falling back to the variable. An empty variable simply means no extra
    // certificate.
    options.trustedCertificate = parser.isSet(trustCertOption)
                                     ? parser.value(trustCertOption)
                                     : environment.value(QStringLiteral("HALCYRA_TRUST_CERT"));
    options.trustedCertificateFromEnvironment =
        !parser.isSet(trustCertOption) && !options.trustedCertificate.isEmpty();
    if (parser.isSet(trustCertOption) && options.trustedCertificate.isEmpty())
        return failed(QStringLiteral("--trust-cert needs a certificate file."));

    if (parser.isSet(windowSizeOption)) {
        // Five digits at most keep toInt() within range; 99999 matches the pattern and is then
        // refused by the limit. "1280x800" gives 1280 and 800. Text that does not match becomes an
        // invalid size with sides of -1, which the same test refuses.
        static const QRegularExpression pattern(QStringLiteral("^([0-9]{1,5})x([0-9]{1,5})$"));
        const QRegularExpressionMatch match = pattern.match(parser.value(windowSizeOption));
        const QSize size =
            match.hasMatch() ? QSize(match.captured(1).toInt(), match.captured(2).toInt()) : QSize();
        if (size.width() < 1 || size.height() < 1 || size.width() > maxWindowSide ||
            size.height() > maxWindowSide)
            return failed(
                QStringLiteral("--window-size: '%1' is not WIDTHxHEIGHT in logical pixels from 1 to %2, "
                               "e.g. 1280x800.")
                    .arg(parser.value(windowSizeOption))
                    .arg(maxWindowSide));
        options.windowSize = size;
    }

    // Shared by the three calls below, so with several bad URLs the news server's is reported
    // first, then the account server's, then the translation server's.
    QString error;
    options.deployment.newsServer =
        serverUrl(parser, newsServerOption, environment, QStringLiteral("HALCYRA_NEWS_SERVER"),
                  builtIn.newsServer, error);
    options.deployment.accountServer =
        serverUrl(parser, accountServerOption, environment, QStringLiteral("HALCYRA_ACCOUNT_SERVER"),
                  builtIn.accountServer, error);
    // The default comes from a fresh RunnerOptions, not from the builtIn argument, which supplies
    // only the other two servers.
    options.translationServer =
        serverUrl(parser, translationServerOption, environment, QStringLiteral("HALCYRA_TRANSLATION_SERVER"),
                  RunnerOptions().translationServer, error);
    if (!error.isEmpty())
        return failed(error);
    return parsed;
}

// Kept by hand: a new option, variable or default has to be entered here as well, including the
// translation server's address.
QString runnerHelpText() {
    return QStringLiteral(
        "halcyra-news [options]\n"
        "  --data-dir DIR          keep the database and caches in DIR instead of the user's data folder\n"
        "  --news-server URL       base URL of the news data server   (env HALCYRA_NEWS_SERVER)\n"
        "  --account-server URL    base URL of the account server     (env HALCYRA_ACCOUNT_SERVER)\n"
        "  --translation-server URL\n"
        "                          LibreTranslate-compatible server that translates stories\n"
        "                          (env HALCYRA_TRANSLATION_SERVER; default http://127.0.0.1:5000;\n"
        "                          empty: no translation)\n"
        "  --window-size WxH       initial window size in logical pixels, e.g. 1280x800\n"
        "  --screenshot FILE       once the window has settled, save a PNG of it to FILE and exit\n"
        "  --trust-cert FILE       also trust the TLS certificate in FILE (PEM), for development and\n"
        "                          demonstrations such as the demo server (env HALCYRA_TRUST_CERT)\n"
        "  --help                  show the options\n"
        "  --version               show the version\n"
        "\n"
        "Server URLs must be https; plain http is accepted only for loopback addresses.\n");
}

} // namespace halcyra
