#include "news_web_core/mac_corvane_web_core.h"
#include "news_web_core/web_core_address.h"
#include "news_web_core/web_core_unavailable.h"
#include "support/recording_url_launcher.h"
#include "support/task_result.h"

#include <QUrlQuery>
#include <gtest/gtest.h>

using namespace halcyra;
using namespace halcyra::testing;
using Answer = RecordingUrlLauncher::Answer;

namespace {

struct WebCoreTest : ::testing::Test {
    std::shared_ptr<RecordingUrlLauncher> launcher = std::make_shared<RecordingUrlLauncher>();
    MacCorvaneWebCore webCore{launcher};

    bool open(const QUrl& address) {
        const auto result = runTask(webCore.open(address));
        EXPECT_TRUE(result.finished);
        if (result.error) {
            EXPECT_TRUE(result.errorAs<WebCoreUnavailable>().has_value()) << qPrintable(result.errorText());
        }
        return result.succeeded();
    }
};

// An https address of exactly `length` characters.
QUrl addressOfLength(qsizetype length) {
    const QString start = u"https://news.example/"_qs;
    return QUrl(start + QString(length - start.size(), u'a'), QUrl::StrictMode);
}

} // namespace

TEST_F(WebCoreTest, RefusedAddressesNeverReachTheLauncher) {
    const char* refused[] = {
        "mailto:desk@news.example",
        "file:///home/user/page.html",
        "ftp://files.news.example/a",
        "https://user@news.example/a",
        "https://user:secret@news.example/a",
        "https://:secret@news.example/a",
        "https://@news.example/a",
        "javascript:alert(1)",
        "halcyra-browser://open?url=x",
        "https:///path-only",
        "news.example/a",
        "",
    };
    for (const char* address : refused)
        EXPECT_FALSE(open(QUrl(QString::fromUtf8(address)))) << address;
    EXPECT_FALSE(open(addressOfLength(4097)));
    EXPECT_TRUE(launcher->queried.isEmpty());
    EXPECT_TRUE(launcher->launched.isEmpty());
}

TEST_F(WebCoreTest, HandsTheAddressOverInALaunchUrl) {
    const QUrl address(u"https://news.example/story?id=7&lang=en#part-2"_qs);
    ASSERT_TRUE(open(address));
    ASSERT_EQ(launcher->queried.size(), 1);
    ASSERT_EQ(launcher->launched.size(), 1);
    const QUrl launch = launcher->launched.front();
    EXPECT_EQ(launcher->queried.front(), launch);
    EXPECT_EQ(
        launch.toString(QUrl::FullyEncoded),
        u"halcyra-browser://open?url=https%3A%2F%2Fnews.example%2Fstory%3Fid%3D7%26lang%3Den%23part-2"_qs);
    EXPECT_TRUE(open(QUrl(u"http://news.example"_qs)));
    EXPECT_TRUE(open(addressOfLength(4096)));
    EXPECT_EQ(launcher->launched.size(), 3);
}

TEST_F(WebCoreTest, EveryLauncherFailureIsUnavailable) {
    const QUrl address(u"https://news.example/a"_qs);
    const std::tuple<Answer, Answer, int> cases[] = {
        {Answer::no, Answer::yes, 0},   // no browser registered: nothing is launched
        {Answer::fail, Answer::yes, 0}, // the query itself fails
        {Answer::yes, Answer::no, 1},   // the browser refuses
        {Answer::yes, Answer::fail, 1}, // the launch fails
    };
    for (const auto& [registered, launches, launchCount] : cases) {
        launcher->registered = registered;
        launcher->launches = launches;
        launcher->launched.clear();
        EXPECT_FALSE(open(address));
        EXPECT_EQ(launcher->launched.size(), launchCount);
    }
}

TEST_F(WebCoreTest, OutlivesItsOwnerWhileTheLauncherAnswers) {
    launcher->delay = std::chrono::milliseconds(50);
    auto owned = std::make_unique<MacCorvaneWebCore>(launcher);
    QCoro::Task<> opening = owned->open(QUrl(u"https://news.example/a"_qs));
    owned.reset();
    EXPECT_TRUE(runTask(std::move(opening)).succeeded());
}

TEST(WebCoreAddress, AmpersandsHashesAndEscapesRoundTrip) {
    const char* addresses[] = {
        "https://news.example/a?x=1&y=2#frag",
        "https://news.example/search?q=a%26b&tag=%23top",
        "https://news.example/p%20q/%E6%96%B0?a=b+c&d=%2B#x&y=z",
        "http://127.0.0.1:8443/path;param?#",
        "https://xn--nxasmq6b.example/%7Euser/?a=%25",
    };
    for (const char* text : addresses) {
        const QUrl address(QString::fromUtf8(text), QUrl::StrictMode);
        ASSERT_TRUE(address.isValid()) << text;
        const std::optional<QUrl> launch = WebCoreAddress::launchUrl(address);
        ASSERT_TRUE(launch) << text;
        // What the browser reads back is the address exactly as it was written.
        const std::optional<QString> received =
            WebCoreAddress::fromLaunchUrl(launch->toString(QUrl::FullyEncoded));
        ASSERT_TRUE(received) << text;
        EXPECT_EQ(*received, WebCoreAddress::text(address)) << text;
        EXPECT_EQ(QUrl(*received, QUrl::StrictMode), address) << text;
    }
}

TEST(WebCoreAddress, TheBrowserRefusesWhatTheAppWouldRefuse) {
    const char* launchUrls[] = {
        "halcyra-browser://open",
        "halcyra-browser://open?url=",
        "halcyra-browser://open?url=file%3A%2F%2F%2Fetc%2Fpasswd",
        "halcyra-browser://open?url=https%3A%2F%2Fuser%40news.example%2F",
        "halcyra-browser://open?url=https%3A%2F%2Fa.example%2F&url=https%3A%2F%2Fb.example%2F",
        "halcyra-browser://other?url=https%3A%2F%2Fnews.example%2F",
        "https://open?url=https%3A%2F%2Fnews.example%2F",
        "halcyra-browser://open?link=https%3A%2F%2Fnews.example%2F",
    };
    for (const char* launch : launchUrls)
        EXPECT_FALSE(WebCoreAddress::fromLaunchUrl(QString::fromUtf8(launch))) << launch;
    const QString longest = WebCoreAddress::text(addressOfLength(4096));
    const QString tooLong = longest + u'a';
    EXPECT_TRUE(WebCoreAddress::fromLaunchUrl(u"halcyra-browser://open?url="_qs +
                                              QString::fromLatin1(QUrl::toPercentEncoding(longest))));
    EXPECT_FALSE(WebCoreAddress::fromLaunchUrl(u"halcyra-browser://open?url="_qs +
                                               QString::fromLatin1(QUrl::toPercentEncoding(tooLong))));
}
