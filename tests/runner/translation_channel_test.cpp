/*
 * Drives the translation channel from the caller's end: a call is encoded, goes over a messenger
 * to the window's handler, and its reply comes back while the event loop runs. Behind the window
 * stands an in-memory engine, a LibreTranslate client talking to a fake server, or no engine at
 * all. Replies are kept by name, so a test can have several calls under way and look at each one
 * and at their order. The window's translationHost shows whether the progress sheet is up.
 */
#include "embedding/method_channel.h"
#include "fake_translation_server.h"
#include "runner/libre_translate_engine.h"
#include "runner/main_window.h"
#include "runner/memory_translation_engine.h"
#include "runner/translation_channel.h"
#include "runner/translation_sheet.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace halcyra;
using namespace std::chrono_literals;

namespace {

// Calls on the translation channel through the real codec, collecting the replies as they come.
class TranslationCaller {
  public:
    explicit TranslationCaller(BinaryMessenger& messenger) : channel_(messenger, translationChannelName) {}

    // Sends a call; its reply is kept under `name`.
    void send(const QString& name, const QString& method, const EncodableValue& argument) {
        // The callback holds `this`, so the caller has to stay in place until its replies are in.
        // emplace keeps the first reply under a name, so a name is meant for one call per caller.
        channel_.invokeMethod(method, argument, [this, name](const MethodReply& reply) {
            replies_.emplace(name, reply);
            order_.append(name);
        });
    }
    bool has(const QString& name) const { return replies_.contains(name); }
    // Runs the event loop until the reply is there, for 10 s at most. A timeout fails the test but
    // still hands back an error reply with the code "no_reply", so the checks that follow fail
    // plainly instead of at() throwing.
    MethodReply wait(const QString& name) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return has(name); }, 10000)) << name.toStdString();
        return has(name) ? replies_.at(name) : MethodReply::error("no_reply", "no reply");
    }
    MethodReply call(const QString& method, const EncodableValue& argument) {
        // The counter gives each call a name of its own, "call 1", then "call 2"; with a repeated
        // name wait() would return at once with the earlier reply.
        const QString name = QStringLiteral("call %1").arg(++calls_);
        send(name, method, argument);
        return wait(name);
    }
    // The names of the replies in the order they arrived.
    const QStringList& order() const { return order_; }

  private:
    MethodChannel channel_;
    std::map<QString, MethodReply> replies_;
    QStringList order_;
    int calls_ = 0;
};

// Serves as the whole argument of hasPair and prepare, and as the base that translation() adds its
// chunks to.
EncodableMap pair(const char* source, const char* target) {
    return {{"source", source}, {"target", target}};
}

// An empty list of chunks is still sent as a list. That is not the same as leaving "chunks" out:
// the first translates to the empty text, the second is answered with "invalid_translation".
EncodableMap translation(const char* source, const char* target, const QStringList& chunks) {
    EncodableList list;
    for (const QString& chunk : chunks)
        list.emplace_back(chunk);
    EncodableMap arguments = pair(source, target);
    arguments.emplace("chunks", std::move(list));
    return arguments;
}

void expectError(const MethodReply& reply, const char* code, const QString& message) {
    // ASSERT leaves only this helper, not the test that called it, so a reply that is no error
    // skips the three checks below and the test goes on.
    ASSERT_TRUE(reply.isError());
    EXPECT_EQ(reply.code, QString::fromLatin1(code));
    EXPECT_EQ(reply.message, message);
    EXPECT_TRUE(reply.details.isNull());
}

// A main window whose host translates with an in-memory engine that has en → fr installed.
struct Host {
    // The order of the members matters: the window takes the engine in its constructor and the
    // caller takes the window's messenger, and they are destroyed in reverse. The engine pointer
    // is shared with the window, so a test can change delay, translation or log while the window
    // is using the engine.
    std::shared_ptr<MemoryTranslationEngine> engine = [] {
        auto engine = std::make_shared<MemoryTranslationEngine>();
        engine->installed = {{"en", "fr"}};
        // en → de can be installed by "prepare" but is not there at first. Pairs in neither list,
        // such as en → ja, cannot be prepared.
        engine->downloadable = {{"en", "de"}};
        return engine;
    }();
    MainWindow window{QSize(900, 640), engine};
    TranslationCaller caller{window.viewController().messenger()};
};

} // namespace

// The rows also fix the order of the checks. A method nobody knows is answered with
// "translation_unavailable" while source or target is missing, and with "not implemented" only
// once both are there, so the pair is checked before the method name. convertChinese stands apart:
// it needs no source and has an error of its own.
TEST(TranslationChannel, MalformedCallsGetTheirErrors) {
    Host host;
    struct Row {
        const char* name;
        QString method;
        EncodableValue argument;
        const char* code; // null: not implemented
        QString message;
    };
    EncodableMap chunksNotTexts = pair("en", "fr");
    // One element that is no text is enough to refuse the whole list.
    chunksNotTexts.emplace("chunks", EncodableList{"one", 2});
    EncodableMap chunksAText = pair("en", "fr");
    chunksAText.emplace("chunks", "one");
    // The same fixed text answers a missing pair, a missing engine and a window that is gone, on
    // whatever system the test runs.
    const QString unavailable = QStringLiteral("Requires macOS 15 or later");
    const std::vector<Row> rows = {
        {"translate without chunks", "translate", pair("en", "fr"), "invalid_translation", "Missing text"},
        {"chunks with a number", "translate", chunksNotTexts, "invalid_translation", "Missing text"},
        {"chunks that are a text", "translate", chunksAText, "invalid_translation", "Missing text"},
        {"translate without source", "translate",
         EncodableMap{{"target", "fr"}, {"chunks", EncodableList{"one"}}}, "translation_unavailable",
         unavailable},
        {"hasPair without target", "hasPair", EncodableMap{{"source", "en"}}, "translation_unavailable",
         unavailable},
        {"prepare with a number as source", "prepare", EncodableMap{{"source", 7}, {"target", "fr"}},
         "translation_unavailable", unavailable},
        {"argument that is no map", "hasPair", "en", "translation_unavailable", unavailable},
        {"other method without source", "detectLanguage", EncodableMap{{"text", "Hallo"}},
         "translation_unavailable", unavailable},
        {"other method with source and target", "detectLanguage", pair("en", "fr"), nullptr, {}},
        {"convertChinese without text", "convertChinese", EncodableMap{{"target", "zh-Hant"}},
         "invalid_conversion", "Missing Chinese text or target"},
        {"convertChinese with a list as target", "convertChinese",
         EncodableMap{{"text", "汉字"}, {"target", EncodableList{"zh-Hant"}}}, "invalid_conversion",
         "Missing Chinese text or target"},
        {"convertChinese with no map", "convertChinese", "汉字", "invalid_conversion",
         "Missing Chinese text or target"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const MethodReply reply = host.caller.call(row.method, row.argument);
        if (row.code)
            expectError(reply, row.code, row.message);
        else
            EXPECT_TRUE(reply.isNotImplemented());
    }
    // No chunk was translated on behalf of a malformed call, and none of them left a sheet behind.
    EXPECT_TRUE(host.engine->log.isEmpty());
    EXPECT_TRUE(host.window.translationHost.isNull());
}

TEST(TranslationChannel, WithoutAnEngineOnlyChineseConversionWorks) {
    MainWindow window;
    TranslationCaller caller(window.viewController().messenger());
    for (const char* method : {"hasPair", "prepare", "translate"}) {
        SCOPED_TRACE(method);
        // The argument holds source, target and chunks, which is complete for each of the three
        // methods, so the missing engine is the only reason left for the error.
        expectError(caller.call(method, translation("en", "fr", {"Hello"})), "translation_unavailable",
                    "Requires macOS 15 or later");
    }
    const MethodReply converted =
        caller.call("convertChinese", EncodableMap{{"text", "汉字"}, {"target", "zh-Hant"}});
    ASSERT_TRUE(converted.isSuccess());
    EXPECT_EQ(converted.value, EncodableValue(QStringLiteral("漢字")));
}

TEST(TranslationChannel, AGoneWindowMakesTranslationUnavailable) {
    // This messenger belongs to the test and not to the window, so the handler installed on it is
    // still there after the window has been destroyed. A call that arrives then has to be answered
    // without touching the window.
    BinaryMessenger messenger;
    auto window =
        std::make_unique<MainWindow>(MainWindow::defaultSize, std::make_shared<MemoryTranslationEngine>());
    installTranslationChannel(messenger, window.get());
    window.reset();
    TranslationCaller caller(messenger);
    expectError(caller.call("hasPair", pair("en", "fr")), "translation_unavailable",
                "Requires macOS 15 or later");
}

TEST(TranslationChannel, ChineseScriptConversionBothWays) {
    MainWindow window;
    TranslationCaller caller(window.viewController().messenger());
    struct Row {
        const char* name;
        QString text;
        QString target;
        QString expected;
    };
    // The first row is more than a swap of single characters: 发 and 后 each stand for several
    // Traditional characters, and 发展 and 后来 need 發 and 後. Only the exact text "zh-Hant" selects
    // Traditional; every other target in the table gives Simplified, so 國語 becomes 国语 even for
    // "zh-hant".
    const std::vector<Row> rows = {
        {"to Traditional", "简体中文的发展与后来", "zh-Hant", "簡體中文的發展與後來"},
        {"to Simplified", "繁體中文的發展與後來", "zh-Hans", "繁体中文的发展与后来"},
        {"any other target means Simplified", "國語", "en", "国语"},
        {"the target is matched exactly", "國語", "zh-hant", "国语"},
        {"text without Han characters", "Breaking news, 2026", "zh-Hant", "Breaking news, 2026"},
        {"empty text comes back empty", "", "zh-Hant", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const MethodReply reply =
            caller.call("convertChinese", EncodableMap{{"text", row.text}, {"target", row.target}});
        ASSERT_TRUE(reply.isSuccess());
        EXPECT_EQ(reply.value, EncodableValue(row.expected));
    }
}

TEST(TranslationChannel, HasPairAndPrepareAskTheEngine) {
    Host host;
    const auto installed = [&](const char* source, const char* target) {
        // Asks over the channel each time, so a later answer shows what the engine has by then and
        // not a result kept from before.
        const MethodReply reply = host.caller.call("hasPair", pair(source, target));
        EXPECT_TRUE(reply.isSuccess());
        return reply.value;
    };
    EXPECT_EQ(installed("en", "fr"), EncodableValue(true));
    EXPECT_EQ(installed("en", "de"), EncodableValue(false)); // could be prepared, not installed yet
    EXPECT_EQ(installed("en", "ja"), EncodableValue(false));

    // Success carries no value. What the call did shows in the next question: en → de was false
    // above and is true afterwards.
    const MethodReply prepared = host.caller.call("prepare", pair("en", "de"));
    ASSERT_TRUE(prepared.isSuccess());
    EXPECT_TRUE(prepared.value.isNull());
    EXPECT_EQ(installed("en", "de"), EncodableValue(true));

    // A pair the engine cannot get is a failure of the operation, "translation_failed", and not
    // "translation_unavailable", which is for a missing pair or engine.
    expectError(host.caller.call("prepare", pair("en", "ja")), "translation_failed", "No model for en → ja");
    EXPECT_TRUE(host.window.translationHost.isNull());
}

TEST(TranslationChannel, TranslatesChunksInOrderJoinedAndTrimmed) {
    Host host;
    struct Row {
        const char* name;
        QStringList chunks;
        MemoryTranslationEngine::Translation translation;
        QString expected;
    };
    const auto upper = [](const QString&, const QString&, const QString& chunk) { return chunk.toUpper(); };
    // Each chunk is translated by itself with its white space, the results are joined with an
    // empty line, and only the whole is trimmed. "ONE\n\n" + "\n\n" + "TWO\n\n" thus leaves four
    // line breaks between the words; trimming each chunk first would leave two. The ideographic
    // space U+3000 counts as white space as well.
    const std::vector<Row> rows = {
        {"three chunks", {"one\n\n", "two\n\n", "three\n\n"}, upper, "ONE\n\n\n\nTWO\n\n\n\nTHREE"},
        {"white space at both ends goes", {" \n first", "last \n\u3000"}, upper, "FIRST\n\nLAST"},
        {"no chunks give the empty text", {}, upper, ""},
        {"blank translations give the empty text",
         {"one", "two"},
         [](const QString&, const QString&, const QString&) { return QStringLiteral(" \n"); },
         ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        host.engine->translation = row.translation;
        // The rows share one host, so the log has to be emptied or it would still hold the chunks
        // of the rows before.
        host.engine->log.clear();
        const MethodReply reply = host.caller.call("translate", translation("en", "fr", row.chunks));
        ASSERT_TRUE(reply.isSuccess()) << reply.message.toStdString();
        EXPECT_EQ(reply.value, EncodableValue(row.expected));
        // One entry per chunk in the order sent; for the row without chunks the log has to stay
        // empty, so the engine is not asked at all.
        QStringList expectedLog;
        for (const QString& chunk : row.chunks)
            expectedLog.append("translate en>fr: " + chunk);
        EXPECT_EQ(host.engine->log, expectedLog);
    }
}

TEST(TranslationChannel, AFailingChunkEndsTheTranslationAndDismissesTheSheet) {
    Host host;
    // Without a delay the translation could be over before the wait below gets to see the sheet.
    host.engine->delay = 20ms;
    host.engine->translation = [](const QString&, const QString&, const QString& chunk) {
        if (chunk == QLatin1String("two"))
            throw TranslationEngineError(QStringLiteral("The model for French is damaged"));
        return chunk;
    };
    host.caller.send("failing", "translate", translation("en", "fr", {"one", "two", "three"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !host.window.translationHost.isNull(); }, 5000));
    // A second guarded pointer to the same object. It turns null only when the sheet is destroyed,
    // so the checks below tell a deleted sheet from one that the window has merely let go of.
    QPointer<QObject> sheet = host.window.translationHost;

    expectError(host.caller.wait("failing"), "translation_failed", "The model for French is damaged");
    // "three" is missing: the first failure ends the work, and the result of "one" is dropped, as
    // the reply is an error.
    EXPECT_EQ(host.engine->log, QStringList({"translate en>fr: one", "translate en>fr: two"}));
    EXPECT_TRUE(host.window.translationHost.isNull());
    EXPECT_TRUE(sheet.isNull());

    // The channel is free again.
    host.engine->translation = {};
    // With no translation function set, the engine falls back to putting the target in front,
    // "[fr] three". The call also shows that a failure does not leave the channel busy.
    const MethodReply next = host.caller.call("translate", translation("en", "fr", {"three"}));
    ASSERT_TRUE(next.isSuccess());
    EXPECT_EQ(next.value, EncodableValue(QStringLiteral("[fr] three")));
}

TEST(TranslationChannel, OneOperationAtATimeWhileQuestionsStillAnswer) {
    Host host;
    // Slow enough that the first translation is still running while the four calls below are sent
    // and answered.
    host.engine->delay = 100ms;
    host.caller.send("first", "translate", translation("en", "fr", {"one", "two", "three"}));
    // The sheet shows that the first operation has begun. Sending the others earlier would leave
    // open which one finds the channel busy.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !host.window.translationHost.isNull(); }, 5000));

    host.caller.send("second", "translate", translation("en", "fr", {"other"}));
    host.caller.send("preparation", "prepare", pair("en", "de"));
    host.caller.send("question", "hasPair", pair("en", "fr"));
    host.caller.send("conversion", "convertChinese", EncodableMap{{"text", "后"}, {"target", "zh-Hant"}});

    // Translating and preparing share one slot, so either is refused at once and not queued.
    // hasPair and convertChinese do not take the slot and are answered in the meantime.
    expectError(host.caller.wait("second"), "translation_busy", "Translation is already active");
    expectError(host.caller.wait("preparation"), "translation_busy", "Translation is already active");
    const MethodReply question = host.caller.wait("question");
    ASSERT_TRUE(question.isSuccess());
    EXPECT_EQ(question.value, EncodableValue(true));
    EXPECT_EQ(host.caller.wait("conversion").value, EncodableValue(QStringLiteral("後")));
    // Has to come before the wait for "first": it shows that the four replies above did not have
    // to wait for the running translation.
    EXPECT_FALSE(host.caller.has("first"));

    const MethodReply first = host.caller.wait("first");
    ASSERT_TRUE(first.isSuccess());
    EXPECT_EQ(first.value, EncodableValue(QStringLiteral("[fr] one\n\n[fr] two\n\n[fr] three")));
    EXPECT_EQ(host.caller.order().last(), "first");
    // "other" does not appear, so the refused translation never reached the engine, and the first
    // one went through its chunks undisturbed.
    EXPECT_EQ(host.engine->log,
              QStringList({"translate en>fr: one", "translate en>fr: two", "translate en>fr: three"}));
    EXPECT_TRUE(host.window.translationHost.isNull());
}

TEST(TranslationChannel, TheSheetIsASmallModalSpinnerCentredOverTheWindow) {
    Host host;
    // Away from the screen's origin, so that a sheet placed without regard to the window would be
    // noticed.
    host.window.setPosition(120, 80);
    host.engine->delay = 50ms;
    host.caller.send("preparation", "prepare", pair("en", "de"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !host.window.translationHost.isNull(); }, 5000));

    auto* sheet = qobject_cast<TranslationSheet*>(host.window.translationHost.data());
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->size(), QSize(340, 130));
    EXPECT_EQ(sheet->geometry().center(), host.window.geometry().center());
    EXPECT_EQ(sheet->transientParent(), &host.window);
    EXPECT_EQ(sheet->modality(), Qt::WindowModal);
    ASSERT_NE(sheet->indicator(), nullptr);
    // Only part of the class name is compared, since types created through QML can carry additions
    // around the name of the control.
    EXPECT_TRUE(QByteArray(sheet->indicator()->metaObject()->className()).contains("BusyIndicator"));
    EXPECT_TRUE(sheet->indicator()->property("running").toBool());
    // Half of the sheet's 340 × 130, in scene coordinates: the spinner sits in the very middle.
    EXPECT_EQ(sheet->indicator()->mapToScene(sheet->indicator()->boundingRect().center()), QPointF(170, 65));

    // The plain pointer `sheet` must not be used after the wait below; the guard becomes null when
    // the sheet is deleted, which has to have happened by the time the reply is seen.
    QPointer<TranslationSheet> guard(sheet);
    ASSERT_TRUE(host.caller.wait("preparation").isSuccess());
    EXPECT_TRUE(guard.isNull());
}

TEST(TranslationChannel, TranslatesThroughALibreTranslateServer) {
    // The server offers en → fr and fr → en and nothing else, so en → ja is the pair it lacks in
    // the checks below.
    halcyra::testing::FakeTranslationServer server(R"([{"code": "en", "name": "English", "targets": ["fr"]},
                                              {"code": "fr", "name": "French", "targets": ["en"]}])");
    MainWindow window(QSize(900, 640), std::make_shared<LibreTranslateEngine>(QUrl(server.baseUrl())));
    TranslationCaller caller(window.viewController().messenger());

    EXPECT_EQ(caller.call("hasPair", pair("en", "fr")).value, EncodableValue(true));
    EXPECT_EQ(caller.call("hasPair", pair("en", "ja")).value, EncodableValue(false));
    // There is nothing to download for a pair the server already offers, so preparing it simply
    // succeeds.
    EXPECT_TRUE(caller.call("prepare", pair("fr", "en")).isSuccess());
    const MethodReply missing = caller.call("prepare", pair("en", "ja"));
    EXPECT_EQ(missing.code, "translation_failed");
    // The message has to name the server's option for choosing languages, so that the reader of it
    // learns how to add the missing one.
    EXPECT_TRUE(missing.message.contains("--load-only")) << missing.message.toStdString();

    const MethodReply translated =
        caller.call("translate", translation("en", "fr", {"Hello\n\n", "World\n\n"}));
    ASSERT_TRUE(translated.isSuccess()) << translated.message.toStdString();
    // The prefix stands before both words, so the chunks were translated one by one and not as one
    // joined text. The line breaks add up as with the in-memory engine: two from the chunk and two
    // from the join, with the end trimmed.
    EXPECT_EQ(translated.value, EncodableValue(QStringLiteral("fr: Hello\n\n\n\nfr: World")));
}
