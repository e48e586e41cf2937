/*
 * Checks what the store keeps about stories and followed events. Articles and events built by
 * small helpers go in through updateStory() and setEventFollow(), and come back as single rows,
 * ordered lists or sets of ids. Writes are partial: a field that is not given keeps its stored
 * value. A raw connection is used where a test needs rows the store would not write itself, such
 * as broken JSON or rows of the other pool.
 */
#include "news_data/news_article.h"
#include "news_data/news_data_error.h"
#include "news_data/news_event.h"
#include "store_fixture.h"

#include <QCoro/QCoroTask>
#include <QCoro/QCoroTimer>

#include <chrono>

using namespace halcyra;
using namespace std::chrono_literals;

namespace {

NewsArticle story(const QString& id, const QString& title = QStringLiteral("Title")) {
    NewsArticle::Fields f;
    f.article_id = id;
    f.title = title;
    f.reader_ready = true;
    return NewsArticle(f);
}

NewsEvent event(const QString& id, const QString& title) {
    NewsEvent::Fields f;
    f.event_id = id;
    f.title = title;
    return NewsEvent(f);
}

QStringList ids(const QList<NewsArticle>& articles) {
    QStringList out;
    for (const NewsArticle& a : articles)
        out.append(a.article_id());
    return out;
}

// Opens the store with a clock the test controls. The callback reads the member at each call, so
// assigning to clock is enough to move the time for later writes.
class StoryStateTest : public halcyra::testing::StoreFixture {
  protected:
    qint64 clock = 1'000;
    LocalNewsStore& open() {
        LocalNewsStore& s = openStore();
        s.setClock([this] { return clock; });
        return s;
    }
};

} // namespace

TEST_F(StoryStateTest, GivenValuesReplaceAndOthersKeepTheStoredRow) {
    LocalNewsStore& s = open();
    EXPECT_EQ(s.storyState("a"), std::nullopt);

    // There is no row yet, so the fields not given start as false and 0.
    s.updateStory(story("a"), {.read = true});
    auto row = s.storyState("a");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->pool, "global");
    EXPECT_EQ(row->article_id, "a");
    EXPECT_FALSE(row->saved);
    EXPECT_FALSE(row->read_later);
    EXPECT_TRUE(row->read);
    EXPECT_EQ(row->progress, 0.0);

    s.updateStory(story("a"), {.saved = true, .progress = 0.6});
    // Gives saved alone. The progress of 0.6 from the write before and the read mark from the
    // first write both have to stay.
    s.updateStory(story("a"), {.saved = false});
    row = s.storyState("a");
    EXPECT_FALSE(row->saved);
    EXPECT_TRUE(row->read);
    EXPECT_EQ(row->progress, 0.6);

    // An explicit false is a value and clears the mark, unlike a field that is left out. This is
    // why read changes here but survived the two writes before.
    s.updateStory(story("a"), {.readLater = true, .read = false});
    row = s.storyState("a");
    EXPECT_TRUE(row->read_later);
    EXPECT_FALSE(row->read);
    EXPECT_EQ(row->progress, 0.6);
}

TEST_F(StoryStateTest, ArticleJsonIsTheArticleOfTheLatestWrite) {
    LocalNewsStore& s = open();
    s.updateStory(story("a", "First title"), {.saved = true});
    // Gives only the progress, yet the stored article is replaced as well, while the saved mark
    // stays. The saved list therefore shows the new title.
    s.updateStory(story("a", "Second title"), {.progress = 0.3});
    EXPECT_EQ(s.storyState("a")->article_json, story("a", "Second title").toJsonText());
    ASSERT_EQ(s.savedArticles().size(), 1);
    EXPECT_EQ(s.savedArticles().front(), story("a", "Second title"));
}

TEST_F(StoryStateTest, TheStoryWrittenLastComesFirst) {
    LocalNewsStore& s = open();
    // The clock stays at 1'000 through the whole test, so the order can only come from the order
    // of the writes.
    for (const char* id : {"a", "b", "c"})
        s.updateStory(story(id), {.saved = true, .readLater = true});
    s.updateStory(story("d"), {.read = true});
    EXPECT_EQ(ids(s.savedArticles()), QStringList({"c", "b", "a"}));

    // A progress write on the oldest story moves it to the top of both lists.
    s.updateStory(story("a"), {.progress = 0.4});
    EXPECT_EQ(ids(s.savedArticles()), QStringList({"a", "c", "b"}));
    EXPECT_EQ(ids(s.readLaterArticles()), QStringList({"a", "c", "b"}));

    // Clearing a mark is a write too and moves the story up. After both writes the order is b, c,
    // a, d: saved keeps c and a, read-later keeps b and a.
    s.updateStory(story("c"), {.readLater = false});
    s.updateStory(story("b"), {.saved = false, .read = true});
    EXPECT_EQ(ids(s.savedArticles()), QStringList({"c", "a"}));
    EXPECT_EQ(ids(s.readLaterArticles()), QStringList({"b", "a"}));
    EXPECT_EQ(s.readArticleIds(), QSet<QString>({"b", "d"}));
}

// The reader writes the progress while the user toggles the bookmark and the read-later mark of the
// same story: each call reads the row and writes it back, and no change of one is lost to the other.
TEST_F(StoryStateTest, OverlappingUpdatesOfOneStoryKeepEveryChange) {
    LocalNewsStore& s = open();
    const NewsArticle article = story("a");
    // Stands for the reader: 20 writes at least 1 ms apart, the last with progress 20 / 20.0 =
    // 1.0. It never gives saved or readLater, so it must not undo what the other coroutine sets.
    auto reader = [&]() -> QCoro::Task<> {
        for (int step = 1; step <= 20; ++step) {
            auto pause = QCoro::sleepFor(1ms);
            co_await std::move(pause);
            s.updateStory(article, {.read = true, .progress = step / 20.0});
        }
    };
    // Three writes at least 4 ms apart, meant to fall between those of the reader. None gives read
    // or progress.
    auto user = [&]() -> QCoro::Task<> {
        auto beforeSaving = QCoro::sleepFor(4ms);
        co_await std::move(beforeSaving);
        s.updateStory(article, {.saved = true});
        auto beforeReadLater = QCoro::sleepFor(4ms);
        co_await std::move(beforeReadLater);
        s.updateStory(article, {.readLater = true});
        auto beforeUnsaving = QCoro::sleepFor(4ms);
        co_await std::move(beforeUnsaving);
        s.updateStory(article, {.saved = false});
    };
    auto both = [&]() -> QCoro::Task<> {
        // A QCoro task starts running when it is called, so both are under way before the first is
        // awaited; awaiting them in turn only collects their ends. The coroutines reach their
        // captures through the lambda objects, which have to live until waitFor() returns.
        auto readerTask = reader();
        auto userTask = user();
        co_await userTask;
        co_await readerTask;
    };
    QCoro::waitFor(both());

    const auto row = s.storyState("a");
    EXPECT_FALSE(row->saved);
    EXPECT_TRUE(row->read_later);
    EXPECT_TRUE(row->read);
    EXPECT_EQ(row->progress, 1.0);
}

TEST_F(StoryStateTest, ListsFailWhenAStoredArticleIsNotAJsonObject) {
    LocalNewsStore& s = open();
    s.updateStory(story("a"), {.saved = true, .readLater = true});
    s.updateStory(story("b"), {.saved = true, .readLater = true});
    // Valid JSON of the wrong kind gives NewsTypeError, text that does not parse gives
    // NewsFormatError. One bad row fails the whole list, although the row of b is still good.
    rawDatabase()->exec("UPDATE story_state_region SET article_json='[1]' WHERE article_id='a'");
    EXPECT_THROW(s.savedArticles(), NewsTypeError);
    rawDatabase()->exec("UPDATE story_state_region SET article_json='{oops' WHERE article_id='a'");
    EXPECT_THROW(s.readLaterArticles(), NewsFormatError);
}

TEST_F(StoryStateTest, FollowingOrdersByTimeAndRefreshesTheRow) {
    LocalNewsStore& s = open();
    EXPECT_FALSE(s.followsEvent("e1"));
    s.setEventFollow(event("e1", "Summit"), "en", true);
    clock = 2'000;
    s.setEventFollow(event("e2", "Storm"), "de", true);
    auto rows = s.followedEvents();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].event_id, "e2");
    EXPECT_EQ(rows[1].event_id, "e1");
    EXPECT_TRUE(s.followsEvent("e1"));

    clock = 3'000;
    // Following an event again replaces its row: title, language and time are the new ones, the
    // count stays 2, and the time 3'000 puts e1 ahead of e2 with 2'000.
    s.setEventFollow(event("e1", "Summit ends"), "ja", true);
    rows = s.followedEvents();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].pool, "global");
    EXPECT_EQ(rows[0].event_id, "e1");
    EXPECT_EQ(rows[0].title, "Summit ends");
    EXPECT_EQ(rows[0].language, "ja");
    EXPECT_EQ(rows[0].followed_at, 3'000);

    // Unfollowing an event that has no row changes nothing and does not fail.
    s.setEventFollow(event("e9", "Never followed"), "en", false);
    EXPECT_EQ(s.followedEvents().size(), 2);
    s.setEventFollow(event("e1", "Summit ends"), "en", false);
    EXPECT_FALSE(s.followsEvent("e1"));
    ASSERT_EQ(s.followedEvents().size(), 1);
    EXPECT_EQ(s.followedEvents()[0].event_id, "e2");
}

TEST_F(StoryStateTest, RowsOfThePoolCnAreInvisibleAndUntouched) {
    LocalNewsStore& s = open();
    {
        auto raw = rawDatabase();
        // Values go by position: pool, article_id, article_json, saved, read_later, read,
        // progress. The ids a and e1 are used again below in the pool global, to show that a row
        // is found by pool and id together.
        raw->exec("INSERT INTO story_state_region VALUES('cn','a','{\"article_id\":\"a\"}',1,1,1,0.9)");
        raw->exec("INSERT INTO story_state_region VALUES('cn','z','{\"article_id\":\"z\"}',1,1,1,0.9)");
        raw->exec("INSERT INTO news_followed_events_region VALUES('cn','e1','Old','zh-Hans',5)");
    }
    EXPECT_EQ(s.storyState("a"), std::nullopt);
    EXPECT_TRUE(s.savedArticles().isEmpty());
    EXPECT_TRUE(s.readLaterArticles().isEmpty());
    EXPECT_TRUE(s.readArticleIds().isEmpty());
    EXPECT_TRUE(s.followedEvents().isEmpty());
    EXPECT_FALSE(s.followsEvent("e1"));

    // Has to create a row of its own in global, with saved at its default and not taken from the
    // cn row.
    s.updateStory(story("a"), {.progress = 0.1});
    EXPECT_EQ(s.storyState("a")->saved, false);
    s.setEventFollow(event("e1", "Summit"), "en", false);
    auto raw = rawDatabase();
    // Joins the four columns into one text: 1, 1, 1 and 0.9 give 1110.9, so a change to any of
    // them shows up in a single comparison.
    EXPECT_EQ(
        raw->execAndGet("SELECT saved||read_later||read||progress FROM story_state_region WHERE pool='cn' "
                        "AND article_id='a'")
            .getString(),
        "1110.9");
    EXPECT_EQ(raw->execAndGet("SELECT count(*) FROM news_followed_events_region WHERE pool='cn'").getInt(),
              1);
}

TEST_F(StoryStateTest, EveryOperationFailsBeforeOpen) {
    // Built by hand because openStore() would open it. Reads have to throw as writes do, so that
    // an unopened store is not mistaken for an empty one.
    LocalNewsStore s(dir.path());
    EXPECT_THROW(s.storyState("a"), StoreError);
    EXPECT_THROW(s.updateStory(story("a"), {.read = true}), StoreError);
    EXPECT_THROW(s.savedArticles(), StoreError);
    EXPECT_THROW(s.readLaterArticles(), StoreError);
    EXPECT_THROW(s.readArticleIds(), StoreError);
    EXPECT_THROW(s.followedEvents(), StoreError);
    EXPECT_THROW(s.followsEvent("e1"), StoreError);
    EXPECT_THROW(s.setEventFollow(event("e1", "Summit"), "en", true), StoreError);
}
