/*
 * Tests how stories become the set of documents that the client reads, without touching the disk
 * or the network. Each test builds documents from small story sketches, looks them up by path and
 * decodes them with pageAt(), or follows the cursors from page to page. Covered are which
 * documents exist, how feeds are split and ordered, and how large the search index may grow. The
 * last part damages a good set one document at a time and expects checkDocuments() to name the
 * culprit.
 */
#include "indexer/publish/document_tree.h"
#include "main/app_limits.h"
#include "news_data/news_category.h"
#include "publish_test_support.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>

using namespace halcyra;
using namespace halcyra::indexer;
using namespace halcyra::indexer::testing;

namespace {

// The file is a bare category for a first page, or a category, a dash and a cursor for a later
// one, such as "world-g1-2".
QString feed(const QString& language, const QString& file) {
    return QStringLiteral("news/global/feeds/%1/%2.json").arg(language, file);
}

QString search(const QString& language) {
    return QStringLiteral("news/global/search/%1/latest.json").arg(language);
}

QString events(const QString& language) {
    return QStringLiteral("news/global/events/%1/latest.json").arg(language);
}

// Every story of a category reached from its first page through the next cursors, and the pages' sizes.
struct Chain {
    QStringList ids;
    std::vector<qsizetype> sizes;
};

// Starts at the category's own file and builds each further name from the cursor just read:
// "world" with the cursor "g1-2" leads to "world-g1-2". The chain ends at the page without a
// cursor.
Chain follow(const std::map<QString, QByteArray>& tree, const QString& language, const QString& category) {
    Chain chain;
    QString file = category;
    // Cursors that lead back to an earlier page would loop for ever, so after 100 pages the chain
    // counts as a failure.
    for (int guard = 0; guard < 100; ++guard) {
        const NewsPage page = pageAt(tree, feed(language, file));
        chain.ids += ids(page.items());
        chain.sizes.push_back(page.items().size());
        if (!page.next_cursor())
            return chain;
        file = category + u'-' + *page.next_cursor();
    }
    ADD_FAILURE() << "the chain does not end";
    return chain;
}

} // namespace

TEST(DocumentTree, EveryLanguageGetsEveryCategoryItsSearchAndEventsIndexes) {
    // The language "../x" would become part of a path, so it gets no folder of its own. Its story
    // is not lost, though: it still appears under "all".
    const auto documents =
        buildDocuments(stories({{.id = "en1", .category = "world", .language = "en"},
                                {.id = "en2", .category = "sports", .language = "en"},
                                {.id = "ja1", .category = "world", .language = "ja"},
                                {.id = "de1", .category = "world", .language = "de", .ready = false},
                                {.id = "odd", .category = "world", .language = "../x"}}),
                       options());
    std::set<QString> expected;
    for (const QString& language : {QStringLiteral("all"), QStringLiteral("en"), QStringLiteral("ja")}) {
        for (const QString& category : NewsCategory::all())
            expected.insert(feed(language, category));
        expected.insert(feed(language, QStringLiteral("latest")));
        expected.insert(search(language));
        expected.insert(events(language));
    }
    std::set<QString> paths;
    for (const Document& d : documents)
        paths.insert(d.path);
    // No "de" (its only story is not reader-ready) and nothing for a language that is not a code.
    EXPECT_EQ(paths, expected);
    // The set swallows duplicates, so equal sizes prove that no path was written twice.
    EXPECT_EQ(paths.size(), documents.size());

    const auto tree = byPath(documents);
    EXPECT_EQ(ids(pageAt(tree, feed("all", "world")).items()), (QStringList{"en1", "ja1", "odd"}));
    EXPECT_EQ(ids(pageAt(tree, feed("en", "world")).items()), (QStringList{"en1"}));
    EXPECT_EQ(ids(pageAt(tree, feed("en", "sports")).items()), (QStringList{"en2"}));
    EXPECT_EQ(ids(pageAt(tree, feed("ja", "sports")).items()), QStringList());
    EXPECT_EQ(ids(pageAt(tree, feed("ja", "latest")).items()), (QStringList{"ja1"}));
    EXPECT_EQ(ids(pageAt(tree, search("en")).items()), (QStringList{"en1", "en2"}));
    // A category without stories still has a page with its version and time, so the client finds
    // an empty list there and not a missing document.
    const NewsPage empty = pageAt(tree, feed("ja", "health"));
    EXPECT_EQ(empty.next_cursor(), std::nullopt);
    EXPECT_EQ(empty.version(), "g1");
    EXPECT_EQ(empty.generated_at(), "2026-12-18T12:00:00.000Z");
    EXPECT_TRUE(decodeEvents(tree.at(events("ja")), "global", "global").isEmpty());
    EXPECT_NO_THROW(checkDocuments(documents));
}

TEST(DocumentTree, AnEmptyPublicationStillGivesEveryDocumentOfAll) {
    const auto documents = buildDocuments({}, options());
    // One feed for each category, and then the latest feed, the search index and the events index,
    // all for "all", the only language there is without stories.
    EXPECT_EQ(documents.size(), std::size_t(NewsCategory::all().size() + 3));
    for (const Document& d : documents)
        EXPECT_TRUE(d.path.startsWith("news/global/") && d.path.contains("/all/")) << d.path.toStdString();
    EXPECT_NO_THROW(checkDocuments(documents));
}

TEST(DocumentTree, OnlyReaderReadyStoriesAreWritten) {
    const auto documents =
        buildDocuments(stories({{.id = "ready"}, {.id = "draft", .ready = false}}), options());
    // Searches the raw bytes of every document, so a draft that slipped into an index would be
    // noticed as well as one in a feed.
    for (const Document& d : documents)
        EXPECT_FALSE(d.body.contains("draft")) << d.path.toStdString();
}

TEST(DocumentTree, NextPagesChainByCursorsThatNameTheGeneration) {
    const auto tree = byPath(buildDocuments(numberedStories(120), options("g1766059200")));
    for (const QString& category :
         {QStringLiteral("world"), QStringLiteral("latest"), QStringLiteral("top")}) {
        const Chain chain = follow(tree, "en", category);
        // 120 stories at 50 a page give 50, 50 and 20. Comparing the joined ids as well shows that
        // no story is lost or repeated where the pages meet.
        EXPECT_EQ(chain.sizes, (std::vector<qsizetype>{50, 50, 20})) << category.toStdString();
        EXPECT_EQ(chain.ids, ids(numberedStories(120))) << category.toStdString();
    }
    // The cursor is the generation, a dash and the number of the next page. Page 1 has no number
    // because it is found under the plain category name.
    EXPECT_EQ(pageAt(tree, feed("en", "world")).next_cursor(), "g1766059200-2");
    EXPECT_TRUE(tree.contains(feed("en", "world-g1766059200-3")));
    // Exactly a page full: no empty page after it.
    const auto full = byPath(buildDocuments(numberedStories(50), options()));
    EXPECT_EQ(follow(full, "en", "world").sizes, (std::vector<qsizetype>{50}));
    // The search index is one document.
    EXPECT_EQ(pageAt(tree, search("en")).items().size(), 120);
}

TEST(DocumentTree, TopLeadsWithFreshStoriesOfManySources) {
    std::vector<StorySketch> sketches;
    // All 20 stories of the loud source are newer than any of the others, so a plain newest-first
    // order would put the whole block in front. The numbers are padded to two digits, which gives
    // "loud00" and "loud01".
    for (int i = 0; i < 20; ++i)
        sketches.push_back({.id = QStringLiteral("loud%1").arg(i, 2, 10, QLatin1Char('0')),
                            .minutesOld = i,
                            .source = "loud"});
    for (int i = 0; i < 10; ++i)
        sketches.push_back({.id = QStringLiteral("other%1").arg(i),
                            .minutesOld = 30 + i,
                            .source = QStringLiteral("other%1").arg(i),
                            .category = "science"});
    const auto tree = byPath(buildDocuments(stories(sketches), options()));
    const QStringList top = ids(pageAt(tree, feed("en", "top")).items());
    // Two stories of the loud source lead, then each of the ten other sources has its turn, which
    // makes 12. Only after that does the loud source go on with its third story.
    EXPECT_EQ(top.mid(0, 12), (QStringList{"loud00", "loud01", "other0", "other1", "other2", "other3",
                                           "other4", "other5", "other6", "other7", "other8", "other9"}));
    EXPECT_EQ(top.mid(12, 2), (QStringList{"loud02", "loud03"}));
    // The plain feeds stay newest first.
    EXPECT_EQ(ids(pageAt(tree, feed("en", "latest")).items()).mid(0, 3),
              (QStringList{"loud00", "loud01", "loud02"}));
}

TEST(DocumentTree, TheSearchIndexKeepsTheNewestStoriesThatFitTheClientCache) {
    // About 20 KiB a story: some 100 fit in 2 MiB, 150 do not.
    std::vector<NewsArticle> many;
    for (int i = 0; i < 150; ++i) {
        NewsArticle::Fields fields = story({.id = QStringLiteral("s%1").arg(i), .minutesOld = i}).fields();
        // Each x is one byte in UTF-8, so a summary takes 20480 bytes and the 150 summaries alone
        // about 2.9 MiB.
        fields.summary = QString(20 * 1024, u'x');
        many.emplace_back(std::move(fields));
    }
    const auto tree = byPath(buildDocuments(many, options()));
    const QByteArray& index = tree.at(search("en"));
    EXPECT_LE(index.size(), limits::storedNewsDocumentBytes);
    // The upper bound alone would also pass for an index cut far too short. One more story takes
    // 20 KiB for its summary and a little for its other fields, so less than 21 KiB may be left
    // over.
    EXPECT_GT(index.size(), limits::storedNewsDocumentBytes - 21 * 1024); // no room for one more
    const QStringList kept = ids(pageAt(tree, search("en")).items());
    ASSERT_GT(kept.size(), 90);
    ASSERT_LT(kept.size(), 150);
    // The stories dropped to make room must be the oldest ones, so what is kept equals the same
    // number of newest stories.
    EXPECT_EQ(kept, ids(numberedStories(int(kept.size())))); // the newest, newest first
}

TEST(DocumentTree, CheckDocumentsRefusesWhatTheClientWouldRefuse) {
    // 60 stories give the world feed a second page, which one of the cases below takes away.
    const auto good = buildDocuments(numberedStories(60), options());
    const QString first = feed("en", "world");
    // Works on a copy, so each case has exactly one fault. A path that matches nothing would leave
    // the set good, and the case would then fail as not refused.
    const auto replaced = [&](const QString& path, QByteArray body) {
        std::vector<Document> documents = good;
        for (Document& d : documents)
            if (d.path == path)
                d.body = body;
        return documents;
    };
    const auto without = [&](const QString& path) {
        std::vector<Document> documents = good;
        std::erase_if(documents, [&](const Document& d) { return d.path == path; });
        return documents;
    };
    const struct {
        const char* name;
        std::vector<Document> documents;
        // For a missing next page this is the page that holds the cursor, since the missing
        // document cannot be checked itself. The reason then names the page that was not found.
        QString path;   // named in the message
        QString reason; // part of the message
    } cases[] = {
        {"not JSON", replaced(first, "{\"region\":"), first, ""},
        {"another pool", replaced(first, R"({"region":"cn","reader_gate_version":1,"items":[]})"), first,
         "region mismatch"},
        {"no Reader admission", replaced(first, R"({"region":"global","items":[]})"), first,
         "Reader admission"},
        {"no items", replaced(first, R"({"region":"global","reader_gate_version":1})"), first, "items"},
        {"a broken events index", replaced(events("en"), R"({"region":"global","reader_gate_version":1})"),
         events("en"), "events"},
        {"a next page that is missing", without(feed("en", "world-g1-2")), first, "world-g1-2"},
        {"an address the client never asks for",
         [&] {
             // The body is taken from a good document, so the address is all that can be refused.
             auto documents = good;
             documents.push_back({"news/global/other/en/x.json", good.front().body});
             return documents;
         }(),
         "news/global/other/en/x.json", "address"},
        {"larger than the client reads",
         replaced(search("en"), QByteArray(limits::newsResponseBytes + 1, ' ')), search("en"), "bytes"},
    };
    for (const auto& c : cases) {
        try {
            checkDocuments(c.documents);
            // Reached only if nothing was thrown. An exception that is not a runtime_error is not
            // caught here, and the test framework reports it as a failure.
            ADD_FAILURE() << c.name << ": not refused";
        } catch (const std::runtime_error& e) {
            const QString message = QString::fromUtf8(e.what());
            // The message starts with the path of the document, so whoever publishes can see at
            // once which one is at fault.
            EXPECT_TRUE(message.startsWith(c.path + ": ")) << c.name << ": " << e.what();
            EXPECT_TRUE(message.contains(c.reason)) << c.name << ": " << e.what();
        }
    }
}

TEST(DocumentTree, RefusesAGenerationThatIsNotAPlainName) {
    // The generation becomes part of file names and cursors. A dash is what separates it from the
    // category and the page number there, so "g-1" would make them ambiguous, and "../g" would put
    // path steps into a file name.
    for (const QString& generation : {QStringLiteral(""), QStringLiteral("g-1"), QStringLiteral("../g")})
        EXPECT_THROW(buildDocuments({}, options(generation)), std::invalid_argument)
            << generation.toStdString();
    // The generation is a good one here, so it is the zero that is refused, with the same kind of
    // exception.
    EXPECT_THROW(buildDocuments({}, options("g1", 0)), std::invalid_argument);
}
