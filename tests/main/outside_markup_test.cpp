#include "event_timeline_screen/event_timeline_screen.h"
#include "main/news_navigator.h"
#include "main/news_shell.h"
#include "news_web_core/mac_corvane_web_core.h"
#include "reader_extraction/reader_result.h"
#include "root_fixture.h"
#include "support/news_test_server.h"
#include "support/recording_url_launcher.h"

#include <QTest>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>

using nlohmann::json;

namespace halcyra {
namespace {

// Outside text (a publisher's headline, summary, name and article, an event's texts) that holds
// markup, with a picture on the news server itself: the program must show the markup as written
// and never ask the server for the picture.
class OutsideMarkupTest : public RootFixture {
  protected:
    void SetUp() override {
        const QByteArray empty = page(json::array());
        for (const QString& index : NewsShell::categories() + QStringList{QStringLiteral("latest")})
            server.serve(QStringLiteral("/news/global/feeds/all/%1.json").arg(index), {empty});
        server.serve(QStringLiteral("/news/global/feeds/all/top.json"), {page(json::array({story().toJson()}))});
        server.serve(QStringLiteral("/news/global/events/all/latest.json"),
                     {R"({"region":"global","reader_gate_version":1,"events":[]})"});
        server.serve(QStringLiteral("/news/global/search/all/latest.json"), {empty});
        deployment.newsServer = server.baseUrl();
    }

    // `label`, then markup that would make it bold and load the picture.
    QString poisoned(const QString& label) const {
        return label + QStringLiteral(" <b>bold</b><img src=\"%1\">").arg(pictureUrl());
    }
    QString pictureUrl() const { return server.baseUrl() + QStringLiteral("/picture.png"); }

    NewsArticle story() const {
        return NewsArticle({.article_id = QStringLiteral("poisoned"),
                            .source_name = poisoned(QStringLiteral("Publisher")),
                            .title = poisoned(QStringLiteral("Headline")),
                            .summary = poisoned(QStringLiteral("Summary")),
                            .original_url = QStringLiteral("https://publisher.example/poisoned"),
                            .canonical_url = QStringLiteral("https://publisher.example/poisoned"),
                            .language = QStringLiteral("en"),
                            .category = QStringLiteral("world"),
                            .published_at = QDateTime(QDate(2026, 12, 15), QTime(8, 0), Qt::UTC),
                            .reader_ready = true});
    }

    NewsEvent event() const {
        NewsArticle source = story();
        return NewsEvent({.event_id = QStringLiteral("poisoned-event"),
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

    static QByteArray page(const json& items) {
        const json document = {{"region", "global"},     {"reader_gate_version", 1},
                               {"version", "v1"},        {"generated_at", "2026-12-15T09:00:00Z"},
                               {"next_cursor", nullptr}, {"items", items}};
        return QByteArray::fromStdString(document.dump());
    }

    // The labels of the shown texts that hold the markup; every one of them must be drawn as plain
    // text (Qt::PlainText is 0).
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
            labels.insert(text.section(QStringLiteral(" <b>"), 0, 0));
        }
        return labels;
    }

    testing::NewsTestServer server;
    std::shared_ptr<testing::RecordingUrlLauncher> launcher = std::make_shared<testing::RecordingUrlLauncher>();
    MacCorvaneWebCore webCore{launcher};
};

TEST_F(OutsideMarkupTest, MarkupInOutsideTextIsShownAsWrittenAndFetchesNothing) {
    windowSize = QSize(1280, 800);
    ASSERT_NO_FATAL_FAILURE(startReady());
    // The Today feed: the story's card.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownMarkup().count(QStringLiteral("Headline")) == 1; }));
    ASSERT_TRUE(waitForFrame());
    std::set<QString> seen = shownMarkup();
    for (const char* label : {"Headline", "Summary", "Publisher"})
        EXPECT_TRUE(seen.count(QString::fromLatin1(label))) << label;

    // The reader of the story, from its cached article.
    ReaderResult article;
    article.blocks = {ReaderBlock::textBlock(ReaderBlock::heading, poisoned(QStringLiteral("Heading"))),
                      ReaderBlock::textBlock(ReaderBlock::paragraph, poisoned(QStringLiteral("Paragraph")))};
    article.text = article.blocks[0].text + QStringLiteral("\n\n") + article.blocks[1].text;
    article.author = poisoned(QStringLiteral("Author"));
    app->store().cacheReader(story().article_id(), story().canonical_url(), article.toJsonText());
    app->shell()->openArticle(story(), false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownMarkup().count(QStringLiteral("Author")) == 1; }));
    ASSERT_TRUE(waitForFrame());
    seen = shownMarkup();
    for (const char* label : {"Headline", "Author", "Heading", "Paragraph"})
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

    // A picture would be on its way by now: images load on the frames that show them.
    ASSERT_TRUE(waitForFrame());
    EXPECT_EQ(server.requestCount(QStringLiteral("/picture.png")), 0);
}

} // namespace
} // namespace halcyra
