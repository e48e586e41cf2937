/*
 * Runs the followed events screen without its page, against a real local store in a temporary
 * directory and a local test server. A test follows events through the store, makes the screen
 * with screen(), and then calls open() or reload() on it. Opening a row fetches an events index
 * from the server and ends either in the opened list or in a message on the navigator. The store's
 * clock is a counter, so the newest-first order does not depend on real time. Follows must be
 * stored, and answers set on the server, before the row is opened.
 */
#include "followed_events_screen/followed_events_screen.h"
#include "l10n/copy_table.h"
#include "local_store/local_news_store.h"
#include "main/news_navigator.h"
#include "news_data/news_event.h"
#include "news_data/news_repository.h"
#include "support/news_test_server.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>

using namespace halcyra;
using namespace halcyra::testing;
using namespace std::chrono_literals;
using nlohmann::json;

namespace {

// The language is the only part that varies, so the request count of one path shows which language
// was asked for.
QString eventsPath(const QString& language) {
    return u"/news/global/events/"_qs + language + u"/latest.json"_qs;
}

// An events index of events "<id>" titled "<title>", each with one node and one source.
QByteArray eventsIndex(const QList<std::pair<std::string, std::string>>& events) {
    // An explicit array keeps an empty list as [] in the output, where a default json value would
    // be written as null.
    json list = json::array();
    for (const auto& [id, title] : events) {
        // The article id is derived from the event id, so event "e1" has the source "s-e1".
        json source = {{"article_id", "s-" + id}, {"title", "Story"}, {"reader_ready", true}};
        // node_count and source_count must agree with the one node and one source built below.
        list.push_back({{"event_id", id},
                        {"title", title},
                        {"title_source", "Harbour Post"},
                        {"ongoing", false},
                        {"started_at", "2026-03-01T00:00:00Z"},
                        {"updated_at", "2026-03-07T08:00:00Z"},
                        {"report_count", 3},
                        {"node_count", 1},
                        {"source_count", 1},
                        {"nodes", json::array({{{"headline", "h"},
                                                {"classification", "analysis"},
                                                {"phase", "first_report"},
                                                {"occurred_at", "2026-03-07T08:00:00Z"},
                                                {"sources", json::array({source})}}})}});
    }
    // Every inner pair starts with a string, so the braces build a JSON object and not an array.
    return QByteArray::fromStdString(
        json{{"region", "global"}, {"reader_gate_version", 1}, {"events", list}}.dump());
}

// Sets just the id and the title and leaves the other fields at their defaults, which makes a
// stored title easy to tell from the fresh one an index gives.
NewsEvent storedEvent(const QString& id, const QString& title) {
    return NewsEvent({.event_id = id, .title = title});
}

// Owns everything the screen refers to. Screens are locals of the test bodies, so they are gone
// before these members are.
class FollowedEventsScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        store.open();
        // Each reading is 10 later than the one before, starting at 1010, so two follows never
        // share a time and their order is certain.
        store.setClock([this] { return clock += 10; });
        // The stored language of a row decides which events index is asked.
        repository.setContentLanguage(u"follow_ui"_qs);
    }

    std::unique_ptr<FollowedEventsScreen> screen(const QString& language = u"en"_qs) {
        // The open callback only records the event, so a test can tell which event was handed over
        // and how many times.
        auto made = std::make_unique<FollowedEventsScreen>(
            FollowedEventsScreen::Inputs{store, repository, navigator,
                                         [this](const NewsEvent& event) { opened.append(event); }, language});
        // Waits until the first load is over, because the tests read the list straight after this
        // returns. It is EXPECT_TRUE since the ASSERT macros cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !made->loading(); }));
        return made;
    }

    // Keeps the order of the model's rows, so one comparison checks both content and order.
    QStringList titles(FollowedEventsScreen& followed) {
        QStringList out;
        for (int i = 0; i < followed.events()->count(); ++i)
            out.append(followed.events()->row(i).title);
        return out;
    }

    // Members are built in the order they are declared: the store needs the directory's path, and
    // the repository needs the store and the server's address. Keep that order when adding
    // members.
    QTemporaryDir dir;
    LocalNewsStore store{dir.path()};
    qint64 clock = 1'000;
    NewsTestServer server;
    NewsRepository repository{store, server.baseUrl(), 3000ms};
    NewsNavigator navigator;
    QList<NewsEvent> opened;
};

} // namespace

// Newest first, read again on reload; a row of another pool never shows.
TEST_F(FollowedEventsScreenTest, ListsTheFollowedEventsOfThePoolNewestFirst) {
    // Written with SQL to set the pool and the time directly. Its followed_at of 99999 is far
    // later than the test clock, which starts at 1000, so without the pool filter this row would
    // come first.
    store.db().exec("INSERT INTO news_followed_events_region (pool, event_id, title, language, followed_at) "
                    "VALUES ('cn', 'old', 'Old pool', 'zh-Hans', 99999)");
    auto followed = screen();
    EXPECT_EQ(followed->events()->count(), 0);
    EXPECT_EQ(followed->emptyText(), u"No followed events yet"_qs);

    // "a" gets the earlier clock reading and "b" the later one, which puts Second above First.
    store.setEventFollow(storedEvent(u"a"_qs, u"First"_qs), u"en"_qs, true);
    store.setEventFollow(storedEvent(u"b"_qs, u"Second"_qs), u"en"_qs, true);
    followed->reload();
    EXPECT_EQ(titles(*followed), (QStringList{u"Second"_qs, u"First"_qs}));
    // Following an event again renews its title and its time: "a" moves to the top as "First
    // again", and there are still two rows.
    store.setEventFollow(storedEvent(u"a"_qs, u"First again"_qs), u"en"_qs, true);
    followed->reload();
    EXPECT_EQ(titles(*followed), (QStringList{u"First again"_qs, u"Second"_qs}));
}

// A row opens the event as it is now, looked up in the language it was followed under.
TEST_F(FollowedEventsScreenTest, OpensTheFreshEventInTheStoredLanguage) {
    store.setEventFollow(storedEvent(u"e1"_qs, u"Stored title"_qs), u"ja"_qs, true);
    // The wanted event is second in the index, so taking the first one would fail. Only the
    // Japanese index is served, although the screen itself is in English.
    server.serve(eventsPath(u"ja"_qs), {.body = eventsIndex({{"e0", "Other"}, {"e1", "Fresh title"}})});
    auto followed = screen(u"en"_qs);
    QSignalSpy opening(followed.get(), &FollowedEventsScreen::openingChanged);
    followed->open(0);
    // The flag is already set when open() returns, before the server's answer has been handled.
    EXPECT_TRUE(followed->opening());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !opened.isEmpty(); }));
    EXPECT_EQ(opened.front().event_id(), u"e1"_qs);
    EXPECT_EQ(opened.front().title(), u"Fresh title"_qs);
    EXPECT_FALSE(followed->opening());
    // Two changes: on when the opening starts and off when it ends.
    EXPECT_EQ(opening.count(), 2);
    EXPECT_EQ(server.requestCount(eventsPath(u"ja"_qs)), 1);
    EXPECT_TRUE(navigator.lastMessage().isEmpty());
}

// An event that is gone from the index, or no index at all: a message in the screen's language, and
// the row stays.
TEST_F(FollowedEventsScreenTest, AnEventNoLongerThereIsUnavailable) {
    // Followed first, so "gone" is the older event and becomes row 1, while "noindex" becomes row
    // 0.
    store.setEventFollow(storedEvent(u"gone"_qs, u"Gone"_qs), u"de"_qs, true);
    store.setEventFollow(storedEvent(u"noindex"_qs, u"No index"_qs), u"ko"_qs, true);
    server.serve(eventsPath(u"de"_qs), {.body = eventsIndex({{"other", "Other"}})});
    server.serve(eventsPath(u"ko"_qs), {.status = 503});
    auto followed = screen(u"fr"_qs);
    // Row 1 has an index that lacks the event, and row 0 gets status 503 in place of an index.
    // Both must end the same way.
    for (int row : {1, 0}) {
        // A new spy for each row starts again at 0. Both rows give the same text, so lastMessage()
        // alone could still be showing the first row's message.
        QSignalSpy shown(&navigator, &NewsNavigator::messageShown);
        followed->open(row);
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown.count() == 1; })) << row;
        EXPECT_EQ(navigator.lastMessage(), copyText(u"fr"_qs, u"eventUnavailable"_qs));
        EXPECT_FALSE(followed->opening());
    }
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(followed->events()->count(), 2);
}

// One row at a time; a screen closed while the events load neither opens nor tells anything.
TEST_F(FollowedEventsScreenTest, OneOpeningAtATimeAndNoneAfterTheScreenWent) {
    store.setEventFollow(storedEvent(u"e1"_qs, u"One"_qs), u"en"_qs, true);
    // The delay keeps the first opening under way while the second open() is called, and later
    // while the screen is destroyed.
    server.serve(eventsPath(u"en"_qs), {.body = eventsIndex({{"e1", "One"}}), .delay = 150ms});
    auto followed = screen();
    followed->open(0);
    followed->open(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened.size() == 1; }));
    // The first event has arrived by now. The extra time lets a wrongly started second opening
    // show itself before the counts are checked.
    QTest::qWait(50);
    EXPECT_EQ(opened.size(), 1);
    EXPECT_EQ(server.requestCount(eventsPath(u"en"_qs)), 1);

    // The opening above has finished, so this one is accepted and sends the second request. The
    // screen is then destroyed while that answer is still delayed.
    followed->open(0);
    followed.reset();
    // The count includes the answer to the earlier opening, so 2 means the answer for the
    // destroyed screen has been sent as well.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.answeredCount() == 2; }));
    // An answer sent by the server still has to be handled on this side, so the event loop runs a
    // little longer before checking that nothing happened.
    QTest::qWait(50);
    EXPECT_EQ(opened.size(), 1);
    EXPECT_TRUE(navigator.lastMessage().isEmpty());
}
