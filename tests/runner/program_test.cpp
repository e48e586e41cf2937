#include "main/app_info.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

struct ProgramRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// The real program headless, away from the user's own folders and session.
QProcessEnvironment programEnvironment(const QTemporaryDir& home) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"HALCYRA_NEWS_SERVER", "HALCYRA_ACCOUNT_SERVER", "HALCYRA_TRUST_CERT", "DISPLAY",
                             "WAYLAND_DISPLAY"})
        environment.remove(name);
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("HOME", home.path());
    environment.insert("XDG_RUNTIME_DIR", home.path());
    environment.insert("XDG_DATA_HOME", home.filePath("share"));
    return environment;
}

ProgramRun runProgram(const QStringList& arguments, const QTemporaryDir& home) {
    QProcess process;
    process.setProcessEnvironment(programEnvironment(home));
    process.start(QStringLiteral(HALCYRA_NEWS_BINARY), arguments);
    EXPECT_TRUE(process.waitForFinished(60000));
    ProgramRun run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

} // namespace

TEST(Program, ScreenshotSavesAPngOfTheSettledWindowAndExits) {
    QTemporaryDir home;
    const QString shot = home.filePath("shot.png");
    const ProgramRun run = runProgram(
        {"--data-dir", home.filePath("data"), "--window-size", "640x400", "--screenshot", shot}, home);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QFile file(shot);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.read(8), QByteArray("\x89PNG\r\n\x1a\n", 8));
    const QImage image(shot, "PNG");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(640, 400));
}

TEST(Program, AStoreThatCannotOpenEndsTheStartWithOneLine) {
    QTemporaryDir home;
    const QString notAFolder = home.filePath("data");
    QFile file(notAFolder);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const ProgramRun run =
        runProgram({"--data-dir", notAFolder, "--screenshot", home.filePath("shot.png")}, home);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err.trimmed().split('\n').size(), 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(notAFolder)) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(home.filePath("shot.png")));
}

// A data folder of another user is refused with one line before anything is written into it.
TEST(Program, ADataFolderOfAnotherUserIsRefused) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a folder to another user";
    QTemporaryDir home;
    const QString data = home.filePath("data");
    ASSERT_TRUE(QDir().mkpath(data));
    ASSERT_EQ(::chown(QFile::encodeName(data).constData(), 65534, 65534), 0);
    const ProgramRun run = runProgram({"--data-dir", data, "--screenshot", home.filePath("shot.png")}, home);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err.trimmed().split('\n').size(), 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("belongs to another user")) << run.err.toStdString();
    EXPECT_TRUE(QDir(data).isEmpty());
}

// A certificate to trust that comes from the environment, where no one may have put it on purpose, is
// announced before anything else happens.
TEST(Program, ACertificateToTrustFromTheEnvironmentIsAnnounced) {
    QTemporaryDir home;
    const QString certificate = home.filePath("missing.pem");
    QProcess process;
    QProcessEnvironment environment = programEnvironment(home);
    environment.insert("HALCYRA_TRUST_CERT", certificate);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(HALCYRA_NEWS_BINARY), {"--data-dir", home.filePath("data")});
    ASSERT_TRUE(process.waitForFinished(60000));
    const QString err = QString::fromUtf8(process.readAllStandardError());
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_TRUE(err.contains("also trusting the TLS certificate in " + certificate + " (from HALCYRA_TRUST_CERT)"))
        << err.toStdString();
}

TEST(Program, CommandLineOutcomes) {
    struct Row {
        const char* name;
        QStringList arguments;
        int exitCode;
        QString stdoutContains;
        QString stderrContains;
    };
    const std::vector<Row> rows = {
        {"help", {"--help"}, 0, "--screenshot FILE", {}},
        {"version", {"--version"}, 0, "halcyra-news " + halcyra::AppInfo::version(), {}},
        {"unknown option", {"--kiosk"}, 2, {}, "Unknown option 'kiosk'"},
        {"plain http to a remote server", {"--news-server", "http://news.example"}, 2, {}, "https"},
        {"bad window size", {"--window-size", "big"}, 2, {}, "--window-size"},
        {"certificate that is not one", {"--trust-cert", "/nonexistent/demo.pem"}, 1, {}, "--trust-cert"},
    };
    QTemporaryDir home;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ProgramRun run = runProgram(row.arguments, home);
        EXPECT_EQ(run.exitCode, row.exitCode);
        EXPECT_TRUE(run.out.contains(row.stdoutContains)) << run.out.toStdString();
        EXPECT_TRUE(run.err.contains(row.stderrContains)) << run.err.toStdString();
    }
}

// One program per data folder: a second start on the folder of a running program (however the folder is
// spelled) asks the first to raise its window and ends with 0, without opening the database or showing
// a window of its own.
TEST(Program, ASecondStartOnTheSameFolderRaisesTheFirstAndEnds) {
    QTemporaryDir home;
    const QString data = home.filePath("data");
    QProcessEnvironment environment = programEnvironment(home);
    environment.insert("QT_LOGGING_RULES", "halcyra.runner.instance.debug=true");
    QProcess first;
    first.setProcessEnvironment(environment);
    first.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    QString firstLog;
    QObject::connect(&first, &QProcess::readyReadStandardError,
                     [&] { firstLog += QString::fromUtf8(first.readAllStandardError()); });
    first.start(QStringLiteral(HALCYRA_NEWS_BINARY), {"--data-dir", data});
    const auto logged = [&](const char* line) {
        return QTest::qWaitFor(
                   [&] { return firstLog.contains(line) || first.state() == QProcess::NotRunning; }, 60000) &&
               firstLog.contains(line);
    };
    ASSERT_TRUE(logged("Listening for later starts")) << firstLog.toStdString();

    const QString shot = home.filePath("second.png");
    const ProgramRun second = runProgram({"--data-dir", data + "/../data/", "--screenshot", shot}, home);
    EXPECT_EQ(second.exitCode, 0) << second.err.toStdString();
    EXPECT_FALSE(QFile::exists(shot));
    EXPECT_TRUE(logged("A later start asked to raise the window")) << firstLog.toStdString();
    EXPECT_EQ(first.state(), QProcess::Running);

    first.terminate();
    EXPECT_TRUE(first.waitForFinished(30000));
}
