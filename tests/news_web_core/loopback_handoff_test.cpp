#include "news_web_core/loopback_handoff.h"
#include "news_web_core/loopback_peer.h"
#include "news_web_core/mac_corvane_web_core.h"
#include "news_web_core/web_core_unavailable.h"
#include "support/first_answer.h"
#include "support/recording_url_launcher.h"
#include "support/task_result.h"

#include <QPointer>
#include <QUrlQuery>
#include <gtest/gtest.h>

using namespace halcyra;
using namespace halcyra::testing;

namespace {

const QUrl secret(QStringLiteral("https://accounts.example/exchange?ticket=once-only"));

// A connection from 127.0.0.1:40000 to a handoff listening on 127.0.0.1:8080 (0x1F90), as the
// kernel lists it: the accepted end, the connecting end of user 1000, and an unrelated socket.
const QByteArray table =
    "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode\n"
    "   0: 0100007F:1F90 00000000:0000 0A 00000000:00000000 00:00000000 00000000  1000        0 101 1\n"
    "   1: 0100007F:1F90 0100007F:9C40 01 00000000:00000000 00:00000000 00000000  1000        0 102 1\n"
    "   2: 0100007F:9C40 0100007F:1F90 01 00000000:00000000 00:00000000 00000000  1000        0 103 1\n"
    "   3: 0100007F:9C41 0100007F:1F90 01 00000000:00000000 00:00000000 00000000  1001        0 104 1\n"
    "   4: 0A00020F:9C42 0100007F:1F90 01 00000000:00000000 00:00000000 00000000     0        0 105 1\n";

TEST(LoopbackPeerTest, TheOwnerIsThatOfTheConnectingEnd) {
    const struct {
        quint16 peerPort;
        quint16 serverPort;
        std::optional<uint> owner;
    } cases[] = {
        {40000, 8080, 1000u},          // not the accepted end (line 1), which has the same ports
        {40001, 8080, 1001u},          // another user
        {40002, 8080, std::nullopt},   // from another address
        {40000, 8081, std::nullopt},   // to another port
        {40003, 8080, std::nullopt},   // not listed
    };
    for (const auto& c : cases)
        EXPECT_EQ(LoopbackPeer::owner(table, c.peerPort, c.serverPort), c.owner) << c.peerPort << ' ' << c.serverPort;
    EXPECT_EQ(LoopbackPeer::owner({}, 40000, 8080), std::nullopt);
    EXPECT_EQ(LoopbackPeer::owner("garbage\n\n 0: 0100007F:9C40\n", 40000, 8080), std::nullopt);
}

TEST(LoopbackHandoffTest, AnswersOneRequestOfThisUserAtItsPathWithTheAddress) {
    const QPointer<LoopbackHandoff> handoff = LoopbackHandoff::offer(secret, nullptr);
    ASSERT_TRUE(handoff);
    const QUrl address = handoff->address();
    EXPECT_EQ(address.scheme(), u"http");
    EXPECT_EQ(address.host(), u"127.0.0.1");
    EXPECT_FALSE(address.toString().contains(u"once-only"));
    EXPECT_GE(address.path().size(), 40);

    // Another path, or the bare server, learns nothing and spends nothing.
    for (const QString& path : {QStringLiteral("/"), address.path() + QStringLiteral("x"), address.path().chopped(1)}) {
        QUrl other = address;
        other.setPath(path);
        const FirstAnswer answer = firstAnswer(other);
        EXPECT_EQ(answer.status, 404) << qPrintable(path);
        EXPECT_TRUE(answer.location.isEmpty());
    }

    const FirstAnswer answer = firstAnswer(address);
    EXPECT_EQ(answer.status, 303);
    EXPECT_EQ(answer.location, secret.toEncoded());

    // Spent: the port no longer answers, and the handoff goes once its answer has left.
    EXPECT_EQ(firstAnswer(address).status, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return handoff.isNull(); }, 5000));
}

TEST(LoopbackHandoffTest, AnUnusedHandoffEndsWithItsLifetime) {
    const QPointer<LoopbackHandoff> handoff =
        LoopbackHandoff::offer(secret, nullptr, std::chrono::milliseconds(50));
    ASSERT_TRUE(handoff);
    const QUrl address = handoff->address();
    EXPECT_TRUE(QTest::qWaitFor([&] { return handoff.isNull(); }, 5000));
    EXPECT_EQ(firstAnswer(address).status, 0);
}

// The browser is given the handoff's address, never the link itself; when the browser cannot be
// started, the handoff is not left waiting.
TEST(LoopbackHandoffTest, TheWebCoreOpensSingleUseLinksThroughAHandoff) {
    const auto launcher = std::make_shared<RecordingUrlLauncher>();
    const MacCorvaneWebCore webCore(launcher);
    ASSERT_TRUE(runTask(webCore.openPrivately(secret)).succeeded());
    ASSERT_EQ(launcher->launched.size(), 1);
    const QString launch = launcher->launched.last().toString(QUrl::FullyEncoded);
    EXPECT_FALSE(launch.contains(u"once-only")) << qPrintable(launch);
    const QUrl given(QUrlQuery(launcher->launched.last()).queryItemValue(QStringLiteral("url"), QUrl::FullyDecoded));
    EXPECT_EQ(firstAnswer(given).location, secret.toEncoded());

    launcher->launches = RecordingUrlLauncher::Answer::no;
    EXPECT_TRUE(runTask(webCore.openPrivately(secret)).errorAs<WebCoreUnavailable>());
    const QUrl refused(QUrlQuery(launcher->launched.last()).queryItemValue(QStringLiteral("url"), QUrl::FullyDecoded));
    EXPECT_EQ(firstAnswer(refused).status, 0);

    EXPECT_TRUE(runTask(webCore.openPrivately(QUrl(QStringLiteral("file:///etc/passwd")))).errorAs<WebCoreUnavailable>());
    EXPECT_EQ(launcher->launched.size(), 2);
}

} // namespace
