// The indexer's state database, a real SQLite file in a temporary folder: what one run commits the next
// one reads, sources that moved, stories seen twice, admissions, and files it must not use.

#include "indexer/state/indexer_state.h"

#include <QTemporaryDir>
#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace halcyra::indexer {
namespace {

// The times in these tests end in "Z", so they are read as UTC. An ISO text without an offset
// would be taken as local time, and toUTC would then shift it by the machine's zone. A text that
// does not parse gives an invalid QDateTime, not an error.
QDateTime at(const char* text) {
    return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate).toUTC();
}

// A story of `sourceId` as normaliseItem makes it; `published` empty for an item the feed gives no date.
NormalisedItem story(const QString& sourceId, const QString& guid, const QString& url, const char* published,
                     const QString& title = QStringLiteral("A story")) {
    // A null `published` marks an item without a date. The article still gets a time, a
    // placeholder of 10 December, and the false flag is what tells the store not to take it for
    // the feed's own date.
    const bool dated = published != nullptr;
    return NormalisedItem{
        NewsArticle(NewsArticle::Fields{
            .article_id = QStringLiteral("%1-%2").arg(sourceId, guid.isEmpty() ? url : guid),
            .source_id = sourceId,
            .source_name = sourceId,
            .title = title,
            .original_url = url,
            .canonical_url = url,
            .language = QStringLiteral("en"),
            .category = QStringLiteral("world"),
            .published_at = dated ? at(published) : at("2026-12-10T00:00:00Z"),
        }),
        guid, dated};
}

// Keeps the order of the stories, so comparing the list checks the sorting as well as the content.
QStringList titles(const std::vector<NewsArticle>& stories) {
    QStringList list;
    for (const NewsArticle& article : stories)
        list.append(article.title());
    return list;
}

// Earlier than any date the tests store, so stories(longAgo) leaves nothing out because of its
// age.
const QDateTime longAgo = at("2000-01-01T00:00:00Z");

// Each test gets its own fixture and so an empty folder of its own. The folder is a member and
// outlives the test body's locals: the databases opened there are closed before it is removed.
class IndexerStateTest : public ::testing::Test {
  protected:
    // Only builds the name. Neither "state" nor "nested" exists in a fresh temporary folder, so
    // the first IndexerState opened on this path has to create them.
    QString path() const { return dir_.filePath(QStringLiteral("state/nested/indexer.sqlite")); }
    QTemporaryDir dir_;
};

// The first state is closed at the end of its block, so everything the second one returns has come
// from the file and not from memory.
TEST_F(IndexerStateTest, ASecondOpenSeesWhatTheFirstCommitted) {
    const QDateTime now = at("2026-12-16T12:00:00Z");
    {
        IndexerState state(path());
        // The second argument is the configured address and the third the one the feed was read
        // from. They are equal here, so the source has not moved. The ETag is kept with its
        // quotes.
        state.recordFetched(QStringLiteral("wire"), QStringLiteral("https://wire.example/feed"),
                            QStringLiteral("https://wire.example/feed"), QStringLiteral("\"v1\""),
                            QStringLiteral("Tue, 15 Dec 2026 08:00:00 GMT"), now);
        // The result counts the stories that were new to the database, not the items passed in.
        EXPECT_EQ(
            state.storeItems(
                QStringLiteral("wire"),
                {story(QStringLiteral("wire"), QStringLiteral("1"), QStringLiteral("https://wire.example/1"),
                       "2026-12-16T10:00:00Z", QStringLiteral("First")),
                 story(QStringLiteral("wire"), QStringLiteral("2"), QStringLiteral("https://wire.example/2"),
                       "2026-12-16T11:00:00Z", QStringLiteral("Second"))},
                now),
            2);
    }
    IndexerState again(path());
    // The whole struct is compared, so the fields not named here, such as the failure count and
    // the next attempt, must have their default values.
    EXPECT_EQ(again.source(QStringLiteral("wire"), QStringLiteral("https://wire.example/feed")),
              (SourceState{.sourceId = QStringLiteral("wire"),
                           .url = QStringLiteral("https://wire.example/feed"),
                           .etag = QStringLiteral("\"v1\""),
                           .lastModified = QStringLiteral("Tue, 15 Dec 2026 08:00:00 GMT"),
                           .lastSuccessAt = now}));
    const std::vector<NewsArticle> stories = again.stories(longAgo);
    // Stored oldest first but returned newest first: 11:00 comes before 10:00.
    EXPECT_EQ(titles(stories), (QStringList{QStringLiteral("Second"), QStringLiteral("First")}));
    ASSERT_EQ(stories.size(), 2u);
    // Index 1 is the older story. Comparing whole articles checks that their fields survive being
    // written and read back, not just the title.
    EXPECT_EQ(stories[1],
              story(QStringLiteral("wire"), QStringLiteral("1"), QStringLiteral("https://wire.example/1"),
                    "2026-12-16T10:00:00Z", QStringLiteral("First"))
                  .article);
    // The argument is a lower bound on the publication time: 10:30 drops the story of 10:00 and
    // keeps that of 11:00.
    EXPECT_EQ(titles(again.stories(at("2026-12-16T10:30:00Z"))), QStringList{QStringLiteral("Second")});
    // The same feed again: nothing new.
    EXPECT_EQ(again.storeItems(QStringLiteral("wire"),
                               {story(QStringLiteral("wire"), QStringLiteral("2"),
                                      QStringLiteral("https://wire.example/2"), "2026-12-16T11:00:00Z",
                                      QStringLiteral("Second, corrected"))},
                               now.addSecs(600)),
              0);
    // The count of 0 does not mean the item was ignored: a known story takes the feed's newer
    // title without becoming a second story.
    EXPECT_EQ(titles(again.stories(longAgo)),
              (QStringList{QStringLiteral("Second, corrected"), QStringLiteral("First")}));
}

// The configured address is passed on each read, and the state uses it to tell whether what it has
// learnt still applies. One source goes through a redirect, two failures, a recovery and an edit
// of its configuration.
TEST_F(IndexerStateTest, AMovedSourceKeepsItsNewAddressUntilTheConfiguredOneChanges) {
    IndexerState state(path());
    const QString configured = QStringLiteral("http://old.example/rss");
    const QString moved = QStringLiteral("https://new.example/rss");
    const QDateTime now = at("2026-12-16T12:00:00Z");
    // A source never recorded is no error: it reads as a default state at the configured address.
    EXPECT_EQ(state.source(QStringLiteral("s"), configured),
              (SourceState{.sourceId = QStringLiteral("s"), .url = configured}));

    // The feed was configured at one address and read from another. Later reads still ask with the
    // old address and are given the new one.
    state.recordFetched(QStringLiteral("s"), configured, moved, QStringLiteral("e1"), QString(), now);
    EXPECT_EQ(state.source(QStringLiteral("s"), configured).url, moved);

    // Failures count up, with their error and the time to try again; a 304 ends the run of failures.
    state.recordFailure(QStringLiteral("s"), configured, QStringLiteral("HTTP 503"), now.addSecs(60));
    state.recordFailure(QStringLiteral("s"), configured, QStringLiteral("timed out"), now.addSecs(120));
    // A failure replaces only its own fields: the count reaches 2, and the error and next attempt
    // (12:02) are those of the second call. The address, ETag and success time of 12:00 stay from
    // the last good fetch.
    SourceState failing = state.source(QStringLiteral("s"), configured);
    EXPECT_EQ(failing.url, moved);
    EXPECT_EQ(failing.etag, QStringLiteral("e1"));
    EXPECT_EQ(failing.failures, 2);
    EXPECT_EQ(failing.lastError, QStringLiteral("timed out"));
    EXPECT_EQ(failing.nextAttemptAt, now.addSecs(120));
    EXPECT_EQ(failing.lastSuccessAt, now);
    // Takes no address, so the source must already be recorded under its id. A 304 counts as a
    // success: it clears the failure fields and moves the success time to 12:05, but keeps the
    // moved address.
    state.recordNotModified(QStringLiteral("s"), now.addSecs(300));
    const SourceState recovered = state.source(QStringLiteral("s"), configured);
    EXPECT_EQ(recovered.failures, 0);
    EXPECT_EQ(recovered.nextAttemptAt, std::nullopt);
    EXPECT_EQ(recovered.lastError, QString());
    EXPECT_EQ(recovered.lastSuccessAt, now.addSecs(300));
    EXPECT_EQ(recovered.url, moved);

    // The user points the source elsewhere: everything learnt about the old address is dropped.
    const QString edited = QStringLiteral("https://edited.example/feed");
    // Nothing has been written since the edit, so the read itself must notice that the configured
    // address differs and withhold the old state.
    EXPECT_EQ(state.source(QStringLiteral("s"), edited),
              (SourceState{.sourceId = QStringLiteral("s"), .url = edited}));
    // The first write under the new address must start the source over. The failure count was
    // already 0 after the 304, so it is the empty ETag and the missing success time that show
    // nothing was carried over.
    state.recordFailure(QStringLiteral("s"), edited, QStringLiteral("HTTP 404"), now.addSecs(60));
    const SourceState fresh = state.source(QStringLiteral("s"), edited);
    EXPECT_EQ(fresh.url, edited);
    EXPECT_EQ(fresh.failures, 1);
    EXPECT_EQ(fresh.etag, QString());
    EXPECT_EQ(fresh.lastSuccessAt, std::nullopt);
}

// The two sources give different ids and guids for the same page, so only the URL can join them.
// The source that stored the page first keeps the story.
TEST_F(IndexerStateTest, OnePageFromTwoSourcesIsOneStory) {
    IndexerState state(path());
    const QDateTime now = at("2026-12-16T12:00:00Z");
    const QString page = QStringLiteral("https://paper.example/2026/harbour");
    EXPECT_EQ(state.storeItems(QStringLiteral("paper"),
                               {story(QStringLiteral("paper"), QStringLiteral("p1"), page,
                                      "2026-12-16T09:00:00Z", QStringLiteral("From the paper"))},
                               now),
              1);
    // Two items go in and one is counted: the first is the page already held from "paper", the
    // second is new.
    EXPECT_EQ(state.storeItems(QStringLiteral("aggregator"),
                               {story(QStringLiteral("aggregator"), QStringLiteral("a7"), page,
                                      "2026-12-16T09:30:00Z", QStringLiteral("From the aggregator")),
                                story(QStringLiteral("aggregator"), QStringLiteral("a8"),
                                      QStringLiteral("https://other.example/x"), "2026-12-16T09:40:00Z",
                                      QStringLiteral("Only here"))},
                               now),
              1);
    const std::vector<NewsArticle> stories = state.stories(longAgo);
    // The shared story keeps the paper's title and its time of 09:00. "Only here", from 09:40, is
    // therefore first.
    EXPECT_EQ(titles(stories), (QStringList{QStringLiteral("Only here"), QStringLiteral("From the paper")}));
    ASSERT_EQ(stories.size(), 2u);
    EXPECT_EQ(stories[1].source_id(), QStringLiteral("paper"));
    // Within one feed too: two items of one page are one story.
    EXPECT_EQ(state.storeItems(QStringLiteral("paper"),
                               {story(QStringLiteral("paper"), QStringLiteral("p2"),
                                      QStringLiteral("https://paper.example/b"), "2026-12-16T10:00:00Z"),
                                story(QStringLiteral("paper"), QStringLiteral("p3"),
                                      QStringLiteral("https://paper.example/b"), "2026-12-16T10:00:00Z")},
                               now),
              1);
    // Two stories from before, plus one for the pair p2 and p3, which share a URL.
    EXPECT_EQ(state.stories(longAgo).size(), 3u);
}

// An empty guid makes the id depend on the URL, so all three runs mean the same story. The dated
// flag decides whether a later time may replace the stored one.
TEST_F(IndexerStateTest, AnUndatedStoryKeepsItsFirstSeenTimeAcrossRuns) {
    const QString url = QStringLiteral("https://blog.example/post");
    const QDateTime firstRun = at("2026-12-16T08:00:00Z");
    {
        IndexerState state(path());
        NormalisedItem undated = story(QStringLiteral("blog"), QString(), url, nullptr);
        // The helper's placeholder date is replaced with the time of the run, as for an item dated
        // when it is first seen. This is done on a copy of the fields, from which a new article is
        // built; the item's dated flag stays false.
        NewsArticle::Fields fields = undated.article.fields();
        fields.published_at = firstRun;
        undated.article = NewsArticle(fields);
        EXPECT_EQ(state.storeItems(QStringLiteral("blog"), {undated}, firstRun), 1);
    }
    IndexerState state(path());
    // The next run sees the item again, still without a date, and would date it now.
    NormalisedItem again = story(QStringLiteral("blog"), QString(), url, nullptr, QStringLiteral("Retitled"));
    NewsArticle::Fields fields = again.article.fields();
    fields.published_at = at("2026-12-16T20:00:00Z");
    again.article = NewsArticle(fields);
    EXPECT_EQ(state.storeItems(QStringLiteral("blog"), {again}, at("2026-12-16T20:00:00Z")), 0);
    std::vector<NewsArticle> stories = state.stories(longAgo);
    ASSERT_EQ(stories.size(), 1u);
    // The later run offered 20:00, but the time of the first run, 08:00, stays. Otherwise an
    // undated post would move to the top on each run. The title is still updated.
    EXPECT_EQ(stories[0].published_at(), firstRun);
    EXPECT_EQ(stories[0].title(), QStringLiteral("Retitled"));

    // Once the feed dates it, its date counts.
    EXPECT_EQ(state.storeItems(QStringLiteral("blog"),
                               {story(QStringLiteral("blog"), QString(), url, "2026-12-15T07:00:00Z")},
                               at("2026-12-16T21:00:00Z")),
              0);
    stories = state.stories(longAgo);
    ASSERT_EQ(stories.size(), 1u);
    // A real date replaces the first-seen time even though it is earlier, here by more than a day.
    EXPECT_EQ(stories[0].published_at(), at("2026-12-15T07:00:00Z"));
}

// Pages are judged by URL, and the verdict shows up in reader_ready of the stories that have that
// URL. The arguments of pagesToAdmit are the oldest publication time, the recheck time for
// refusals and the largest number of pages.
TEST_F(IndexerStateTest, AdmissionsDecideReaderReady) {
    IndexerState state(path());
    const QDateTime now = at("2026-12-16T12:00:00Z");
    state.storeItems(QStringLiteral("s"),
                     {story(QStringLiteral("s"), QStringLiteral("1"), QStringLiteral("https://s.example/1"),
                            "2026-12-16T09:00:00Z", QStringLiteral("Old")),
                      story(QStringLiteral("s"), QStringLiteral("2"), QStringLiteral("https://s.example/2"),
                            "2026-12-16T10:00:00Z", QStringLiteral("Middle")),
                      story(QStringLiteral("s"), QStringLiteral("3"), QStringLiteral("https://s.example/3"),
                            "2026-12-16T11:00:00Z", QStringLiteral("New")),
                      story(QStringLiteral("s"), QStringLiteral("4"), QStringLiteral("https://s.example/4"),
                            "2026-12-01T11:00:00Z", QStringLiteral("Too old to judge"))},
                     now);
    const QDateTime window = at("2026-12-15T00:00:00Z");
    // Newest first. The story of 1 December lies before the window, so it is never offered for
    // judging.
    EXPECT_EQ(state.pagesToAdmit(window, now, 10),
              (std::vector<AdmissionCandidate>{
                  {QStringLiteral("https://s.example/3"), QStringLiteral("en"), QStringLiteral("New")},
                  {QStringLiteral("https://s.example/2"), QStringLiteral("en"), QStringLiteral("Middle")},
                  {QStringLiteral("https://s.example/1"), QStringLiteral("en"), QStringLiteral("Old")}}));
    EXPECT_EQ(state.pagesToAdmit(window, now, 1).size(), 1u);

    state.recordAdmission(QStringLiteral("https://s.example/3"), true, now);
    state.recordAdmission(QStringLiteral("https://s.example/2"), false, now);
    std::vector<NewsArticle> stories = state.stories(window);
    ASSERT_EQ(stories.size(), 3u);
    // The order is New, Middle, Old: admitted, refused and not yet judged. The last two look the
    // same to the reader, since only an admission makes a story ready.
    EXPECT_TRUE(stories[0].reader_ready());
    EXPECT_FALSE(stories[1].reader_ready());
    EXPECT_FALSE(stories[2].reader_ready());

    // A refusal is judged again once it is older than the recheck time; an admission never is.
    EXPECT_EQ(state.pagesToAdmit(window, now, 10).size(), 1u);
    // The refusal was recorded at exactly `now`. A recheck time of `now` does not bring it back,
    // because it must be strictly older; one second later does. The two pages are then Middle,
    // refused, and Old, never judged.
    const std::vector<AdmissionCandidate> recheck = state.pagesToAdmit(window, now.addSecs(1), 10);
    ASSERT_EQ(recheck.size(), 2u);
    EXPECT_EQ(recheck[0].url, QStringLiteral("https://s.example/2"));

    // A page admitted later: the story becomes reader-ready.
    state.recordAdmission(QStringLiteral("https://s.example/2"), true, now.addSecs(60));
    // The later verdict replaces the refusal for the same URL, and the story need not be stored
    // again.
    stories = state.stories(window);
    EXPECT_TRUE(stories[1].reader_ready());
}

// Forgetting looks at two times, when a story was published and when a feed last carried it. Each
// of the three stories differs in one of them.
TEST_F(IndexerStateTest, ForgettingOldStoriesKeepsWhatFeedsStillCarry) {
    IndexerState state(path());
    const QDateTime lastWeek = at("2026-12-09T12:00:00Z");
    state.storeItems(QStringLiteral("s"),
                     {story(QStringLiteral("s"), QStringLiteral("1"), QStringLiteral("https://s.example/1"),
                            "2026-12-01T00:00:00Z", QStringLiteral("Gone from the feed")),
                      story(QStringLiteral("s"), QStringLiteral("2"), QStringLiteral("https://s.example/2"),
                            "2026-12-02T00:00:00Z", QStringLiteral("Still in the feed")),
                      story(QStringLiteral("s"), QStringLiteral("3"), QStringLiteral("https://s.example/3"),
                            "2026-12-15T00:00:00Z", QStringLiteral("Recent"))},
                     lastWeek);
    // The second story gets no verdict, so it is still waiting to be judged at the end of the
    // test.
    state.recordAdmission(QStringLiteral("https://s.example/1"), true, lastWeek);
    state.recordAdmission(QStringLiteral("https://s.example/3"), true, lastWeek);
    const QDateTime now = at("2026-12-16T12:00:00Z");
    // Storing the item again leaves its publication date at 2 December but moves its last-seen
    // time from 9 to 16 December.
    state.storeItems(QStringLiteral("s"),
                     {story(QStringLiteral("s"), QStringLiteral("2"), QStringLiteral("https://s.example/2"),
                            "2026-12-02T00:00:00Z", QStringLiteral("Still in the feed"))},
                     now);

    // With the limit at 10 December only the first story goes: published on the 1st, last seen on
    // the 9th. The second was seen on the 16th and the third published on the 15th, and either is
    // enough to stay.
    EXPECT_EQ(state.forgetBefore(at("2026-12-10T00:00:00Z")), 1);
    EXPECT_EQ(titles(state.stories(longAgo)),
              (QStringList{QStringLiteral("Recent"), QStringLiteral("Still in the feed")}));
    // The forgotten page's admission went with it: the same page back in a feed is judged afresh.
    state.storeItems(QStringLiteral("s"),
                     {story(QStringLiteral("s"), QStringLiteral("1"), QStringLiteral("https://s.example/1"),
                            "2026-12-16T00:00:00Z", QStringLiteral("Back"))},
                     now);
    // Had the old admission survived, the first page would not be offered here. The third is
    // missing because its admission was kept.
    const std::vector<AdmissionCandidate> pages = state.pagesToAdmit(longAgo, now, 10);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].url, QStringLiteral("https://s.example/1"));
    EXPECT_EQ(pages[1].url, QStringLiteral("https://s.example/2"));
}

// The version is raised through a plain SQLite connection after the state has created the file and
// closed it. Opening must then fail before anything is written.
TEST_F(IndexerStateTest, AFileFromANewerIndexerIsRefused) {
    { const IndexerState created(path()); } // the folder and the current tables
    {
        // user_version is a number in the SQLite file header that is left to the application.
        SQLite::Database db(path().toStdString(), SQLite::OPEN_READWRITE);
        db.exec("PRAGMA user_version=99");
    }
    // Caught by hand because the message is checked too: it must name the file, say that it is
    // newer and give the version found.
    try {
        IndexerState state(path());
        FAIL() << "a newer file was opened";
    } catch (const std::runtime_error& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find(path().toStdString()), std::string::npos) << message;
        EXPECT_NE(message.find("newer"), std::string::npos) << message;
        EXPECT_NE(message.find("99"), std::string::npos) << message;
    }
    // Refused, not touched.
    SQLite::Database db(path().toStdString(), SQLite::OPEN_READONLY);
    // An opening that stamped its own version before refusing would show here as a number other
    // than 99.
    EXPECT_EQ(db.execAndGet("PRAGMA user_version").getInt(), 99);
}

// The items of one storeItems call are stored together or not at all. The failure is set up on the
// second row, so that the first has already been inserted when it happens.
TEST_F(IndexerStateTest, AStoreThatFailsHalfWayLeavesTheStateBefore) {
    const QDateTime now = at("2026-12-16T12:00:00Z");
    {
        IndexerState state(path());
        state.storeItems(
            QStringLiteral("s"),
            {story(QStringLiteral("s"), QStringLiteral("1"), QStringLiteral("https://s.example/1"),
                   "2026-12-16T09:00:00Z", QStringLiteral("Committed"))},
            now);
    }
    {
        // The disk fills, a constraint breaks: SQLite fails on the second row of the feed.
        SQLite::Database db(path().toStdString(), SQLite::OPEN_READWRITE);
        // A trigger is saved in the database file, so it also fires for the connection
        // IndexerState opens later. ABORT undoes only the statement that failed; the row inserted
        // before it disappears only if the store rolls back its whole transaction.
        db.exec("CREATE TRIGGER fail_on_poison BEFORE INSERT ON stories WHEN NEW.title = 'Poison' "
                "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    }
    {
        IndexerState state(path());
        // The exception must reach the caller, and the rollback must leave the connection usable
        // for the read that follows.
        EXPECT_THROW(
            state.storeItems(
                QStringLiteral("s"),
                {story(QStringLiteral("s"), QStringLiteral("2"), QStringLiteral("https://s.example/2"),
                       "2026-12-16T10:00:00Z", QStringLiteral("Lost with its feed")),
                 story(QStringLiteral("s"), QStringLiteral("3"), QStringLiteral("https://s.example/3"),
                       "2026-12-16T11:00:00Z", QStringLiteral("Poison"))},
                now),
            std::runtime_error);
        // The same connection goes on working.
        EXPECT_EQ(titles(state.stories(longAgo)), QStringList{QStringLiteral("Committed")});
    }
    // A fresh connection shows what is really in the file, apart from what the failed one could
    // see.
    IndexerState reopened(path());
    EXPECT_EQ(titles(reopened.stories(longAgo)), QStringList{QStringLiteral("Committed")});
}

} // namespace
} // namespace halcyra::indexer
