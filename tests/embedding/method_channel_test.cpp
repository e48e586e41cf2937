/*
 * Tests method calls over a BinaryMessenger from both ends. A MethodChannel encodes the call, the
 * messenger delivers the bytes from the event loop to the handler set under the channel's name,
 * and the answer comes back to the caller's callback. The rule behind the tests is that a call
 * gets exactly one reply, whatever the handler does, and that failures arrive as error replies
 * with a code. Caller and handler may use separate MethodChannel objects, since messenger and name
 * are what connects them.
 */
#include "embedding/method_channel.h"
#include "embedding/standard_method_codec.h"

#include <QCoreApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace halcyra;

namespace {

const QString channelName = QStringLiteral("test/channel");

// Every delivery is a posted event: after this, nothing more is on its way.
void deliverEverything() {
    // Handling one event can post the next, as a call leads to its reply, so the queue is emptied
    // several times. Timers do not fire here.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::sendPostedEvents();
}

// Calls a method and collects every reply that arrives.
std::vector<MethodReply> callAndCollect(BinaryMessenger& messenger, const QString& method,
                                        const EncodableValue& argument = {}) {
    // Shared with the callback because a stray reply could still arrive after this function has
    // returned, when a reference to a local would dangle.
    auto replies = std::make_shared<std::vector<MethodReply>>();
    MethodChannel(messenger, channelName).invokeMethod(method, argument, [replies](const MethodReply& reply) {
        replies->push_back(reply);
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return !replies->empty(); }, 5000));
    // The wait ends at the first reply; draining the queue afterwards gives a wrong second one the
    // chance to show up in the result.
    deliverEverything();
    return *replies;
}

} // namespace

TEST(MethodChannel, EveryCallGetsExactlyOneReply) {
    struct Case {
        const char* name;
        MethodChannel::Handler handler;
        MethodReply::Kind expected;
    };
    // A handler that lets go of its MethodResult without answering counts as not implemented, at
    // once or when the last copy goes. That is how a silent handler still leads to one reply.
    const std::vector<Case> cases = {
        {"answers once", [](const MethodCall& call, const MethodResult& r) { r.success(call.argument); },
         MethodReply::Kind::success},
        {"never answers", [](const MethodCall&, const MethodResult&) {}, MethodReply::Kind::notImplemented},
        {"answers twice",
         [](const MethodCall& call, const MethodResult& r) {
             // The first answer decides: the caller gets the argument back as a success, and the
             // two answers after it must have no effect.
             r.success(call.argument);
             r.error("late", "second answer");
             r.notImplemented();
         },
         MethodReply::Kind::success},
        {"answers later from the event loop",
         [](const MethodCall& call, const MethodResult& r) {
             // The copied result keeps the call open after the handler has returned. The argument
             // is copied too, because call is only a reference and need not live until the timer
             // fires.
             QTimer::singleShot(10, [r, argument = call.argument] {
                 r.success(argument);
                 r.success("again");
             });
         },
         MethodReply::Kind::success},
        {"keeps a copy and never answers",
         [](const MethodCall&, const MethodResult& r) { QTimer::singleShot(10, [r] {}); },
         MethodReply::Kind::notImplemented},
        {"says not implemented", [](const MethodCall&, const MethodResult& r) { r.notImplemented(); },
         MethodReply::Kind::notImplemented},
        {"fails", [](const MethodCall&, const MethodResult& r) { r.error("busy", "Try later", 3); },
         MethodReply::Kind::error},
        {"no handler", {}, MethodReply::Kind::notImplemented},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        BinaryMessenger messenger;
        // A temporary channel is enough, as the handler stays with the messenger; callAndCollect
        // reaches it through another channel of the same name.
        MethodChannel(messenger, channelName).setMethodCallHandler(row.handler);
        const std::vector<MethodReply> replies = callAndCollect(messenger, "echo", "payload");
        ASSERT_EQ(replies.size(), 1u);
        EXPECT_EQ(replies[0].kind, row.expected);
        if (row.expected == MethodReply::Kind::success) {
            EXPECT_EQ(replies[0].value, EncodableValue("payload"));
        }
        if (row.expected == MethodReply::Kind::error) {
            EXPECT_EQ(replies[0].code, QStringLiteral("busy"));
            EXPECT_EQ(replies[0].details, EncodableValue(3));
        }
    }
}

TEST(MethodChannel, RepliesArriveFromTheEventLoopNotInsideTheCall) {
    BinaryMessenger messenger;
    bool handled = false;
    MethodChannel(messenger, channelName).setMethodCallHandler([&](const MethodCall&, const MethodResult& r) {
        handled = true;
        r.success();
    });
    bool replied = false;
    MethodChannel(messenger, channelName).invokeMethod("m", {}, [&](const MethodReply&) { replied = true; });
    // Neither side may have run yet. A caller can therefore finish its own work after invokeMethod
    // before its callback is entered.
    EXPECT_FALSE(handled);
    EXPECT_FALSE(replied);
    EXPECT_TRUE(QTest::qWaitFor([&] { return replied; }, 5000));
    EXPECT_TRUE(handled);
}

TEST(MethodChannel, MalformedBytesGetAnErrorReply) {
    BinaryMessenger messenger;
    bool handlerRan = false;
    MethodChannel(messenger, channelName).setMethodCallHandler([&](const MethodCall&, const MethodResult& r) {
        handlerRan = true;
        r.success();
    });
    std::optional<QByteArray> rawReply;
    // Sent past the channel to get broken bytes through: a name length of 1, the name m, and 0x09
    // where a value's tag should stand. The size 6 is given because the literal contains zero
    // bytes, at which a plain C string would end.
    messenger.send(channelName, QByteArray("\x01\x00\x00\x00m\x09", 6),
                   [&](const QByteArray& reply) { rawReply = reply; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return rawReply.has_value(); }, 5000));
    const MethodReply reply = StandardMethodCodec::decodeReply(*rawReply);
    EXPECT_TRUE(reply.isError());
    EXPECT_EQ(reply.code, QStringLiteral("malformed_call"));
    EXPECT_FALSE(handlerRan);

    // A host that answers garbage: the caller gets an error, not a crash.
    messenger.setMessageHandler(channelName, [](const QByteArray&, const BinaryMessenger::Reply& r) {
        // 0x05 announces a text and the next four bytes a length of 0xFFFFFFFF, with no payload
        // behind it. This handler takes the place of the one set above.
        r.send(QByteArray("\x00\x05\xFF\xFF\xFF\xFF", 6));
    });
    const std::vector<MethodReply> replies = callAndCollect(messenger, "m");
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].code, QStringLiteral("malformed_reply"));
}

TEST(MethodChannel, ValuesThatCannotBeEncodedFailTheCall) {
    BinaryMessenger messenger;
    EncodableValue tooDeep = 1;
    // Runs maxDepth + 1 times, which wraps the number in one list more than the codec accepts.
    for (int i = 0; i <= StandardMethodCodec::maxDepth; ++i)
        tooDeep = EncodableList{tooDeep};
    MethodChannel(messenger, channelName).setMethodCallHandler([&](const MethodCall&, const MethodResult& r) {
        // The handler believes it has succeeded, but its value cannot be sent; the caller must
        // hear of that instead of waiting for ever.
        r.success(tooDeep);
    });
    std::vector<MethodReply> replies = callAndCollect(messenger, "m");
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].code, QStringLiteral("encoding_failed"));

    // Now the same value fails on the way out, as the argument, and the caller sees the same code.
    replies = callAndCollect(messenger, "m", tooDeep);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].code, QStringLiteral("encoding_failed"));
}

// A messenger that goes drops its conversations: each call still waiting gets its one reply, the
// no_messenger error, and an answer given after that reaches nobody.
TEST(MethodChannel, AMessengerDestroyedInFlightAnswersItsCallsThatItIsGone) {
    // Both vectors stand outside the block so that the replies and the unanswered result outlive
    // the messenger.
    std::vector<MethodReply> inFlight;
    std::vector<MethodResult> kept;
    {
        BinaryMessenger messenger;
        const MethodChannel channel(messenger, channelName);
        channel.setMethodCallHandler([&](const MethodCall&, const MethodResult& r) { kept.push_back(r); });
        const auto collect = [&](const MethodReply& reply) { inFlight.push_back(reply); };
        channel.invokeMethod("m", {}, collect);
        // Once the first call has reached its handler, the second is sent and not waited for, so
        // the messenger goes with one call in the handler's hands and one undelivered.
        ASSERT_TRUE(QTest::qWaitFor([&] { return kept.size() == 1; }, 5000));
        channel.invokeMethod("m", {}, collect); // still on its way
    }
    // The late answer and then the release of the last copy both concern a call that already has
    // its reply; the count of 2 below shows that neither adds another.
    kept.front().success("too late");
    kept.clear();
    deliverEverything();
    ASSERT_EQ(inFlight.size(), 2u);
    for (const MethodReply& reply : inFlight)
        EXPECT_EQ(reply.code, QStringLiteral("no_messenger"));

    // The messenger dies as the lambda returns, so the channel outlives it and has nothing left to
    // carry its calls.
    const MethodChannel orphan = [] {
        BinaryMessenger gone;
        return MethodChannel(gone, channelName);
    }();
    std::vector<MethodReply> replies;
    orphan.invokeMethod("m", {}, [&](const MethodReply& reply) { replies.push_back(reply); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return !replies.empty(); }, 5000));
    deliverEverything();
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].code, QStringLiteral("no_messenger"));
}
