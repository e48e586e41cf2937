// The demo's documents as the app reads them: every feed page, cursor chain, search index and events
// index loads through the repository from the running demo server, with enough variety to show every
// screen.

#include "demo_fixture.h"

#include <QDateTime>
#include <QSet>

namespace halcyra::testing {
namespace {

// The values a story's category() may be checked against, also used as feed names. "top" and
// "latest" are left out because they mix categories.
const QStringList categories = {"world",   "local",   "business",      "technology", "science",
                                "society", "culture", "entertainment", "sports",     "health"};

class DemoDocuments : public DemoFixture {};

// Follows each feed to its end and checks that no story comes twice, which would happen if a
// cursor led back to a page already read. wholeIndex stops after 50 pages, so even an endless
// chain ends.
TEST_F(DemoDocuments, EveryFeedOfEveryLanguageLoadsWithItsCursorChain) {
    // "de" has no documents of its own: the server answers with the English ones.
    for (const QString language : {"all", "en", "zh-Hans", "ja", "ko", "zh-Hant", "fr", "de"}) {
        SCOPED_TRACE(language.toStdString());
        for (const QString& category : QStringList{"top", "latest"} + categories) {
            SCOPED_TRACE(category.toStdString());
            int pages = 0;
            const QList<NewsArticle> stories = wholeIndex(language, category, &pages);
            EXPECT_FALSE(stories.isEmpty());
            QSet<QString> ids;
            for (const NewsArticle& story : stories) {
                EXPECT_FALSE(ids.contains(story.article_id())) << story.article_id().toStdString();
                ids.insert(story.article_id());
                if (category != "top" && category != "latest") {
                    EXPECT_EQ(story.category(), category);
                }
            }
            // Three pages mean that a cursor taken from a page that was itself reached by a cursor
            // is followed too.
            if (category == "latest" && (language == "all" || language == "en" || language == "zh-Hans")) {
                EXPECT_GE(pages, 3);
            }
        }
    }
}

TEST_F(DemoDocuments, EachMainLanguageHasManyStoriesInEveryCategoryFromMinutesToDaysOld) {
    for (const QString language : {"en", "zh-Hans"}) {
        SCOPED_TRACE(language.toStdString());
        const QList<NewsArticle> latest = wholeIndex(language, QStringLiteral("latest"));
        // Asked for separately, since ten categories with at least 8 stories each would guarantee
        // only 80.
        EXPECT_GE(latest.size(), 120);
        QHash<QString, int> perCategory;
        // Ages in seconds. The starting values are the opposite extremes, so the first story
        // replaces `newest`, and `oldest` grows from zero.
        qint64 newest = std::numeric_limits<qint64>::max(), oldest = 0;
        int tagged = 0;
        for (const NewsArticle& story : latest) {
            EXPECT_EQ(story.language(), language);
            ++perCategory[story.category()];
            const qint64 age = story.published_at().secsTo(QDateTime::currentDateTime());
            newest = std::min(newest, age);
            oldest = std::max(oldest, age);
            tagged += story.tags().isEmpty() ? 0 : 1;
        }
        for (const QString& category : categories)
            EXPECT_GE(perCategory.value(category), 8) << category.toStdString();
        // The youngest story must be under an hour old (3600 seconds) and the oldest over three
        // days (259200 seconds). Ages are taken against the current clock, so the documents' dates
        // have to keep up with it.
        EXPECT_LT(newest, 60 * 60);
        EXPECT_GT(oldest, 3 * 24 * 60 * 60);
        // Both bounds together require stories with tags and stories without.
        EXPECT_GT(tagged, 0);
        EXPECT_LT(tagged, latest.size());
    }
}

TEST_F(DemoDocuments, EveryContentRegionShowsStoriesInMostCategories) {
    for (const QString language : {"en", "zh-Hans"}) {
        repository.setContentLanguage(language);
        for (const QString region : {"china", "japan", "korea", "us", "europe", "southeast_asia"}) {
            SCOPED_TRACE((language + " " + region).toStdString());
            // The region is state of the repository, not an argument of page(), so it must be set
            // before the pages are asked for.
            repository.setContentRegion(region);
            int shown = 0;
            for (const QString& category : categories) {
                const auto result = runTask(repository.page(language, category));
                // An assertion rather than an expectation, because the lines below read the value.
                ASSERT_TRUE(result.succeeded()) << result.errorText().toStdString();
                // A page from the cache would not show what the server answers for this region.
                EXPECT_FALSE(result.value->fromCache);
                shown += result.value->page.items().isEmpty() ? 0 : 1;
            }
            // At least 8 of the 10 categories must have stories on their first page; two may be
            // empty.
            EXPECT_GE(shown, 8);
        }
    }
}

TEST_F(DemoDocuments, SearchFindsStoriesOfEachLanguage) {
    const std::vector<std::pair<QString, QString>> rows = {
        {"en", "ferry"}, {"zh-Hans", "渡轮"}, {"all", "library"}, {"ja", "博物館"}};
    for (const auto& [language, query] : rows) {
        SCOPED_TRACE(query.toStdString());
        repository.setContentLanguage(language);
        const auto found = runTask(repository.search(language, query));
        ASSERT_TRUE(found.succeeded()) << found.errorText().toStdString();
        EXPECT_FALSE(found.value->isEmpty());
        // Only the story's text is lowered, so the queries above must be written in lower case. A
        // story that matched only outside its title and summary would fail here.
        for (const NewsArticle& story : *found.value)
            EXPECT_TRUE((story.title() + " " + story.summary()).toLower().contains(query));
    }
}

// Loads the events of each language and gathers the classifications and phases of their nodes, to
// prove that every kind of timeline entry can be seen. Each source must also lead to a page the
// demo server has.
TEST_F(DemoDocuments, EventsShowEveryTimelineCaseWithSourcesOnTheDemo) {
    const QSet<QString> classifications = {"official_release", "confirmed_fact", "analysis",
                                           "awaiting_confirmation", "media_report"};
    const QSet<QString> phases = {"first_report", "first_and_latest", "response_report", "latest_status"};
    const nlohmann::json pages = generated("pages.json");
    for (const QString language : {"en", "zh-Hans", "all"}) {
        SCOPED_TRACE(language.toStdString());
        repository.setContentLanguage(language);
        const auto events = runTask(repository.events(language));
        ASSERT_TRUE(events.succeeded()) << events.errorText().toStdString();
        // "all" must hold at least twice what one language must, and below exactly two ongoing
        // events instead of one.
        EXPECT_GE(events.value->size(), language == "all" ? 12 : 6);
        int ongoing = 0, longest = 0;
        QSet<QString> seenClassifications, seenPhases;
        for (const NewsEvent& event : *events.value) {
            ongoing += event.ongoing() ? 1 : 0;
            longest = std::max<int>(longest, event.nodes().size());
            EXPECT_GE(event.nodes().size(), 3);
            // The count the event states must agree with the nodes it really carries.
            EXPECT_EQ(event.node_count(), event.nodes().size());
            for (const EventNode& node : event.nodes()) {
                seenClassifications.insert(node.classification());
                seenPhases.insert(node.phase());
                for (const NewsArticle& source : node.sources()) {
                    // No path comes back for a URL outside the demo server, so this also shows
                    // that sources do not lead elsewhere.
                    const auto path = demoPath(source.original_url());
                    ASSERT_TRUE(path) << source.original_url().toStdString();
                    EXPECT_TRUE(pages.contains(*path)) << *path;
                }
            }
        }
        EXPECT_EQ(ongoing, language == "all" ? 2 : 1);
        EXPECT_EQ(longest, 12);
        // True when every listed value was seen; further values do not matter here.
        EXPECT_TRUE(seenClassifications.contains(classifications));
        EXPECT_TRUE(seenPhases.contains(phases));
        EXPECT_GT(seenClassifications.size(), classifications.size()); // and one the app does not know
        // With 4 listed phases, more than 5 distinct ones must appear, so at least two are not in
        // the list.
        EXPECT_GT(seenPhases.size(), phases.size() + 1);               // "development" and an unknown one
    }

    // Events follow the content region too: some are reported from Japan.
    repository.setContentLanguage(QStringLiteral("en"));
    // Each test gets its own repository from the fixture, so this region does not carry over to
    // another test.
    repository.setContentRegion(QStringLiteral("japan"));
    const auto japan = runTask(repository.events(QStringLiteral("en")));
    ASSERT_TRUE(japan.succeeded());
    EXPECT_FALSE(japan.value->isEmpty());
}

} // namespace
} // namespace halcyra::testing
