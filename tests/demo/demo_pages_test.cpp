// The publisher pages behind the demo's stories, read the way the reader reads them: downloaded over
// https and decoded in their declared character set by ClientReader, extracted, and translated by the
// demo's translation service.

#include "demo_fixture.h"
#include "reader_extraction/client_reader.h"
#include "runner/libre_translate_engine.h"

#include <QHash>
#include <httplib.h>

namespace halcyra::testing {
namespace {

using PairStatus = TranslationEngine::PairStatus;

class DemoPages : public DemoFixture {
  protected:
    LibreTranslateEngine engine{QUrl(origin())};

    static std::optional<ReaderResult> read(NewsArticle article) {
        ClientReader reader;
        const auto result = runTask(reader.extract(std::move(article)), 20000);
        EXPECT_TRUE(result.succeeded()) << result.errorText().toStdString();
        return result.succeeded() ? *result.value : std::nullopt;
    }

    // Translates the reader text as the app sends it (paragraphs each ended by a blank line) and expects
    // every block to come back in the other language.
    void expectEveryBlockTranslated(const QString& language, const ReaderResult& result) {
        const QString target = language == "en" ? QStringLiteral("zh-Hans") : QStringLiteral("en");
        const auto translated =
            runTask(engine.translate(language, target, result.text + QStringLiteral("\n\n")));
        ASSERT_TRUE(translated.succeeded()) << translated.errorText().toStdString();
        const QStringList before = result.text.split(QStringLiteral("\n\n"));
        const QStringList after = translated.value->split(QStringLiteral("\n\n"));
        ASSERT_EQ(after.size(), before.size() + 1);
        for (int i = 0; i < before.size(); ++i)
            EXPECT_NE(after[i], before[i]) << "not in the phrasebook: " << before[i].toStdString();
    }
};

TEST_F(DemoPages, EveryPageGivesTheReaderResultItIsMadeForAndTranslates) {
    QHash<QString, NewsArticle> stories;
    for (const NewsArticle& story : wholeIndex(QStringLiteral("all"), QStringLiteral("latest")))
        stories.insert(story.article_id(), story);
    ASSERT_EQ(*runTask(engine.status(QStringLiteral("en"), QStringLiteral("zh-Hans"))).value,
              PairStatus::installed);

    int results = 0;
    const nlohmann::json pages = generated("pages.json");
    for (const auto& [path, page] : pages.items()) {
        SCOPED_TRACE(path + " (" + page.value("layout", "-") + ", " + page.value("charset", "-") + " by " +
                     page.value("declared_by", "-") + ")");
        const QString id = QString::fromStdString(page.at("article_id").get<std::string>());
        ASSERT_TRUE(stories.contains(id));
        const std::optional<ReaderResult> result = read(stories.value(id));
        ASSERT_EQ(result.has_value(), page.at("reader").get<bool>());
        if (!result)
            continue;
        ++results;
        // The text came through its character set intact.
        EXPECT_TRUE(result->text.contains(QString::fromStdString(page.at("probe").get<std::string>())))
            << result->text.left(400).toStdString();
        const QString language = stories.value(id).language();
        if (language == "en" || language == "zh-Hans")
            expectEveryBlockTranslated(language, *result);
    }
    EXPECT_GE(results, 250);
}

TEST_F(DemoPages, TheTranslationServiceAnswersLikeLibreTranslateForItsPairsOnly) {
    const std::vector<std::tuple<QString, QString, PairStatus>> pairs = {
        {"en", "zh-Hans", PairStatus::installed},
        {"zh-Hans", "en", PairStatus::installed},
        {"en", "ja", PairStatus::supported},
        {"zh-Hant", "en", PairStatus::supported},
    };
    for (const auto& [source, target, expected] : pairs) {
        const auto status = runTask(engine.status(source, target));
        ASSERT_TRUE(status.succeeded()) << status.errorText().toStdString();
        EXPECT_EQ(*status.value, expected) << (source + " " + target).toStdString();
    }

    // Known text in either direction; text the phrasebook does not hold comes back unchanged.
    const std::vector<std::tuple<QString, QString, QString, QString>> texts = {
        {"en", "zh-Hans", "Bus route 7 gets a quieter electric fleet\n\n",
         "七路公交换上更安静的电动车队\n\n"},
        {"zh-Hans", "en", "七路公交换上更安静的电动车队\n\n",
         "Bus route 7 gets a quieter electric fleet\n\n"},
        {"en", "zh-Hans", "A sentence nobody wrote down.\n\n", "A sentence nobody wrote down.\n\n"},
    };
    for (const auto& [source, target, text, expected] : texts) {
        const auto translated = runTask(engine.translate(source, target, text));
        ASSERT_TRUE(translated.succeeded()) << translated.errorText().toStdString();
        EXPECT_EQ(*translated.value, expected);
    }
    EXPECT_FALSE(
        runTask(engine.translate(QStringLiteral("en"), QStringLiteral("ja"), QStringLiteral("Hello")))
            .succeeded());
}

} // namespace
} // namespace halcyra::testing

namespace halcyra::testing {
namespace {

// A request body larger than anything the demo takes (1 MiB) is refused before it is read.
TEST_F(DemoPages, ARequestBodyLargerThanTheDemoTakesIsRefused) {
    httplib::SSLClient client("127.0.0.1", server().port());
    client.enable_server_certificate_verification(false);
    const std::string small = R"({"q":"Hello","source":"en","target":"zh-Hans","format":"text"})";
    const httplib::Result answered = client.Post("/translate", small, "application/json");
    ASSERT_TRUE(answered);
    EXPECT_EQ(answered->status, 200);
    const std::string large(demo::DemoServer::requestBodyBytes + 1, 'x');
    const httplib::Result refused = client.Post("/translate", large, "application/json");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 413);
}

} // namespace
} // namespace halcyra::testing
