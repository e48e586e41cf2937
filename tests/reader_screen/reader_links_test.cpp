/*
 * Drives whole reader pages through what surrounds the text: the link to an event's timeline, the
 * toolbar callbacks, the scroll keys and the headings and paragraphs offered to screen readers.
 * Stories and the events index are put into local caches before a reader opens, so the pages have
 * their data without a news server. The event test follows one path through three pages, from
 * reader to timeline to a second reader, and uses a counter captured by the first reader's
 * callback to show that the second one does not share it.
 */
#include "event_timeline_screen/event_timeline_screen.h"
#include "main/activity_tracker.h"
#include "reader_screen_fixture.h"

#include <QAccessible>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

#include <nlohmann/json.hpp>

namespace halcyra::testing {
namespace {

using json = nlohmann::json;

// An events index whose second event reports the story `articleId` (language "ja") in its second
// node; the repository finds it in the local index cache.
json eventsIndex(const std::string& articleId) {
    // The id also makes the title and both addresses, so sources differ by id alone; language and
    // region are the same for each of them.
    const auto source = [](const std::string& id) {
        return json{{"article_id", id},
                    {"title", "Story " + id},
                    {"summary", "s"},
                    {"category", "world"},
                    {"reader_ready", true},
                    {"language", "ja"},
                    {"country_or_region", "JP"},
                    {"published_at", "2026-03-07T08:00:00Z"},
                    {"original_url", "https://pub.example/" + id},
                    {"canonical_url", "https://pub.example/" + id}};
    };
    // node_count is taken from the nodes passed in, while report_count is fixed at 12. The link's
    // label is later checked against these two numbers.
    const auto event = [&](const std::string& id, json nodes) {
        return json{{"event_id", id},
                    {"title", "Event " + id},
                    {"title_source", "Desk"},
                    {"ongoing", true},
                    {"started_at", "2026-03-01T00:00:00Z"},
                    {"updated_at", "2026-03-07T08:00:00Z"},
                    {"report_count", 12},
                    {"node_count", nodes.size()},
                    {"source_count", 3},
                    {"nodes", nodes}};
    };
    const auto node = [](json sources) {
        return json{{"headline", "h"},
                    {"classification", "confirmed_fact"},
                    {"phase", "first_report"},
                    {"occurred_at", "2026-03-07T08:00:00Z"},
                    {"sources", sources}};
    };
    // "elsewhere" does not hold the story, while both "harbour" and "later" do. A search that
    // stopped at the first event, looked only at first nodes or kept the last match would
    // therefore give the wrong result.
    return {{"region", "global"},
            {"reader_gate_version", 1},
            {"events",
             {event("elsewhere", {node({source("other")})}),
              event("harbour", {node({source("first")}), node({source("first"), source(articleId)})}),
              event("later", {node({source(articleId)})})}}};
}

// The order matters here: the index and both stories are cached before the first reader opens, and
// the translation is made before the timeline is pushed, so the counter already stands at 1 when
// the second reader translates.
TEST_F(ReaderScreenTest, TheEventLinkPushesTheTimelineWhoseStoriesOpenPlainReaders) {
    store().cachePage(QStringLiteral("global/events/all/latest"),
                      QString::fromStdString(eventsIndex("s1").dump()));
    // Both pairs are needed: the first story is Japanese, and the one opened from the timeline is
    // English.
    engine->installed.insert({QStringLiteral("ja"), QStringLiteral("fr")});
    engine->installed.insert({QStringLiteral("en"), QStringLiteral("fr")});
    const NewsArticle article = story(QStringLiteral("s1"), {}, {.language = QStringLiteral("ja")});
    cache(article, paragraphs(3));
    cache(story(QStringLiteral("first")), paragraphs(2));
    ReaderScreen::Inputs in = inputs(article);
    int translationsUsed = 0;
    // The callback holds a reference to the local counter, so the counter has to outlive the
    // reader's use of it.
    in.onTranslationUsed = [&] { ++translationsUsed; };
    QPointer<ReaderScreen> reader = push(in);
    ASSERT_TRUE(loaded(reader));
    // Translates the shown story into French, answering the language question.
    const auto translateIntoFrench = [&](ReaderScreen& screen) {
        screen.translate();
        // A failed ASSERT inside a lambda leaves only the lambda. The calls are therefore wrapped
        // in ASSERT_NO_FATAL_FAILURE, which ends the test itself.
        ASSERT_TRUE(QTest::qWaitFor([&] { return screen.dialog() == u"languages"; }));
        screen.answerDialog(QStringLiteral("fr"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return screen.showTranslation(); }));
    };
    ASSERT_NO_FATAL_FAILURE(translateIntoFrench(*reader));
    ASSERT_EQ(translationsUsed, 1) << "the reader the shell opened counts its translations";
    // The event can turn up after the text has loaded, so it has a wait of its own.
    ASSERT_TRUE(QTest::qWaitFor([&] { return reader->hasEvent(); }));
    EXPECT_EQ(reader->event()->event_id(), u"harbour") << "the first event that reports the story";
    ASSERT_TRUE(waitForFrame());
    QQuickItem* link = item(QStringLiteral("eventLink"));
    ASSERT_TRUE(link && link->isVisible());
    // 12 reports and 2 nodes, as given in the index for "harbour".
    EXPECT_EQ(link->property("text").toString(), u"12 · 2");

    click(link);
    // The first reader stays at index 0 and the timeline sits above it at index 1.
    ASSERT_EQ(navigator().depth(), 2);
    EXPECT_EQ(navigator().pageAt(1), u"EventTimelineScreen");
    // qobject_cast gives null when the controller is of another class, which the next check
    // catches before the pointer is used.
    auto* timeline = qobject_cast<EventTimelineScreen*>(navigator().controllerAt(1));
    ASSERT_NE(timeline, nullptr);
    EXPECT_EQ(timeline->event().event_id(), u"harbour");
    EXPECT_EQ(timeline->language(), u"ja") << "the article's language";

    // A story opened from the timeline gets a plain pushed reader: no callbacks, so its translation
    // is not counted as the first reader's.
    timeline->openArticle(story(QStringLiteral("first")));
    ASSERT_EQ(navigator().depth(), 3);
    auto* plain = qobject_cast<ReaderScreen*>(navigator().controllerAt(2));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->article().article_id(), u"first");
    EXPECT_FALSE(plain->embedded());
    EXPECT_FALSE(plain->canGoBack());
    EXPECT_FALSE(plain->canToggleFocus());
    EXPECT_EQ(plain->language(), u"en");
    ASSERT_TRUE(loaded(plain));
    ASSERT_NO_FATAL_FAILURE(translateIntoFrench(*plain));
    // Still 1 after a second translation, because the callback belongs to the first reader's
    // inputs.
    EXPECT_EQ(translationsUsed, 1);
}

// No events page is cached, so the search finds nothing. That is an ordinary outcome: the link
// stays hidden and the user gets no message.
TEST_F(ReaderScreenTest, NoEventIndexMeansNoEventLink) {
    const NewsArticle article = story(QStringLiteral("s1"));
    cache(article, paragraphs(3));
    QPointer<ReaderScreen> reader = push(article);
    ASSERT_TRUE(loaded(reader));
    // hasEvent would also be false while a search was still running, so activity has to end first.
    ASSERT_TRUE(QTest::qWaitFor([] { return !ActivityTracker::instance().busy(); }));
    EXPECT_FALSE(reader->hasEvent());
    EXPECT_FALSE(item(QStringLiteral("eventLink"))->isVisible());
    EXPECT_TRUE(navigator().lastMessage().isEmpty());
}

TEST_F(ReaderScreenTest, TheEmbeddedRowOffersBackAndFocusWhenTheShellGivesThem) {
    const NewsArticle article = story(QStringLiteral("s1"));
    cache(article, paragraphs(3));
    int backs = 0;
    int focusToggles = 0;
    ReaderScreen::Inputs in = inputs(article);
    in.onBack = [&] { ++backs; };
    in.onToggleFocus = [&] { ++focusToggles; };
    QPointer<ReaderScreen> reader = embed(in);
    ASSERT_TRUE(loaded(reader));
    EXPECT_TRUE(item(QStringLiteral("readerToolbarRow")));
    EXPECT_FALSE(item(QStringLiteral("readerBarTitle"))->isVisible()) << "no bar title when embedded";
    // The signal is raised by name on the button, without a mouse, so this checks the wiring and
    // not the hit area. The call runs at once in the same thread, and the counters can be read
    // straight after it.
    QMetaObject::invokeMethod(item(QStringLiteral("readerBackButton")), "activated");
    QMetaObject::invokeMethod(item(QStringLiteral("focusButton")), "activated");
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(focusToggles, 1);
    EXPECT_EQ(item(QStringLiteral("focusButton"))->property("iconName").toString(), u"fullscreen");

    // Without the callbacks, neither button is there.
    delete embeddedPages.takeLast();
    // A second id keeps this page apart from the story that was shown with callbacks.
    const NewsArticle plain = story(QStringLiteral("s2"));
    cache(plain, paragraphs(3));
    reader = embed(inputs(plain));
    ASSERT_TRUE(loaded(reader));
    EXPECT_FALSE(item(QStringLiteral("readerBackButton"))->isVisible());
    EXPECT_FALSE(item(QStringLiteral("focusButton"))->isVisible());
}

TEST_F(ReaderScreenTest, KeysScrollTheTextAndScreenReadersMeetHeadingsAndParagraphs) {
    const NewsArticle article = story(QStringLiteral("keys"));
    // Thirty paragraphs make the text long enough to scroll well beyond one page.
    ReaderResult result = paragraphs(30);
    result.blocks.insert(result.blocks.begin() + 1,
                         ReaderBlock::textBlock(ReaderBlock::heading, QStringLiteral("What changes")));
    // The result is built anew from the changed list, so that it includes the inserted heading.
    cache(article, resultOf(result.blocks));
    QPointer<ReaderScreen> reader = push(article);
    ASSERT_TRUE(loaded(reader));
    QQuickItem* content = item(QStringLiteral("readerContent"));
    ASSERT_NE(content, nullptr);
    // Key events sent to the window go to the item with active focus; without this line they might
    // never reach the text.
    content->forceActiveFocus();
    const auto at = [content] { return content->property("contentY").toDouble(); };

    QTest::keyClick(window.get(), Qt::Key_Down);
    const double line = at();
    EXPECT_GT(line, 0);
    QTest::keyClick(window.get(), Qt::Key_PageDown);
    // The exact page depends on the window's height, so the test asks only for a move clearly
    // larger than a line.
    EXPECT_GT(at(), line + 200);
    QTest::keyClick(window.get(), Qt::Key_End);
    EXPECT_DOUBLE_EQ(at(), content->property("maxScroll").toDouble());
    QTest::keyClick(window.get(), Qt::Key_Home);
    EXPECT_DOUBLE_EQ(at(), 0);

    // The title and the article's heading are headings; the paragraphs come as text, in order.
    QStringList headings;
    QStringList texts;
    // A std::function is used because the lambda calls itself by name.
    const std::function<void(QQuickItem*)> walk = [&](QQuickItem* parent) {
        for (QQuickItem* child : parent->childItems()) {
            // An item that is not visible is skipped together with everything below it.
            if (!child->isVisible())
                continue;
            if (QAccessibleInterface* node = QAccessible::queryAccessibleInterface(child)) {
                if (node->role() == QAccessible::Heading)
                    headings << node->text(QAccessible::Name);
                else if (node->role() == QAccessible::Paragraph)
                    texts << node->text(QAccessible::Name);
            }
            // Children are visited even when their parent has no accessible interface, as plain
            // layout items often have none.
            walk(child);
        }
    };
    walk(content);
    EXPECT_EQ(headings, (QStringList{article.title(), QStringLiteral("What changes")}));
    // Thirty, not thirty-one: the inserted block counts as a heading. Stopping here also keeps
    // first() from being called on an empty list.
    ASSERT_EQ(texts.size(), 30);
    // The heading went in at index 1, so the front block is still the first paragraph.
    EXPECT_EQ(texts.first(), result.blocks.front().text);
}

} // namespace
} // namespace halcyra::testing
