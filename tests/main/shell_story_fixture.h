#pragma once

// The shell in the real window over a news server on 127.0.0.1 whose Today feed lists `storyCount`
// stories ("Story s1" …), each with a long article in the reader cache once the feed has loaded.

#include "feed_view/feed_view.h"
#include "local_store/local_news_store.h"
#include "main/news_navigator.h"
#include "main/news_shell.h"
#include "main/root_fixture.h"
#include "reader_extraction/reader_result.h"
#include "reader_screen/reader_screen.h"
#include "support/news_test_server.h"

#include <QAccessible>
#include <QPointer>
#include <nlohmann/json.hpp>

#include <string>

namespace halcyra::testing {

class ShellStoryFixture : public RootFixture {
  protected:
    static constexpr int storyCount = 30;

    static std::string storyJson(int number) {
        const std::string id = "s" + std::to_string(number);
        return nlohmann::json{{"article_id", id},
                              {"source_id", "source"},
                              {"source_name", "Sample Publisher · News"},
                              {"title", "Story " + id},
                              {"category", "other"},
                              {"reader_ready", true},
                              {"published_at", "2026-03-07T08:00:00Z"},
                              {"original_url", "https://publisher.example/" + id}}
            .dump();
    }
    static NewsArticle story(int number) {
        return NewsArticle::fromJson(QByteArray::fromStdString(storyJson(number)));
    }

    void SetUp() override {
        nlohmann::json items = nlohmann::json::array();
        for (int i = 1; i <= storyCount; ++i)
            items.push_back(nlohmann::json::parse(storyJson(i)));
        const auto page = [](const nlohmann::json& stories) {
            return QByteArray::fromStdString(nlohmann::json{
                {"region", "global"},
                {"reader_gate_version", 1},
                {"version", "v1"},
                {"generated_at", "2026-03-07T09:00:00Z"},
                {"next_cursor", nullptr},
                {"items", stories}}.dump());
        };
        server.serve(QStringLiteral("/news/global/feeds/all/top.json"),
                     {.body = page(nlohmann::json::array())});
        server.serve(QStringLiteral("/news/global/feeds/all/latest.json"), {.body = page(items)});
        server.serve(QStringLiteral("/news/global/events/all/latest.json"),
                     {.body = R"({"region":"global","reader_gate_version":1,"events":[]})"});
        deployment.newsServer = server.baseUrl();
    }

    // Starts the window `width` wide, waits for the Today feed and puts every story's article in the
    // reader cache.
    void startWithStories(int width) {
        windowSize = QSize(width, 720);
        ASSERT_NO_FATAL_FAILURE(startReady());
        ASSERT_TRUE(QTest::qWaitFor([this] {
            QQuickItem* list = item(QStringLiteral("feedList"));
            return list && list->isVisible() && list->property("count").toInt() > 0 && feed() &&
                   !feed()->refreshing();
        }));
        for (int i = 1; i <= storyCount; ++i) {
            const NewsArticle article = story(i);
            app->store().cacheReader(article.article_id(), article.canonical_url(),
                                     articleText().toJsonText());
        }
    }

    // Forty paragraphs of some 400 characters.
    static ReaderResult articleText() {
        ReaderResult result;
        QStringList texts;
        for (int i = 1; i <= 40; ++i) {
            QString text = QStringLiteral("Paragraph %1. ").arg(i);
            while (text.size() < 400)
                text += QStringLiteral("The harbour master counted the boats again before noon. ");
            result.blocks.push_back(ReaderBlock::textBlock(ReaderBlock::paragraph, text.trimmed()));
            texts.append(result.blocks.back().text);
        }
        result.text = texts.join(QStringLiteral("\n\n"));
        return result;
    }

    NewsShell* controller() const { return app->shell(); }
    NewsNavigator& navigator() const { return *app->navigator(); }
    FeedView* feed() const { return controller() ? controller()->feed() : nullptr; }

    // The screen reader's name of the item that has the keyboard focus.
    QString focusedName() const {
        QQuickItem* focused = window->activeFocusItem();
        QAccessibleInterface* node = focused ? QAccessible::queryAccessibleInterface(focused) : nullptr;
        return node ? node->text(QAccessible::Name) : QString();
    }

    // Whether `item` lies inside an item named `name`.
    static bool inside(const QQuickItem* item, const QString& name) {
        for (; item; item = item->parentItem()) {
            if (item->objectName() == name)
                return true;
        }
        return false;
    }

    // The shown card (`hiddenToo`: also one under a pushed page) that takes the focus and whose
    // screen reader name is `title`, or none; readers (named after their story too) are left out.
    QQuickItem* cardTitled(const QString& title, bool hiddenToo = false) const {
        QList<QQuickItem*> pending{frame()};
        while (!pending.isEmpty()) {
            QQuickItem* next = pending.takeLast();
            if ((!hiddenToo && !next->isVisible()) || next->objectName() == u"readerScreen")
                continue;
            QAccessibleInterface* node = QAccessible::queryAccessibleInterface(next);
            if (next->activeFocusOnTab() && node && node->text(QAccessible::Name) == title)
                return next;
            pending += next->childItems();
        }
        return nullptr;
    }

    // Presses Tab until the focus is on the card titled `title`.
    bool tabTo(const QString& title) {
        for (int i = 0; i < 60; ++i) {
            QTest::keyClick(window.get(), Qt::Key_Tab);
            if (focusedName() == title)
                return waitForFrame();
        }
        return false;
    }

    // The point in the middle of `item`, in the window.
    static QPoint centreOf(const QQuickItem* item) {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }

    NewsTestServer server;
};

} // namespace halcyra::testing
