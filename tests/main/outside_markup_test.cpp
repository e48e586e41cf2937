#include "event_timeline_screen/event_timeline_screen.h"
#include "followed_events_screen/followed_events_screen.h"
#include "main/news_navigator.h"
#include "main/news_shell.h"
#include "news_account/account_test_server.h"
#include "news_account/in_memory_account_session_vault.h"
#include "news_account/news_account_client.h"
#include "news_account/stored_session.h"
#include "news_web_core/mac_corvane_web_core.h"
#include "personal_center_screen/personal_center_screen.h"
#include "reader_extraction/reader_result.h"
#include "reader_screen/reader_screen.h"
#include "root_fixture.h"
#include "runner/libre_translate_engine.h"
#include "support/https_image_server.h"
#include "support/image_file.h"
#include "support/news_test_server.h"
#include "support/recording_url_launcher.h"

#include <QTest>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>

using nlohmann::json;

namespace halcyra {
namespace {

// Outside text (a publisher's headline, summary, name and article, an event's texts, an account's
// name and address, a server's error text) that holds markup, with a picture on the news server
// itself: the program must show the markup as written and never ask the server for the picture.
class OutsideMarkupTest : public RootFixture {
  protected:
    void SetUp() override {
        const QByteArray empty = page(json::array());
        for (const QString& index : NewsShell::categories() + QStringList{QStringLiteral("latest")})
            server.serve(QStringLiteral("/news/global/feeds/all/%1.json").arg(index), {empty});
        server.serve(QStringLiteral("/news/global/feeds/all/top.json"),
                     {page(json::array({story().toJson()}))});
        server.serve(QStringLiteral("/news/global/events/all/latest.json"), {eventsIndex()});
        server.serve(QStringLiteral("/news/global/search/all/latest.json"),
                     {page(json::array({story().toJson()}))});
        deployment.newsServer = server.baseUrl();
    }

    // The program's connections close before the servers stop.
    void TearDown() override {
        RootFixture::TearDown();
        translationEngine.reset();
        accountClient.reset();
    }

    // `label`, then markup that would make it bold and load the picture.
    QString poisoned(const QString& label) const {
        return label + QStringLiteral(" <b>bold</b><img src=\"%1\">").arg(pictureUrl());
    }
    QString pictureUrl() const { return server.baseUrl() + QStringLiteral("/picture.png"); }

    // A story whose labels start with `prefix`.
    NewsArticle story(const QString& id = QStringLiteral("poisoned"), const QString& prefix = {}) const {
        return NewsArticle({.article_id = id,
                            .source_name = poisoned(prefix + QStringLiteral("Publisher")),
                            .title = poisoned(prefix + QStringLiteral("Headline")),
                            .summary = poisoned(prefix + QStringLiteral("Summary")),
                            .original_url = QStringLiteral("https://publisher.example/") + id,
                            .canonical_url = QStringLiteral("https://publisher.example/") + id,
                            .language = QStringLiteral("en"),
                            .category = QStringLiteral("world"),
                            .published_at = QDateTime(QDate(2026, 12, 15), QTime(8, 0), Qt::UTC),
                            .reader_ready = true});
    }

    NewsEvent event() const {
        NewsArticle source = story();
        return NewsEvent(
            {.event_id = QStringLiteral("poisoned-event"),
             .title = poisoned(QStringLiteral("Event")),
             .title_source = poisoned(QStringLiteral("Title source")),
             .overview = poisoned(QStringLiteral("Overview")),
             .overview_source = poisoned(QStringLiteral("Overview source")),
             .ongoing = true,
             .report_count = 1,
             .node_count = 1,
             .nodes = {EventNode({.headline = poisoned(QStringLiteral("Node")),
                                  .classification = QStringLiteral("media_report"),
                                  .phase = QStringLiteral("first_and_latest"),
                                  .occurred_at = QDateTime(QDate(2026, 12, 15), QTime(8, 0), Qt::UTC),
                                  .sources = {source}})}});
    }

    // The events index holding event() as the server sends it.
    QByteArray eventsIndex() const {
        const auto text = [this](const char* label) {
            return poisoned(QString::fromLatin1(label)).toStdString();
        };
        const json node = {{"headline", text("Node")},
                           {"classification", "media_report"},
                           {"phase", "first_and_latest"},
                           {"occurred_at", "2026-12-15T08:00:00Z"},
                           {"sources", json::array({story().toJson()})}};
        const json entry = {{"event_id", "poisoned-event"},
                            {"title", text("Event")},
                            {"title_source", text("Title source")},
                            {"overview", text("Overview")},
                            {"overview_source", text("Overview source")},
                            {"ongoing", true},
                            {"started_at", "2026-12-15T08:00:00Z"},
                            {"updated_at", "2026-12-15T08:00:00Z"},
                            {"report_count", 1},
                            {"node_count", 1},
                            {"source_count", 1},
                            {"nodes", json::array({node})}};
        const json document = {
            {"region", "global"}, {"reader_gate_version", 1}, {"events", json::array({entry})}};
        return QByteArray::fromStdString(document.dump());
    }

    static QByteArray page(const json& items) {
        const json document = {{"region", "global"},     {"reader_gate_version", 1},
                               {"version", "v1"},        {"generated_at", "2026-12-15T09:00:00Z"},
                               {"next_cursor", nullptr}, {"items", items}};
        return QByteArray::fromStdString(document.dump());
    }

    // The labels of the shown texts that hold the markup; every one of them must be drawn as plain
    // text (Qt::PlainText is 0). A message that quotes outside text after a colon is known by the
    // quoted label.
    std::set<QString> shownMarkup() const {
        std::set<QString> labels;
        QList<QQuickItem*> pending{frame()};
        while (!pending.isEmpty()) {
            QQuickItem* next = pending.takeLast();
            if (!next->isVisible())
                continue;
            pending += next->childItems();
            const QString text = next->property("text").toString();
            if (!text.contains(QStringLiteral("<img")) || next->property("textFormat").isNull())
                continue;
            EXPECT_EQ(next->property("textFormat").toInt(), int(Qt::PlainText)) << qPrintable(text);
            labels.insert(text.section(QStringLiteral(" <b>"), 0, 0).section(QStringLiteral(": "), -1));
        }
        return labels;
    }

    // Waits until every one of `labels` is shown, then checks them once more after a frame.
    void expectShown(std::initializer_list<const char*> labels) {
        const auto missing = [&] {
            const std::set<QString> seen = shownMarkup();
            QStringList absent;
            for (const char* label : labels)
                if (!seen.count(QString::fromUtf8(label)))
                    absent.append(QString::fromUtf8(label));
            return absent;
        };
        ASSERT_TRUE(QTest::qWaitFor([&] { return missing().isEmpty(); }))
            << "not shown: " << qPrintable(missing().join(QStringLiteral(", ")));
        ASSERT_TRUE(waitForFrame());
        EXPECT_EQ(missing(), QStringList());
    }

    // A picture would be on its way by now: images load on the frames that show them.
    void expectNoPictureRequested() {
        ASSERT_TRUE(waitForFrame());
        EXPECT_EQ(server.requestCount(QStringLiteral("/picture.png")), 0);
    }

    testing::NewsTestServer server;
    std::shared_ptr<testing::RecordingUrlLauncher> launcher =
        std::make_shared<testing::RecordingUrlLauncher>();
    MacCorvaneWebCore webCore{launcher};
    // The servers a test needs besides the news server. They stop after the window, so that no
    // connection the program keeps open holds them up.
    std::unique_ptr<testing::HttpsImageServer> images;
    testing::AccountTestServer accounts;
    testing::AccountTestServer translations; // a LibreTranslate server, when a test gives it routes
    // The client of a personal center; it outlives the window and the screen.
    std::unique_ptr<NewsAccountClient> accountClient;
};

TEST_F(OutsideMarkupTest, MarkupInOutsideTextIsShownAsWrittenAndFetchesNothing) {
    windowSize = QSize(1280, 800);
    ASSERT_NO_FATAL_FAILURE(startReady());
    // The Today feed: the story's card and the teaser of the event.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownMarkup().count(QStringLiteral("Headline")) == 1; }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownMarkup().count(QStringLiteral("Event")) == 1; }));
    ASSERT_TRUE(waitForFrame());
    std::set<QString> seen = shownMarkup();
    for (const char* label : {"Headline", "Summary", "Publisher", "Event"})
        EXPECT_TRUE(seen.count(QString::fromLatin1(label))) << label;

    // The reader of the story, from its cached article.
    ReaderResult article;
    images = std::make_unique<testing::HttpsImageServer>();
    images->serve("/figure.png", testing::imageFile(QSize(400, 300)));
    article.blocks = {
        ReaderBlock::textBlock(ReaderBlock::heading, poisoned(QStringLiteral("Heading"))),
        ReaderBlock::textBlock(ReaderBlock::paragraph, poisoned(QStringLiteral("Paragraph"))),
        ReaderBlock::imageBlock(images->url("/figure.png"), poisoned(QStringLiteral("Caption")))};
    article.text = article.blocks[0].text + QStringLiteral("\n\n") + article.blocks[1].text;
    article.author = poisoned(QStringLiteral("Author"));
    app->store().cacheReader(story().article_id(), story().canonical_url(), article.toJsonText());
    app->shell()->openArticle(story(), false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownMarkup().count(QStringLiteral("Author")) == 1; }));
    ASSERT_TRUE(waitForFrame());
    seen = shownMarkup();
    for (const char* label : {"Headline", "Author", "Heading", "Paragraph", "Caption"})
        EXPECT_TRUE(seen.count(QString::fromLatin1(label))) << label;
    app->navigator()->popToFirst();

    // The event's timeline.
    auto* timeline = new EventTimelineScreen(
        {event(), app->store(), webCore, *app->navigator(), QStringLiteral("en"), [](const NewsArticle&) {}});
    app->navigator()->push(QStringLiteral("EventTimelineScreen"), timeline);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownMarkup().count(QStringLiteral("Overview")) == 1; }));
    ASSERT_TRUE(waitForFrame());
    seen = shownMarkup();
    for (const char* label : {"Event", "Overview", "Node", "Headline"})
        EXPECT_TRUE(seen.count(QString::fromLatin1(label))) << label;

    expectNoPictureRequested();
}

// The lists of stories and events: search results, the saved and read-later lists, the followed events.
TEST_F(OutsideMarkupTest, ListsShowMarkupAsWrittenAndFetchNothing) {
    windowSize = QSize(1280, 800);
    ASSERT_NO_FATAL_FAILURE(startReady());
    NewsShell* shell = app->shell();
    app->store().updateStory(story(), {.saved = true});
    app->store().updateStory(story(QStringLiteral("later"), QStringLiteral("Later ")), {.readLater = true});
    app->store().setEventFollow(event(), QStringLiteral("en"), true);

    shell->selectTab(NewsShell::searchTab);
    shell->setSearchQuery(QStringLiteral("headline"));
    shell->runSearch();
    ASSERT_TRUE(QTest::qWaitFor([&] { return shell->searchResultList().size() == 1; }));
    ASSERT_NO_FATAL_FAILURE(expectShown({"Headline", "Publisher"}));

    shell->selectTab(NewsShell::savedTab);
    shell->setSavedSegment(0);
    ASSERT_NO_FATAL_FAILURE(expectShown({"Headline", "Publisher"}));
    shell->setSavedSegment(1);
    ASSERT_NO_FATAL_FAILURE(expectShown({"Later Headline", "Later Publisher"}));

    auto* followed = new FollowedEventsScreen(
        {app->store(), *app->repository(), *app->navigator(), [](const NewsEvent&) {}, QStringLiteral("en")});
    app->navigator()->push(QStringLiteral("FollowedEventsScreen"), followed);
    ASSERT_NO_FATAL_FAILURE(expectShown({"Event"}));
    expectNoPictureRequested();
}

// The account's user name and e-mail address, as the account server sends them, on the personal center
// of a kept session.
TEST_F(OutsideMarkupTest, SignedInAccountShowsMarkupAsWrittenAndFetchesNothing) {
    accounts.serveCanned("GET", "/api/account/player-center/profile");
    const json profile = {{"username", poisoned(QStringLiteral("User")).toStdString()},
                          {"email", poisoned(QStringLiteral("reader@mail")).toStdString()}};
    accounts.setAnswer("/api/account/player-center/profile", {.body = profile.dump()});
    accounts.start();
    auto vault = std::make_unique<InMemoryAccountSessionVault>();
    vault->setToken(StoredSession{accounts.baseUrl(), QStringLiteral("kept-session-token")}.toText());
    accountClient = std::make_unique<NewsAccountClient>(accounts.baseUrl(), std::move(vault));

    ASSERT_NO_FATAL_FAILURE(startReady());
    auto* center = new PersonalCenterScreen({.accountClient = *accountClient,
                                             .webCore = webCore,
                                             .navigator = *app->navigator(),
                                             .language = app->localeCode(),
                                             .openSaved = {},
                                             .openFollowedEvents = {},
                                             .openSettings = {},
                                             .accountChanged = {}});
    app->navigator()->push(QStringLiteral("PersonalCenterScreen"), center);
    ASSERT_TRUE(QTest::qWaitFor([&] { return center->signedIn(); }));
    // Only the first character and the domain of the address are shown.
    ASSERT_NO_FATAL_FAILURE(expectShown({"User", "r***@mail"}));
    expectNoPictureRequested();
    EXPECT_TRUE(accounts.unexpected().empty());
}

// A translation server's own error text, quoted in the message that says the translation failed.
TEST_F(OutsideMarkupTest, ServerErrorTextInAMessageIsShownAsWrittenAndFetchesNothing) {
    // A LibreTranslate server that offers English to German and refuses every text.
    translations.serveCanned("GET", "/languages");
    translations.setAnswer("/languages",
                           {.body = R"([{"code":"en","targets":["de"]},{"code":"de","targets":["en"]}])"});
    translations.serveCanned("POST", "/translate");
    const json refusal = {{"error", poisoned(QStringLiteral("Refusal")).toStdString()}};
    translations.setAnswer("/translate", {.status = 500, .body = refusal.dump()});
    translations.start();
    translationEngine = std::make_shared<LibreTranslateEngine>(QUrl(translations.baseUrl()));

    ASSERT_NO_FATAL_FAILURE(startReady());
    ReaderResult article;
    article.blocks = {ReaderBlock::textBlock(ReaderBlock::paragraph, QStringLiteral("A plain paragraph."))};
    article.text = article.blocks[0].text;
    app->store().cacheReader(story().article_id(), story().canonical_url(), article.toJsonText());
    app->shell()->openArticle(story(), false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->navigator()->depth() == 1; }));
    auto* reader = qobject_cast<ReaderScreen*>(app->navigator()->controllerAt(0));
    ASSERT_NE(reader, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reader->blocks()->rows().empty(); }));

    reader->translate();
    reader->answerDialog(QStringLiteral("de"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !translations.requestsTo("/translate").empty(); }));
    ASSERT_NO_FATAL_FAILURE(expectShown({"Refusal"}));
    EXPECT_TRUE(app->navigator()->lastMessage().endsWith(poisoned(QStringLiteral("Refusal"))));
    expectNoPictureRequested();
    EXPECT_TRUE(translations.unexpected().empty());
}

} // namespace
} // namespace halcyra
