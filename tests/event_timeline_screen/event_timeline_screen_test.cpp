#include "event_timeline_screen/event_timeline_screen.h"
#include "feed_view/published.h"
#include "l10n/copy_table.h"
#include "local_store/local_news_store.h"
#include "main/news_navigator.h"
#include "news_web_core/mac_corvane_web_core.h"
#include "support/recording_url_launcher.h"
#include "timeline_fixtures.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>
#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include <memory>

using namespace halcyra;
using namespace halcyra::testing;
using Answer = RecordingUrlLauncher::Answer;

namespace {

class EventTimelineScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        store.open();
        store.setClock([this] { return clock; });
    }

    std::unique_ptr<EventTimelineScreen> screen(const NewsEvent& event, const QString& language = u"en"_qs) {
        return std::make_unique<EventTimelineScreen>(EventTimelineScreen::Inputs{
            event, store, webCore, navigator, language,
            [this](const NewsArticle& article) { opened.append(article.article_id()); }});
    }

    QStringList headlines(EventTimelineScreen& timeline) {
        QStringList out;
        for (int i = 0; i < timeline.nodes()->count(); ++i)
            out.append(timeline.nodes()->card(i).headline());
        return out;
    }

    QStringList followedIds() {
        QStringList ids;
        for (const LocalNewsStore::FollowedEvent& row : store.followedEvents())
            ids.append(row.event_id + u'/' + row.language);
        return ids;
    }

    QTemporaryDir dir;
    LocalNewsStore store{dir.path()};
    qint64 clock = 1'000;
    std::shared_ptr<RecordingUrlLauncher> launcher = std::make_shared<RecordingUrlLauncher>();
    MacCorvaneWebCore webCore{launcher};
    NewsNavigator navigator;
    QStringList opened;
};

} // namespace

// The selector switches the nodes shown, and every switch brings the detail back to the first one.
TEST_F(EventTimelineScreenTest, SelectorShowsKeyMomentsAndResetsTheSelection) {
    auto timeline = screen(timelineEvent(u"e"_qs, plainNodes(12)));
    EXPECT_FALSE(timeline->condensed());
    EXPECT_EQ(timeline->nodes()->count(), 12);
    EXPECT_EQ(timeline->selectedIndex(), 0);

    timeline->select(10);
    EXPECT_EQ(timeline->selectedNode().headline(), u"Node 10"_qs);
    QSignalSpy selection(timeline.get(), &EventTimelineScreen::selectionChanged);
    timeline->setCondensed(true);
    EXPECT_EQ(headlines(*timeline), (QStringList{u"Node 0"_qs, u"Node 1"_qs, u"Node 2"_qs, u"Node 3"_qs,
                                                 u"Node 4"_qs, u"Node 5"_qs, u"Node 6"_qs, u"Node 11"_qs}));
    EXPECT_EQ(timeline->visiblePositions(), (QList<int>{0, 1, 2, 3, 4, 5, 6, 11}));
    EXPECT_EQ(timeline->selectedIndex(), 0);
    EXPECT_EQ(timeline->selectedNode().headline(), u"Node 0"_qs);
    EXPECT_EQ(selection.count(), 1);

    timeline->select(7);
    EXPECT_EQ(timeline->selectedNode().headline(), u"Node 11"_qs);
    timeline->select(8); // beyond the nodes shown
    timeline->select(-1);
    EXPECT_EQ(timeline->selectedIndex(), 7);
    timeline->setCondensed(true); // the same position again still goes back to the first node
    EXPECT_EQ(timeline->selectedIndex(), 0);
    timeline->select(3);
    timeline->setCondensed(false);
    EXPECT_EQ(timeline->nodes()->count(), 12);
    EXPECT_EQ(timeline->selectedIndex(), 0);
}

TEST_F(EventTimelineScreenTest, AnEventWithoutNodesHasNothingSelected) {
    auto timeline = screen(timelineEvent(u"e"_qs, {}));
    EXPECT_EQ(timeline->nodes()->count(), 0);
    EXPECT_FALSE(timeline->hasSelectedNode());
    timeline->setCondensed(true);
    EXPECT_FALSE(timeline->hasSelectedNode());
    timeline->openSource(0, 0);
    timeline->openOriginal(0, 0);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(launcher->queried.isEmpty());
}

// Following stores the event under the screen's language (the reader's article language or the UI
// language); the button's name is in that language and changes only once the store has written.
TEST_F(EventTimelineScreenTest, FollowsUnderTheScreensLanguage) {
    const NewsEvent event = timelineEvent(u"e1"_qs, plainNodes(2));
    auto timeline = screen(event, u"ja"_qs);
    EXPECT_FALSE(timeline->following());
    EXPECT_EQ(timeline->followLabel(), copyText(u"ja"_qs, u"followEvent"_qs));
    EXPECT_NE(timeline->followLabel(), copyText(u"en"_qs, u"followEvent"_qs));

    timeline->toggleFollow();
    EXPECT_TRUE(timeline->following());
    EXPECT_EQ(timeline->followLabel(), copyText(u"ja"_qs, u"unfollowEvent"_qs));
    EXPECT_EQ(followedIds(), QStringList{u"e1/ja"_qs});
    EXPECT_EQ(store.followedEvents().front().title, u"Event e1"_qs);

    // A screen opened later for the same event knows it is followed.
    auto again = screen(event, u"en"_qs);
    EXPECT_TRUE(again->following());
    EXPECT_EQ(again->followLabel(), u"Unfollow event"_qs);
    again->toggleFollow();
    EXPECT_FALSE(again->following());
    EXPECT_TRUE(store.followedEvents().isEmpty());

    // A language without a dictionary of its own shows the English texts.
    EXPECT_EQ(screen(event, u"pt"_qs)->followLabel(), u"Follow this event"_qs);
}

// Following again renews the time: the event moves to the top of the followed list.
TEST_F(EventTimelineScreenTest, FollowingAgainMovesAnEventToTheTop) {
    auto first = screen(timelineEvent(u"a"_qs, plainNodes(1)));
    auto second = screen(timelineEvent(u"b"_qs, plainNodes(1)), u"de"_qs);
    first->toggleFollow();
    clock += 10;
    second->toggleFollow();
    EXPECT_EQ(followedIds(), (QStringList{u"b/de"_qs, u"a/en"_qs}));
    clock += 10;
    first->toggleFollow();
    clock += 10;
    first->toggleFollow();
    EXPECT_EQ(followedIds(), (QStringList{u"a/en"_qs, u"b/de"_qs}));
}

// A follow write that fails leaves the button as it was, and the screen goes on.
TEST_F(EventTimelineScreenTest, AFailedFollowWriteChangesNothing) {
    auto timeline = screen(timelineEvent(u"e"_qs, plainNodes(1)));
    store.db().exec("DROP TABLE news_followed_events_region");
    QSignalSpy following(timeline.get(), &EventTimelineScreen::followingChanged);
    timeline->toggleFollow();
    EXPECT_FALSE(timeline->following());
    EXPECT_EQ(following.count(), 0);
    // A screen made while the table cannot be read offers to follow.
    EXPECT_FALSE(screen(timelineEvent(u"e"_qs, plainNodes(1)))->following());
}

TEST_F(EventTimelineScreenTest, SourcesOpenInTheReaderOrTheirOriginalPage) {
    auto timeline = screen(timelineEvent(u"e"_qs, timelineNodes({{.sources = 1}, {.sources = 3}})));
    timeline->openSource(1, 2);
    timeline->openSource(1, 3); // no such source
    timeline->openSource(2, 0); // no such node
    EXPECT_EQ(opened, QStringList{u"n1s2"_qs});

    timeline->openOriginal(1, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return launcher->launched.size() == 1; }));
    EXPECT_EQ(QUrlQuery(launcher->launched.front()).queryItemValue(u"url"_qs, QUrl::FullyDecoded),
              u"https://publisher.example/n1s1"_qs);
    QTest::qWait(0);
    EXPECT_TRUE(navigator.lastMessage().isEmpty());
}

// Whatever keeps the original page from opening (no browser, a refusal, an address it cannot take) is
// told with the reader's unavailable message.
TEST_F(EventTimelineScreenTest, AnOriginalPageThatCannotOpenIsToldOnce) {
    struct Case {
        const char* name;
        QString url;
        Answer registered;
        Answer launches;
    };
    const QList<Case> cases{
        {"no browser", u"https://publisher.example/a"_qs, Answer::no, Answer::yes},
        {"the browser refuses", u"https://publisher.example/a"_qs, Answer::yes, Answer::no},
        {"the launcher fails", u"https://publisher.example/a"_qs, Answer::yes, Answer::fail},
        {"not a web address", u"mailto:desk@publisher.example"_qs, Answer::yes, Answer::yes},
        {"malformed", u"https://publisher .example/a b"_qs, Answer::yes, Answer::yes},
    };
    for (const Case& c : cases) {
        NewsNavigator messages;
        launcher->registered = c.registered;
        launcher->launches = c.launches;
        EventNode node({.headline = u"h"_qs, .sources = {timelineSource(u"s"_qs, c.url)}});
        auto timeline = std::make_unique<EventTimelineScreen>(EventTimelineScreen::Inputs{
            timelineEvent(u"e"_qs, {node}), store, webCore, messages, u"en"_qs, {}});
        QSignalSpy shown(&messages, &NewsNavigator::messageShown);
        QCoro::Task<> opening = timeline->openOriginalPage(0, 0);
        EXPECT_TRUE(QTest::qWaitFor([&] { return shown.count() == 1; })) << c.name;
        EXPECT_EQ(messages.lastMessage(), qtTrId("readerUnavailable")) << c.name;
    }
}

// A screen closed while the browser is still being asked shows no message.
TEST_F(EventTimelineScreenTest, NoMessageAfterTheScreenWent) {
    launcher->registered = Answer::no;
    launcher->delay = std::chrono::milliseconds(50);
    auto timeline = screen(timelineEvent(u"e"_qs, plainNodes(1)));
    timeline->openOriginal(0, 0);
    timeline.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !launcher->queried.isEmpty(); }));
    QTest::qWait(120);
    EXPECT_TRUE(navigator.lastMessage().isEmpty());
}

// Node cards write their times in the UI locale (the application's default locale); the wide layout's
// rows in the formatting locale of the environment. Both with the year, on a 24-hour clock.
TEST_F(EventTimelineScreenTest, TimesOfCardsAndRows) {
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const NewsEvent event = timelineEvent(u"e"_qs, plainNodes(1));
    auto timeline = screen(event);
    QLocale::setDefault(before);
    const QDateTime time = event.nodes().front().occurred_at().toTimeZone(QTimeZone::utc());
    const EventNodeCard card = timeline->nodes()->card(0);
    EXPECT_EQ(card.time(), publishedWithYear(time, QLocale(QLocale::German, QLocale::Germany)));
    EXPECT_EQ(card.listTime(), publishedWithYear(time, QLocale::system()));
    EXPECT_EQ(card.time(), u"7. März 2026 08:00"_qs);
}

TEST_F(EventTimelineScreenTest, LayoutFollowsTheWidthItIsGiven) {
    auto timeline = screen(timelineEvent(u"e"_qs, plainNodes(1)));
    QSignalSpy layout(timeline.get(), &EventTimelineScreen::layoutChanged);
    timeline->setAvailableWidth(1280);
    EXPECT_TRUE(timeline->wide());
    timeline->setAvailableWidth(1281);
    EXPECT_EQ(layout.count(), 2);
    timeline->setAvailableWidth(1199);
    EXPECT_FALSE(timeline->wide());
    EXPECT_DOUBLE_EQ(timeline->columnWidth(), 820);
    timeline->setAvailableWidth(1000); // the same column
    EXPECT_EQ(layout.count(), 3);
}
