/*
 * Runs the real launcher, web core and companion program against a temporary desktop described by
 * environment variables. An address given to the web core travels inside a "halcyra-browser" URL
 * to the companion, which passes it to the handler of https; here that is a script that stores it
 * in a file for opened() to read. The variables have to be set before anything is launched,
 * because child processes inherit them, and TearDown() puts them back. Without gio the tests are
 * skipped.
 */
#include "news_web_core/desktop_url_launcher.h"
#include "news_web_core/mac_corvane_web_core.h"
#include "news_web_core/web_core_unavailable.h"
#include "support/task_result.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace halcyra;
using namespace halcyra::testing;

namespace {

// A desktop of its own: XDG folders in a temporary directory where the companion browser handles
// "halcyra-browser" URLs and a recording script stands in for the user's web browser (it writes the
// address it was given to a file). Nothing of the machine's own handlers is visible.
class PrivateDesktop : public ::testing::Test {
  protected:
    void SetUp() override {
        // Skipping comes before any variable is touched, so saved_ is empty and TearDown() changes
        // nothing.
        if (QStandardPaths::findExecutable(QStringLiteral("gio")).isEmpty())
            GTEST_SKIP() << "gio is not installed";
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DATA_DIRS", "XDG_CURRENT_DESKTOP"})
            saved_.emplace_back(name, qgetenv(name));
        QDir(dir_.path()).mkpath(QStringLiteral("data/applications"));
        QDir(dir_.path()).mkpath(QStringLiteral("config"));
        qputenv("XDG_DATA_HOME", dir_.filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", dir_.filePath(QStringLiteral("config")).toUtf8());
        // The folder is never created. Leaving the variable unset would not do, because the XDG
        // default then points to the system's own data folders.
        qputenv("XDG_DATA_DIRS", dir_.filePath(QStringLiteral("none")).toUtf8());
        qunsetenv("XDG_CURRENT_DESKTOP");

        // The script writes to a temporary name and renames it, because opened() waits only for
        // the file to exist and could otherwise read half an address. printf '%s' adds no newline,
        // so the text can be compared exactly.
        write(QStringLiteral("record.sh"),
              "#!/bin/sh\nprintf '%s' \"$1\" > \"$(dirname \"$0\")/opened.tmp\"\n"
              "mv \"$(dirname \"$0\")/opened.tmp\" \"$(dirname \"$0\")/opened\"\n");
        QFile::setPermissions(dir_.filePath(QStringLiteral("record.sh")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        desktopFile(QStringLiteral("recording-browser.desktop"), dir_.filePath(QStringLiteral("record.sh")),
                    QStringLiteral("x-scheme-handler/https;x-scheme-handler/http;"));
    }

    void TearDown() override {
        // A null value means the variable was not set before, so it is removed again; one that was
        // set but empty is restored as empty.
        for (const auto& [name, value] : saved_)
            value.isNull() ? qunsetenv(name) : qputenv(name, value);
    }

    // Registers the companion as the handler of "halcyra-browser" URLs, as its installed .desktop
    // file and the desktop database do.
    void installCompanion() {
        desktopFile(QStringLiteral("halcyra-browser.desktop"), QStringLiteral(HALCYRA_BROWSER_BINARY),
                    QStringLiteral("x-scheme-handler/halcyra-browser;"));
    }

    // Writes the entry and lists it in the MIME cache under its first two types. Each type ends
    // with a semicolon, so a second one exists only when there are two or more. "%u" is no
    // placeholder for arg() and stays in the Exec line, where the launching side replaces it with
    // the URL.
    void desktopFile(const QString& name, const QString& program, const QString& types) {
        write(QStringLiteral("data/applications/") + name,
              QStringLiteral(
                  "[Desktop Entry]\nType=Application\nName=%1\nExec=%2 %u\nNoDisplay=true\nMimeType=%3\n")
                  .arg(name, program, types)
                  .toUtf8());
        mimeCache_ += QStringLiteral("%1=%2;\n").arg(types.section(u';', 0, 0), name);
        if (types.count(u';') > 1)
            mimeCache_ += QStringLiteral("%1=%2;\n").arg(types.section(u';', 1, 1), name);
        // The whole cache is rewritten on each call, so mimeCache_ gathers the lines of earlier
        // entries; otherwise adding the companion would drop the browser.
        write(QStringLiteral("data/applications/mimeinfo.cache"), ("[MIME Cache]\n" + mimeCache_).toUtf8());
    }

    void write(const QString& name, const QByteArray& content) {
        QFile file(dir_.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }

    // The address the recording browser was given; empty when it was not started within the time.
    QString opened() {
        const QString path = dir_.filePath(QStringLiteral("opened"));
        if (!QTest::qWaitFor([&] { return QFile::exists(path); }, 5000))
            return {};
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        file.close();
        // Removing the file makes the next call wait for a new address instead of returning this
        // one again. A test that expects nothing to open waits the full five seconds.
        QFile::remove(path);
        return text;
    }

    QTemporaryDir dir_;
    QString mimeCache_;
    std::vector<std::pair<const char*, QByteArray>> saved_;
};

} // namespace

// One launcher is asked before and after the companion is registered, so an answer kept from the
// first question would fail.
TEST_F(PrivateDesktop, AsksForTheHandlerOfTheScheme) {
    DesktopUrlLauncher launcher;
    EXPECT_FALSE(*runTask(launcher.canLaunch(QUrl(u"halcyra-browser://open?url=x"_qs))).value);
    installCompanion();
    EXPECT_TRUE(*runTask(launcher.canLaunch(QUrl(u"halcyra-browser://open?url=x"_qs))).value);
    EXPECT_FALSE(*runTask(launcher.canLaunch(QUrl(u"unregistered-scheme://x"_qs))).value);
}

TEST_F(PrivateDesktop, PagesReachTheDefaultBrowserUnchangedThroughTheCompanion) {
    installCompanion();
    MacCorvaneWebCore webCore;
    // Both addresses break if they are not encoded as a single parameter: "&lang=en" would become
    // a parameter of the outer URL and "#part-2" its fragment. In the second, decoding once too
    // often would turn a%26b into a&b.
    const QString addresses[] = {
        u"https://news.example/story?id=7&lang=en#part-2"_qs,
        u"https://news.example/search?q=a%26b&tag=%23top#x&y=z"_qs,
    };
    for (const QString& address : addresses) {
        const auto result = runTask(webCore.open(QUrl(address, QUrl::StrictMode)), 15000);
        ASSERT_TRUE(result.succeeded()) << qPrintable(result.errorText());
        EXPECT_EQ(opened(), address);
    }
}

// The recording browser is registered for https here, yet the page must not go to it directly: the
// call fails and nothing is opened.
TEST_F(PrivateDesktop, WithoutTheCompanionOpeningFails) {
    MacCorvaneWebCore webCore;
    const auto result = runTask(webCore.open(QUrl(u"https://news.example/a"_qs)), 15000);
    EXPECT_TRUE(result.errorAs<WebCoreUnavailable>().has_value());
    EXPECT_EQ(opened(), QString());
}

TEST_F(PrivateDesktop, TheCompanionOpensOnlyWhatTheAppWouldOpen) {
    // Starts the companion directly, so it needs no registration; it inherits the test's
    // environment and finds the recording browser there.
    const auto run = [](const QStringList& arguments) {
        QProcess companion;
        companion.start(QStringLiteral(HALCYRA_BROWSER_BINARY), arguments);
        EXPECT_TRUE(companion.waitForFinished(15000));
        return companion.exitCode();
    };
    // The exit code is 2 without an address, 1 for one that is refused, such as a file or a URL
    // with a user name, and 0 for one passed on. The single opened() check covers all three
    // failing runs, so it has to come before the run that succeeds.
    EXPECT_EQ(run({}), 2);
    EXPECT_EQ(run({u"halcyra-browser://open?url=file%3A%2F%2F%2Fetc%2Fpasswd"_qs}), 1);
    EXPECT_EQ(run({u"halcyra-browser://open?url=https%3A%2F%2Fuser%40news.example%2F"_qs}), 1);
    EXPECT_EQ(opened(), QString());
    EXPECT_EQ(run({u"halcyra-browser://open?url=https%3A%2F%2Fnews.example%2Fa%3Fx%3D1%26y%3D2%23z"_qs}), 0);
    EXPECT_EQ(opened(), u"https://news.example/a?x=1&y=2#z"_qs);
}
