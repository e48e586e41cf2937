/*
 * Installs the build once into a temporary prefix with CMake and checks what arrives there:
 * programs and their library, systemd units, manual pages, desktop entries, icons and metainfo.
 * The DesktopInstall tests only read that shared prefix, through path(), and each starts by
 * asserting that the installation succeeded. Where a format has a validator of its own, the test
 * runs it through runCommand and expects exit code 0. The DesktopMetainfo test needs no
 * installation: it runs the CMake script that writes the metainfo directly, into a folder of its
 * own.
 */
#include "main/app_info.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct CommandRun {
    // Stays -1 for a process that crashed, so a check for 0 fails and one for "not 0" passes.
    int exitCode = -1;
    QString output; // standard output and error together
};

// Runs a program to its end, for at most two minutes. The time limit is checked with EXPECT
// because gtest's ASSERT macros need a function that returns void; after a timeout the caller
// still gets a result.
CommandRun runCommand(const QString& program, const QStringList& arguments) {
    QProcess process;
    // CMake writes its errors to standard error. Merging the channels puts them into output, where
    // the failure messages and the check for a missing picture look for them.
    process.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // CMake puts DESTDIR in front of the install prefix. If it were inherited, as in a packaging
    // build, the files would land outside the temporary folder.
    environment.remove("DESTDIR");
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(120000)) << qPrintable(program);
    CommandRun result;
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.output = QString::fromUtf8(process.readAll());
    return result;
}

// The validators of the desktop's own tools (installed by scripts/setup).
QString tool(const char* name) {
    const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
    EXPECT_FALSE(path.isEmpty()) << name << " is missing: run scripts/setup";
    return path;
}

// The desktop entry, the icons and the metainfo file are all named after this id.
const QString appId = QStringLiteral(HALCYRA_APP_ID);

class DesktopInstall : public ::testing::Test {
  protected:
    // Runs once before the first test of the suite, as an installation is too much to repeat for
    // each. The outcome is only stored here and asserted in SetUp, so that each test reports it.
    static void SetUpTestSuite() {
        prefix = new QTemporaryDir;
        const CommandRun install = runCommand(QStringLiteral(HALCYRA_CMAKE_COMMAND),
                                              {"--install", HALCYRA_BINARY_DIR, "--prefix", prefix->path()});
        installed = install.exitCode == 0;
        installLog = install.output;
    }
    // Deleting the QTemporaryDir also removes the installed files.
    static void TearDownTestSuite() { delete prefix; }

    // A fatal failure in SetUp keeps the test body from running, so a broken installation shows
    // its log instead of a list of missing files.
    void SetUp() override { ASSERT_TRUE(installed) << qPrintable(installLog); }

    static QString path(const QString& relative) { return QDir(prefix->path()).filePath(relative); }

    static inline QTemporaryDir* prefix = nullptr;
    static inline bool installed = false;
    static inline QString installLog;
};

} // namespace

// Has to be relative to the prefix: QDir::filePath in path() returns an absolute path unchanged,
// which would lead out of the temporary folder.
const QString appLibrary = QStringLiteral(HALCYRA_INSTALL_LIBDIR "/libhalcyra_app.so");

// The programs find the application library they were installed with (in its private folder) and
// run from the prefix.
TEST_F(DesktopInstall, ProgramAndLibraryRunFromThePrefix) {
    const QFileInfo program(path("bin/halcyra-news"));
    ASSERT_TRUE(program.isExecutable());
    EXPECT_TRUE(QFileInfo(path("bin/halcyra-browser")).isExecutable());
    ASSERT_TRUE(QFileInfo::exists(path(appLibrary)));

    // An empty folder stands in for HOME, so the program finds none of the user's files through
    // it.
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home.path());
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program.filePath(), {"--version"});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(process.readAllStandardOutput()).trimmed(),
              QStringLiteral("halcyra-news ") + halcyra::AppInfo::version());

    // For every program that links it, the library is the one in the prefix, not the one in the
    // build folder (the loader lists what it would load, as ldd does).
    environment.insert("LD_TRACE_LOADED_OBJECTS", "1");
    // QProcess keeps its own copy of the environment, so the added variable has no effect until it
    // is set again.
    process.setProcessEnvironment(environment);
    for (const char* name : {"halcyra-news", "halcyra-indexer", "halcyra-extract"}) {
        SCOPED_TRACE(name);
        // No arguments are needed: with the variable set, the loader prints its list and exits
        // before the program's own code runs.
        process.start(path(QStringLiteral("bin/") + QLatin1String(name)), {});
        ASSERT_TRUE(process.waitForFinished(30000));
        const QString loaded = QString::fromUtf8(process.readAllStandardOutput());
        // Captures the path after the arrow up to the next blank, which leaves out the load
        // address. For a library that is "not found" it captures "not", whose canonical path is
        // empty, so the comparison below fails.
        const QRegularExpression library(QStringLiteral("libhalcyra_app\\.so => (\\S+)"));
        const QRegularExpressionMatch match = library.match(loaded);
        ASSERT_TRUE(match.hasMatch()) << qPrintable(loaded);
        // Canonical paths are compared because the loader may reach the same file through symbolic
        // links or "..".
        EXPECT_EQ(QFileInfo(match.captured(1)).canonicalFilePath(),
                  QFileInfo(path(appLibrary)).canonicalFilePath());
    }
}

// The indexer's systemd units start the program of this installation, wherever its prefix is.
TEST_F(DesktopInstall, IndexerUnitsStartTheInstalledProgram) {
    const QString program = QFileInfo(path("bin/halcyra-indexer")).absoluteFilePath();
    ASSERT_TRUE(QFileInfo(program).isExecutable());
    for (const char* unit : {"halcyra-indexer.service", "halcyra-indexer-serve.service"}) {
        SCOPED_TRACE(unit);
        QFile file(path(QStringLiteral("share/systemd/user/") + QLatin1String(unit)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        // The line feed ties ExecStart to the start of a line. The blank after the path makes sure
        // that the program's name ends there and an argument follows, so a longer name with the
        // same beginning does not match.
        EXPECT_TRUE(text.contains(QStringLiteral("\nExecStart=") + program + u' ')) << qPrintable(text);
    }
    EXPECT_TRUE(QFileInfo::exists(path("share/systemd/user/halcyra-indexer.timer")));
}

#ifdef HALCYRA_MAN_PAGES
// Each program has its manual page (written from its own --help, but for halcyra-browser's): gzip'd,
// and naming its options.
TEST_F(DesktopInstall, ManualPagesDescribeTheOptions) {
    // The option is any text that the page must contain; for halcyra-browser it is the form of the
    // link it opens.
    const struct {
        const char* program;
        const char* option;
    } pages[] = {{"halcyra-news", "--data-dir"},
                 {"halcyra-indexer", "import-opml"},
                 {"halcyra-extract", "--fetch"},
                 {"halcyra-browser", "halcyra-browser://open?url="}};
    for (const auto& page : pages) {
        SCOPED_TRACE(page.program);
        const QString file = path(QStringLiteral("share/man/man1/%1.1.gz").arg(QLatin1String(page.program)));
        ASSERT_TRUE(QFileInfo::exists(file));
        // With -dc the unpacked page goes to standard output and the installed file stays as it
        // is.
        const CommandRun text = runCommand(QStringLiteral("gzip"), {"-dc", file});
        ASSERT_EQ(text.exitCode, 0) << qPrintable(text.output);
        // The title line holds the name in capitals, such as ".TH HALCYRA-NEWS", here with a plain
        // dash.
        EXPECT_TRUE(
            text.output.contains(QStringLiteral(".TH ") + QString::fromLatin1(page.program).toUpper()))
            << qPrintable(text.output);
        // Roff escapes the dashes of the option names.
        EXPECT_TRUE(QString(text.output).remove(u'\\').contains(QLatin1String(page.option)))
            << qPrintable(text.output);
    }
}
#endif

TEST_F(DesktopInstall, DesktopEntryAndBrowserHandlerAreValid) {
    // An empty path from tool() has already failed the test; the validator runs below then fail as
    // well.
    const QString validator = tool("desktop-file-validate");
    for (const QString& entry : {path("share/applications/" + appId + ".desktop"),
                                 path("share/applications/halcyra-browser.desktop")}) {
        SCOPED_TRACE(qPrintable(entry));
        ASSERT_TRUE(QFileInfo::exists(entry));
        const CommandRun validation = runCommand(validator, {entry});
        EXPECT_EQ(validation.exitCode, 0) << qPrintable(validation.output);
    }
    QFile entry(path("share/applications/" + appId + ".desktop"));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(entry.readAll());
    // The match takes in both line ends, so the command must be the bare program name, without a
    // folder or arguments.
    EXPECT_TRUE(text.contains(QStringLiteral("\nExec=halcyra-news\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nIcon=") + appId + QStringLiteral("\n")));
}

// Every hicolor size holds the icon drawn at that size; the drawing itself is the scalable icon.
TEST_F(DesktopInstall, IconsInEveryHicolorSize) {
    for (const int size : {16, 22, 24, 32, 48, 64, 96, 128, 256, 512}) {
        SCOPED_TRACE(size);
        // The first arg() fills both places of %1 and the second fills %2, so 16 gives the folder
        // 16x16. A file that is missing or unreadable gives a null image.
        const QImage icon(path(QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(appId)));
        ASSERT_FALSE(icon.isNull());
        EXPECT_EQ(icon.size(), QSize(size, size));
        EXPECT_TRUE(icon.hasAlphaChannel());
        // Transparent outside the rounded badge, opaque in its middle.
        EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
        // For size 16 this is the pixel at (8, 8).
        EXPECT_EQ(qAlpha(icon.pixel(size / 2, size / 2)), 255);
    }
    EXPECT_TRUE(QFileInfo::exists(path("share/icons/hicolor/scalable/apps/" + appId + ".svg")));
}

TEST_F(DesktopInstall, MetainfoIsValid) {
    const QString metainfo = path("share/metainfo/" + appId + ".metainfo.xml");
    ASSERT_TRUE(QFileInfo::exists(metainfo));
    // With --no-net the validator does not look up the addresses in the file, so the test needs no
    // network.
    const CommandRun validation =
        runCommand(tool("appstreamcli"), {"validate", "--no-net", "--explain", metainfo});
    EXPECT_EQ(validation.exitCode, 0) << qPrintable(validation.output);
}

// With the address where the gallery is published, the metainfo lists the gallery's pictures there;
// a picture that is not in the gallery stops the build.
TEST(DesktopMetainfo, ScreenshotsComeFromTheGallery) {
    QTemporaryDir dir;
    const QString gallery = QStringLiteral(HALCYRA_SOURCE_DIR "/docs/screenshots");
    const QStringList pictures = QDir(gallery).entryList({"*.png"}, QDir::Files, QDir::Name);
    // The first two pictures are used by index below. They are sorted by name, so the choice does
    // not depend on the order of the file system.
    ASSERT_GE(pictures.size(), 2);
    // Runs the script with the given shots, each written as "file|caption" and joined by
    // semicolons into a CMake list. The -D definitions have to stand before -P, or the script
    // would not see them.
    const auto write = [&](const QString& output, const QStringList& shots) {
        return runCommand(QStringLiteral(HALCYRA_CMAKE_COMMAND),
                          {"-DTEMPLATE=" HALCYRA_METAINFO_TEMPLATE, "-DOUTPUT=" + output, "-DAPP_ID=" + appId,
                           "-DVERSION=" + halcyra::AppInfo::version(), "-DGALLERY=" + gallery,
                           "-DBASE_URL=https://example.org/halcyra/gallery/", "-DSHOTS=" + shots.join(u';'),
                           "-P", HALCYRA_SOURCE_DIR "/cmake/HalcyraMetainfo.cmake"});
    };

    const QString metainfo = dir.filePath(appId + ".metainfo.xml");
    const CommandRun written =
        write(metainfo, {pictures[0] + "|First picture", pictures[1] + "|Second picture"});
    ASSERT_EQ(written.exitCode, 0) << qPrintable(written.output);
    QFile file(metainfo);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // The first shot becomes the default one. The comparison includes line breaks and indentation,
    // so a change of the template's layout has to be made here too.
    EXPECT_TRUE(text.contains("<screenshot type=\"default\">\n      <caption>First picture</caption>\n"
                              "      <image type=\"source\">https://example.org/halcyra/gallery/" +
                              pictures[0] + "</image>"));
    EXPECT_TRUE(text.contains("https://example.org/halcyra/gallery/" + pictures[1]));
    const CommandRun validation =
        runCommand(tool("appstreamcli"), {"validate", "--no-net", "--explain", metainfo});
    EXPECT_EQ(validation.exitCode, 0) << qPrintable(validation.output);

    // The exit code alone could come from some other error, so the output must also name the
    // picture.
    const CommandRun missing = write(dir.filePath("other.xml"), {"no-such-picture.png|Missing"});
    EXPECT_NE(missing.exitCode, 0);
    EXPECT_TRUE(missing.output.contains("no-such-picture.png"));
}
