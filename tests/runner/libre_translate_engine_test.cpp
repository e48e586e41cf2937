#include "fake_translation_server.h"
#include "main/app_limits.h"
#include "runner/libre_translate_engine.h"
#include "support/task_result.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace halcyra;
using namespace halcyra::testing;
using namespace std::chrono_literals;
using PairStatus = TranslationEngine::PairStatus;

namespace {

// An older server: Chinese is "zh" (Simplified) and "zt" (Traditional); Japanese is not loaded.
const QByteArray olderLanguages = R"json([
  {"code": "en", "name": "English", "targets": ["en", "fr", "zh", "zt"]},
  {"code": "fr", "name": "French", "targets": ["en", "fr", "zh"]},
  {"code": "zh", "name": "Chinese", "targets": ["en", "fr", "zh"]},
  {"code": "zt", "name": "Chinese (traditional)", "targets": ["en", "zt"]}
])json";

// A newer server that lists the script codes themselves.
const QByteArray newerLanguages = R"([
  {"code": "en", "name": "English", "targets": ["en", "zh-Hans", "zh-Hant"]},
  {"code": "zh-Hans", "name": "Chinese", "targets": ["en", "zh-Hans"]}
])";

LibreTranslateEngine::TimeLimits shortLimits() {
    return {300ms, 300ms};
}

nlohmann::json jsonOf(const QByteArray& body) {
    return nlohmann::json::parse(body.toStdString(), nullptr, false);
}

} // namespace

TEST(LibreTranslateEngine, PairStatusFollowsTheServersLanguageList) {
    FakeTranslationServer older(olderLanguages);
    FakeTranslationServer newer(newerLanguages);
    LibreTranslateEngine olderEngine{QUrl(older.baseUrl())};
    LibreTranslateEngine newerEngine{QUrl(newer.baseUrl())};
    struct Row {
        const char* name;
        LibreTranslateEngine& engine;
        QString source;
        QString target;
        PairStatus expected;
    };
    const std::vector<Row> rows = {
        {"listed pair", olderEngine, "en", "fr", PairStatus::installed},
        {"Simplified Chinese as zh", olderEngine, "en", "zh-Hans", PairStatus::installed},
        {"Traditional Chinese as zt", olderEngine, "en", "zh-Hant", PairStatus::installed},
        {"source without that target", olderEngine, "zh-Hant", "fr", PairStatus::supported},
        {"language not loaded", olderEngine, "en", "ja", PairStatus::supported},
        {"codes in another case", olderEngine, "EN", "FR", PairStatus::installed},
        {"Simplified Chinese listed as itself", newerEngine, "zh-Hans", "en", PairStatus::installed},
        {"Traditional Chinese only as a target", newerEngine, "zh-Hant", "en", PairStatus::supported},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto status = runTask(row.engine.status(row.source, row.target));
        ASSERT_TRUE(status.succeeded()) << status.errorText().toStdString();
        EXPECT_EQ(*status.value, row.expected);
    }
}

TEST(LibreTranslateEngine, TranslatesAChunkInTheServersCodes) {
    FakeTranslationServer server(olderLanguages);
    server.setTranslation([](const QByteArray&) {
        return FakeTranslationServer::Answer{200, R"({"translatedText": "今天的新闻\n\n"})"};
    });
    LibreTranslateEngine engine{QUrl(server.baseUrl() + "/")};
    const auto translated = runTask(engine.translate("en", "zh-Hans", "Today's news \"quoted\"\n\n"));
    ASSERT_TRUE(translated.succeeded()) << translated.errorText().toStdString();
    EXPECT_EQ(*translated.value, QStringLiteral("今天的新闻\n\n"));

    const QList<FakeTranslationServer::Request> requests = server.requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].path, "/languages");
    EXPECT_EQ(requests[1].method, "POST");
    EXPECT_EQ(requests[1].path, "/translate");
    EXPECT_TRUE(requests[1].contentType.startsWith("application/json"));
    EXPECT_EQ(
        jsonOf(requests[1].body),
        nlohmann::json(
            {{"q", "Today's news \"quoted\"\n\n"}, {"source", "en"}, {"target", "zh"}, {"format", "text"}}));

    // The language list is kept: the next chunk is one request.
    ASSERT_TRUE(runTask(engine.translate("en", "zh-Hans", "More")).succeeded());
    EXPECT_EQ(server.requests().size(), 3);
}

TEST(LibreTranslateEngine, PrepareSucceedsOnlyForAServedPairAndSaysHowToAddOne) {
    FakeTranslationServer server(olderLanguages);
    LibreTranslateEngine engine{QUrl(server.baseUrl())};
    EXPECT_TRUE(runTask(engine.prepare("fr", "zh-Hans")).succeeded());

    const auto missing = runTask(engine.prepare("en", "ja"));
    ASSERT_FALSE(missing.succeeded());
    const QString text = missing.errorText();
    EXPECT_TRUE(text.contains(server.baseUrl())) << text.toStdString();
    EXPECT_TRUE(text.contains("--load-only")) << text.toStdString();
    EXPECT_TRUE(text.contains("\"ja\"")) << text.toStdString();

    // A chunk of a pair the server does not serve is never sent.
    const auto chunk = runTask(engine.translate("en", "ja", "Hello"));
    EXPECT_EQ(chunk.errorText(), text);
    for (const auto& request : server.requests())
        EXPECT_EQ(request.path, "/languages");
}

TEST(LibreTranslateEngine, ServerDownSlowOrRefusingGivesAClearFailure) {
    FakeTranslationServer slow(olderLanguages);
    slow.setDelay(3s);
    FakeTranslationServer refusing(olderLanguages);
    refusing.setTranslation([](const QByteArray&) {
        return FakeTranslationServer::Answer{400, R"({"error": "fr is not supported"})"};
    });
    FakeTranslationServer broken(olderLanguages);
    broken.setTranslation([](const QByteArray&) { return FakeTranslationServer::Answer{500, "<html>"}; });
    FakeTranslationServer garbled("not json");

    const QString down = FakeTranslationServer::closedUrl();
    struct Row {
        const char* name;
        QString url;
        QString expected;
    };
    const std::vector<Row> rows = {
        {"down", down, "Cannot reach the translation server at " + down},
        {"slow", slow.baseUrl(), "did not answer within 0.3 s"},
        {"refusing", refusing.baseUrl(), "refused the request: fr is not supported"},
        {"failing without a reason", broken.baseUrl(), "answered with HTTP status 500"},
        {"no language list", garbled.baseUrl(), "did not send its list of languages"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        LibreTranslateEngine engine(QUrl(row.url), shortLimits());
        const auto chunk = runTask(engine.translate("en", "fr", "Hello"));
        ASSERT_FALSE(chunk.succeeded());
        EXPECT_TRUE(chunk.errorText().contains(row.expected)) << chunk.errorText().toStdString();
    }

    // Without an answer the pair counts as not installed, and preparing it says why.
    LibreTranslateEngine engine(QUrl(down), shortLimits());
    const auto status = runTask(engine.status("en", "fr"));
    ASSERT_TRUE(status.succeeded());
    EXPECT_EQ(*status.value, PairStatus::unsupported);
    EXPECT_TRUE(runTask(engine.prepare("en", "fr")).errorText().contains("Cannot reach"));
}

TEST(LibreTranslateEngine, AnswerUpToItsLimitIsReadAndALargerOneRefused) {
    // {"translatedText": "xxx…"} padded to exactly `size` bytes.
    const QByteArray open = R"({"translatedText": ")", close = R"("})";
    const auto answerOf = [&](qint64 size) {
        return open + QByteArray(size - open.size() - close.size(), 'x') + close;
    };
    struct Row {
        qint64 size;
        bool accepted;
    };
    for (const Row& row :
         {Row{limits::translationResponseBytes, true}, Row{limits::translationResponseBytes + 1, false}}) {
        SCOPED_TRACE(row.size);
        FakeTranslationServer server(olderLanguages);
        const QByteArray answer = answerOf(row.size);
        server.setTranslation([&](const QByteArray&) { return FakeTranslationServer::Answer{200, answer}; });
        LibreTranslateEngine engine{QUrl(server.baseUrl())};
        const auto translated = runTask(engine.translate("en", "zh-Hans", "Hello"));
        ASSERT_EQ(translated.succeeded(), row.accepted) << translated.errorText().toStdString();
        if (row.accepted)
            EXPECT_EQ(translated.value->size(), row.size - open.size() - close.size());
        else
            EXPECT_TRUE(translated.errorText().contains("sent an answer larger than 8 MiB"))
                << translated.errorText().toStdString();
    }
}
