/*
 * Checks MacOfflineTranslator from the splitting of a text into chunks to the caching of its
 * result. Most tests hand the translator the messenger of a ScriptedHost, run its tasks to their
 * end with runTask, and then look at three things: the task's value or error, the calls the host
 * kept, and what the store has cached. The Translator fixture opens a new store in its own
 * temporary folder for each test, so cached entries pass between the steps of one test but not
 * between tests. The last test puts a MainWindow and an in-memory engine in the host's place.
 */
#include "embedding/method_channel.h"
#include "local_store/local_news_store.h"
#include "reader_translation/mac_offline_translator.h"
#include "reader_translation/translation_error.h"
#include "runner/main_window.h"
#include "runner/memory_translation_engine.h"
#include "support/task_result.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace halcyra::testing {
namespace {

// The host's end of the translation channel, answering as a test scripts it and keeping every call.
class ScriptedHost {
  public:
    using Answer = std::function<MethodReply(const MethodCall&)>;

    // The handler captures this, so the host must stay where it was built and outlive the
    // translator that calls it. The tests keep to that by declaring the host first, which also
    // destroys it last.
    explicit ScriptedHost(Answer answer) : answer_(std::move(answer)) {
        MethodChannel(messenger, QString::fromLatin1(MacOfflineTranslator::channelName))
            .setMethodCallHandler([this](const MethodCall& call, const MethodResult& result) {
                // The call is kept before it is answered, so calls that end in an error count in
                // calls.size() too.
                calls.append(call);
                const MethodReply reply = answer_(call);
                if (reply.isSuccess())
                    result.success(reply.value);
                else if (reply.isError())
                    result.error(reply.code, reply.message);
                else
                    result.notImplemented();
            });
    }

    // Tests pass this messenger to the translator, which connects its calls to the handler
    // registered above.
    BinaryMessenger messenger;
    QList<MethodCall> calls;

  private:
    Answer answer_;
};

class Translator : public ::testing::Test {
  protected:
    // The folder must be declared before the store: the store is built from its path, and members
    // are destroyed in reverse order, so the store is gone before the folder is removed.
    QTemporaryDir dir;
    LocalNewsStore store{dir.path()};

    void SetUp() override { store.open(); }
};

QString repeated(char c, qsizetype count) {
    return QString(count, QLatin1Char(c));
}

EncodableMap pair(const char* source, const char* target) {
    return {{"source", source}, {"target", target}};
}

} // namespace

// Paragraphs are split at two line feeds, and each gets them back, the last one too. A chunk is
// closed when the next paragraph would take it past 1,200, counted without the two line feeds that
// end it: 600 + 2 + 598 = 1,200 stays together although the chunk then holds 1,202, while 600 + 2
// + 599 = 1,201 is split. A single longer paragraph is never cut.
TEST(TranslationChunks, ParagraphsAreGatheredUpTo1200CodeUnits) {
    // Each emoji is a surrogate pair. In the row that uses it, 600 + 2 + 599 = 1,201 code units
    // must split; counting characters would give 300 + 2 + 599 = 901 and wrongly keep one chunk.
    const QString emoji = QString::fromUtf8("😀").repeated(300); // 600 UTF-16 code units
    struct Row {
        const char* name;
        QString text;
        QStringList expected;
    };
    const QString sep = QStringLiteral("\n\n");
    const std::vector<Row> rows = {
        {"1,000 and 300 make two chunks",
         repeated('a', 1000) + sep + repeated('b', 300),
         {repeated('a', 1000) + sep, repeated('b', 300) + sep}},
        {"500, 500 and 150 make one chunk of 1,156",
         repeated('a', 500) + sep + repeated('b', 500) + sep + repeated('c', 150),
         {repeated('a', 500) + sep + repeated('b', 500) + sep + repeated('c', 150) + sep}},
        {"one paragraph of 3,000 is one chunk", repeated('a', 3000), {repeated('a', 3000) + sep}},
        {"the empty text is one chunk of two line feeds", "", {sep}},
        {"exactly 1,200 still fits",
         repeated('a', 600) + sep + repeated('b', 598),
         {repeated('a', 600) + sep + repeated('b', 598) + sep}},
        {"1,201 does not",
         repeated('a', 600) + sep + repeated('b', 599),
         {repeated('a', 600) + sep, repeated('b', 599) + sep}},
        {"lengths count UTF-16 code units",
         emoji + sep + repeated('b', 599),
         {emoji + sep, repeated('b', 599) + sep}},
        {"empty paragraphs are kept", "one\n\n\n\ntwo", {"one\n\n\n\ntwo\n\n"}},
        {"a long paragraph after a short one starts its own chunk",
         "short" + sep + repeated('a', 3000) + sep + "tail",
         {"short" + sep, repeated('a', 3000) + sep, "tail" + sep}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QStringList chunks = MacOfflineTranslator::chunks(row.text);
        EXPECT_EQ(chunks, row.expected);
    }
    // The chunk's full size includes its closing line feeds: 500 + 2 + 500 + 2 + 150 + 2 = 1,156.
    // The index ties this line to the order of the rows. value(0) gives an empty string for an
    // empty list, so a missing chunk fails the comparison instead of crashing.
    EXPECT_EQ(MacOfflineTranslator::chunks(rows[1].text).value(0).size(), 1156);
}

TEST_F(Translator, TranslatesInChunksCachesAndThenAnswersFromTheCache) {
    ScriptedHost host([](const MethodCall&) { return MethodReply::success("Bonjour\n\nle monde"); });
    MacOfflineTranslator translator(store, host.messenger);
    const QString text = repeated('a', 1000) + "\n\n" + repeated('b', 300);

    const auto first = runTask(translator.translate("a1", "en", text, "fr"));
    ASSERT_TRUE(first.succeeded()) << first.errorText().toStdString();
    EXPECT_EQ(*first.value, "Bonjour\n\nle monde");
    // Both chunks travel in one call, and the host answers with one text for the whole article.
    ASSERT_EQ(host.calls.size(), 1);
    EXPECT_EQ(host.calls[0].method, "translate");
    EncodableMap expected = pair("en", "fr");
    expected.emplace("chunks", EncodableList{repeated('a', 1000) + "\n\n", repeated('b', 300) + "\n\n"});
    EXPECT_EQ(host.calls[0].argument, EncodableValue(expected));
    EXPECT_EQ(store.cachedTranslation("a1", "fr"), QStringLiteral("Bonjour\n\nle monde"));

    // Cached translations are answered without the host, even for another text.
    store.cacheTranslation("a2", "de", "Aus dem Speicher");
    // The first entry was cached by the translation above, the second was put straight into the
    // store. Article id and target language are enough to find them; the text passed in is not
    // compared with the one that was translated.
    for (const auto& [id, target, cached] :
         {std::tuple{"a1", "fr", "Bonjour\n\nle monde"}, std::tuple{"a2", "de", "Aus dem Speicher"}}) {
        const auto again = runTask(translator.translate(id, "en", "changed text", target));
        ASSERT_TRUE(again.succeeded());
        EXPECT_EQ(*again.value, QString::fromUtf8(cached));
    }
    // Still the single call of the first translation: neither cached answer reached the host.
    EXPECT_EQ(host.calls.size(), 1);
}

TEST_F(Translator, ChineseToChineseIsOneConversion) {
    ScriptedHost host([](const MethodCall&) { return MethodReply::success(QStringLiteral("漢字")); });
    MacOfflineTranslator translator(store, host.messenger);
    const auto missing = runTask(translator.missingModels("zh-Hans", "zh-Hant"));
    ASSERT_TRUE(missing.succeeded());
    EXPECT_TRUE(missing.value->isEmpty());

    const auto converted = runTask(translator.translate("a1", "zh-Hans", "汉字", "zh-Hant"));
    ASSERT_TRUE(converted.succeeded()) << converted.errorText().toStdString();
    EXPECT_EQ(*converted.value, QStringLiteral("漢字"));
    // The count covers missingModels as well, so that check was answered without asking the host.
    ASSERT_EQ(host.calls.size(), 1);
    EXPECT_EQ(host.calls[0].method, "convertChinese");
    // A conversion sends the whole text as it is, not as chunks with added line feeds, and names
    // only the target.
    EXPECT_EQ(host.calls[0].argument, EncodableValue(EncodableMap{{"text", "汉字"}, {"target", "zh-Hant"}}));
    EXPECT_EQ(store.cachedTranslation("a1", "zh-Hant"), QStringLiteral("漢字"));
    // The remembered pair only follows pairs that need a model.
    EXPECT_EQ(translator.rememberedSource(), "en");
    // Had missingModels remembered its arguments, this would be zh-Hant and the source zh-Hans.
    EXPECT_EQ(translator.rememberedTarget(), "zh-Hans");
}

// The host reports success in each row, but with no usable text. The translator must turn that
// into an error of its own.
TEST_F(Translator, EmptyResultsFailAndCacheNothing) {
    struct Row {
        const char* name;
        // The target is zh-Hans in every row, so this language picks the path: en is translated,
        // zh-Hant is converted, and each path has its own error text.
        QString articleLanguage;
        EncodableValue reply;
        const char* expected;
    };
    const std::vector<Row> rows = {
        {"empty translation", "en", "", MacOfflineTranslator::emptyTranslationText},
        {"translation without a value", "en", {}, MacOfflineTranslator::emptyTranslationText},
        {"translation that is no text", "en", EncodableList{"x"}, MacOfflineTranslator::emptyTranslationText},
        {"empty conversion", "zh-Hant", "", MacOfflineTranslator::emptyConversionText},
        {"conversion without a value", "zh-Hant", {}, MacOfflineTranslator::emptyConversionText},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ScriptedHost host([&](const MethodCall&) { return MethodReply::success(row.reply); });
        MacOfflineTranslator translator(store, host.messenger);
        const auto result = runTask(translator.translate("a1", row.articleLanguage, "text", "zh-Hans"));
        EXPECT_EQ(result.errorText(), QString::fromLatin1(row.expected));
        // The rows share one store, article id and target, so an entry left by one row would be
        // the cached answer of the next.
        EXPECT_EQ(store.cachedTranslation("a1", "zh-Hans"), std::nullopt);
    }
}

TEST_F(Translator, HostErrorsReachTheCallerUnchanged) {
    ScriptedHost host([](const MethodCall& call) {
        // missingModels asks through hasPair and gets the first error; translate and download use
        // other methods and get the second. The differing codes show that each error comes from
        // the caller's own request.
        if (call.method == "hasPair")
            return MethodReply::error("translation_unavailable", "Requires macOS 15 or later");
        return MethodReply::error("translation_busy", "Translation is already active");
    });
    MacOfflineTranslator translator(store, host.messenger);

    const auto missing = runTask(translator.missingModels("en", "fr"));
    const auto busy = runTask(translator.translate("a1", "en", "text", "fr"));
    const auto download = runTask(translator.download("fr"));
    for (const auto& [error, code, message] :
         {std::tuple{missing.errorAs<TranslationError>(), "translation_unavailable",
                     "Requires macOS 15 or later"},
          std::tuple{busy.errorAs<TranslationError>(), "translation_busy", "Translation is already active"},
          std::tuple{download.errorAs<TranslationError>(), "translation_busy",
                     "Translation is already active"}}) {
        // The error is dereferenced below, so a task that succeeded or failed with another type
        // must end the test here.
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->code(), code);
        EXPECT_EQ(error->message(), message);
    }
    EXPECT_EQ(store.cachedTranslation("a1", "fr"), std::nullopt);

    // The script never answers with unsupported_operation, so this error is made on the
    // translator's side and not passed on from the host.
    const auto deleted = runTask(translator.deleteModels());
    ASSERT_TRUE(deleted.errorAs<TranslationError>().has_value());
    EXPECT_EQ(deleted.errorAs<TranslationError>()->code(), "unsupported_operation");
    EXPECT_EQ(deleted.errorText(), "Manage system translation languages in macOS");
}

TEST_F(Translator, MissingModelsAsksOnlyForPairsThatNeedAModel) {
    // Answers are taken from the front: true for the first call, false for the second. From the
    // third on the list is empty and the host replies with success but no value.
    QList<bool> installed = {true, false};
    ScriptedHost host([&](const MethodCall&) {
        return installed.isEmpty() ? MethodReply::success() : MethodReply::success(installed.takeFirst());
    });
    MacOfflineTranslator translator(store, host.messenger);
    struct Row {
        const char* name;
        QString source;
        QString target;
        QStringList expected;
        // A running total over all rows, since they share one host and one translator. The rows
        // therefore depend on their order: the last two stay at 3 because they send nothing.
        qsizetype callsAfter;
    };
    const std::vector<Row> rows = {
        {"installed", "en", "fr", {}, 1},
        {"not installed", "en", "fr", {"fr"}, 2},
        {"a reply without a value counts as not installed", "en", "ja", {"ja"}, 3},
        {"same language", "de", "de", {}, 3},
        {"Chinese to Chinese", "zh-Hant", "zh-Hans", {}, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto missing = runTask(translator.missingModels(row.source, row.target));
        ASSERT_TRUE(missing.succeeded()) << missing.errorText().toStdString();
        EXPECT_EQ(*missing.value, row.expected);
        EXPECT_EQ(host.calls.size(), row.callsAfter);
    }
    // The last pair the host was asked about is also the remembered one. The de and Chinese rows
    // ran later but changed neither.
    EXPECT_EQ(host.calls.last().argument, EncodableValue(pair("en", "ja")));
    EXPECT_EQ(translator.rememberedSource(), "en");
    EXPECT_EQ(translator.rememberedTarget(), "ja");
}

// Through the real host bridge, with an engine that has en → fr installed and can prepare fr → de
// and en → ja.
TEST_F(Translator, WorksThroughTheHostBridge) {
    // The test keeps its own pointer to the engine it shares with the window, to read the log
    // afterwards.
    auto engine = std::make_shared<MemoryTranslationEngine>();
    engine->installed = {{"en", "fr"}};
    engine->downloadable = {{"fr", "de"}, {"en", "ja"}};
    MainWindow window(QSize(800, 600), engine);
    MacOfflineTranslator translator(store, window.viewController().messenger());

    EXPECT_TRUE(runTask(translator.missingModels("en", "fr")).value->isEmpty());
    const auto translated = runTask(translator.translate("a1", "en", "One\n\nTwo", "fr"));
    ASSERT_TRUE(translated.succeeded()) << translated.errorText().toStdString();
    // The engine was given the text with two closing line feeds, as its log below shows; the
    // caller gets it back without them.
    EXPECT_EQ(*translated.value, "[fr] One\n\nTwo");

    // The reader's check remembers the pair, so downloading its target prepares exactly that pair;
    // the settings screen's download of another language prepares English → language.
    EXPECT_EQ(*runTask(translator.missingModels("fr", "de")).value, QStringList{"de"});
    ASSERT_TRUE(runTask(translator.download("de")).succeeded());
    ASSERT_TRUE(runTask(translator.download("ja")).succeeded());
    // Checking a pair leaves no entry here; only the translation and the two preparations do, in
    // the order they were asked for.
    EXPECT_EQ(engine->log,
              QStringList({"translate en>fr: One\n\nTwo\n\n", "prepare fr>de", "prepare en>ja"}));
    // The pair was only downloadable at first, so a true answer shows that the download installed
    // it.
    EXPECT_TRUE(runTask(translator.hasPair("fr", "de")).value.value_or(false));

    // No pair with ko is installed or downloadable, so the preparation fails and the bridge
    // reports it by code.
    const auto failed = runTask(translator.download("ko"));
    ASSERT_TRUE(failed.errorAs<TranslationError>().has_value());
    EXPECT_EQ(failed.errorAs<TranslationError>()->code(), "translation_failed");

    // The engine was given no Chinese pair at all, so the conversion does not depend on installed
    // models.
    const auto converted = runTask(translator.translate("a2", "zh-Hant", "繁體中文", "zh-Hans"));
    ASSERT_TRUE(converted.succeeded());
    EXPECT_EQ(*converted.value, QStringLiteral("繁体中文"));
    EXPECT_EQ(store.cachedTranslation("a2", "zh-Hans"), QStringLiteral("繁体中文"));
}

} // namespace halcyra::testing
