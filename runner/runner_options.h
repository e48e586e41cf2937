#pragma once

#include "main/deployment_settings.h"

#include <QProcessEnvironment>
#include <QSize>
#include <QString>
#include <QStringList>

namespace halcyra {

// What the program was asked to do on its command line.
struct RunnerOptions {
    enum class Action { run, showHelp, showVersion };

    Action action = Action::run;
    QString dataDirectory; // empty: the user's application data folder
    DeploymentSettings deployment;
    QSize windowSize;       // invalid: the main window's own size
    QString screenshotPath; // empty: no screenshot
    // Base URL of the LibreTranslate-compatible server that translates; empty: no translation.
    QString translationServer = QStringLiteral("http://127.0.0.1:5000");
    // PEM file of one certificate that every TLS connection trusts besides the system's roots (for
    // development and demonstrations); empty: none.
    QString trustedCertificate;
    // Whether trustedCertificate came from HALCYRA_TRUST_CERT rather than the command line: the program
    // then says so on standard error, since no one may have asked for it on purpose.
    bool trustedCertificateFromEnvironment = false;
};

struct ParsedRunnerOptions {
    RunnerOptions options;
    QString error; // empty when the command line is valid

    bool ok() const { return error.isEmpty(); }
};

// Reads the command line (`arguments` starts with the program name). Server URLs come from the
// option, else from the environment variable, else from `builtIn` (the translation server's
// default is RunnerOptions' own); each must pass DeploymentSettings::checkServerUrl.
ParsedRunnerOptions parseRunnerOptions(const QStringList& arguments, const QProcessEnvironment& environment,
                                       const DeploymentSettings& builtIn = DeploymentSettings::builtIn());

QString runnerHelpText();

} // namespace halcyra
