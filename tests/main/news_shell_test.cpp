#include "event_timeline_screen/event_timeline_screen.h"
#include "feed_view/feed_view.h"
#include "feed_view/published.h"
#include "l10n/app_locale.h"
#include "local_store/local_news_store.h"
#include "main/news_navigator.h"
#include "main/news_shell.h"
#include "main/news_theme.h"
#include "main/theme_mode.h"
#include "news_app_analytics_v2/news_app_analytics_v2.h"
#include "personal_center_screen/personal_center_screen.h"
#include "reader_screen/reader_screen.h"
#include "root_fixture.h"
#include "support/news_test_server.h"

#include <QAccessible>
#include <QSignalSpy>
#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Statement.h>
#include <nlohmann/json.hpp>

using namespace std::chrono_literals;
using nlohmann::json;

namespace halcyra {
namespace {

json storyJson(const QString& id, const QString& title) {
    return {{"article_id", id.toStdString()},
            {"title", title.toStdString()},
            {"summary", "Summary"},
            {"source_name", "Publisher"},
            {"category", "world"},
            {"reader_ready", true},
            {"published_at", "2026-12-15T08:00:00Z"},
            {"original_url", "https://publisher.example/" + id.toStdString()}};
}

QByteArray pageBody(const json& items) {
    const json document = {{"region", "global"},     {"reader_gate_version", 1},
                           {"version", "v7"},        {"generated_at", "2026-12-15T09:00:00Z"},
                           {"next_cursor", nullptr}, {"items", items}};
    return QByteArray::fromStdString(document.dump());
}

NewsArticle article(const QString& id, const QString& title = {}) {
    return NewsArticle::fromJson(
        QByteArray::fromStdString(storyJson(id, title.isEmpty() ? id : title).dump()));
}

const QString searchPath = QStringLiteral("/news/global/search/all/latest.json");

// The shell in the real window, over a news server on 127.0.0.1 that has empty feeds and a search
// index of three stories.
class NewsShellTest : public RootFixture {
  protected:
    void SetUp() override {
        const QByteArray empty = pageBody(json::array());
        for (const QString& index : NewsShell::categories() + QStringList{QStringLiteral("latest")})
            server.serve(QStringLiteral("/news/global/feeds/all/%1.json").arg(index), {empty});
        server.serve(QStringLiteral("/news/global/events/all/latest.json"),
                     {R"({"region":"global","reader_gate_version":1,"events":[]})"});
        server.serve(searchPath, {pageBody(json::array({storyJson("alpha-1", "Alpha harbour opens"),
                                                        storyJson("alpha-2", "Alpha rail line"),
                                                        storyJson("beta-1", "Beta market report")}))});
        deployment.newsServer = server.baseUrl();
    }

    void startAt(int width) {
        windowSize = QSize(width, 720);
        ASSERT_NO_FATAL_FAILURE(startReady());
        ASSERT_TRUE(QTest::qWaitFor([&] { return controller() && controller()->width() == width; }));
    }
    void resizeTo(int width) {
        window->resize(width, window->height());
        ASSERT_TRUE(QTest::qWaitFor([&] { return controller()->width() == width; }));
    }

    NewsShell* controller() const { return app->shell(); }
    NewsNavigator& navigator() const { return *app->navigator(); }
    // Items first (those that views and repeaters make have no QObject parent), then other objects.
    QObject* object(const QString& name) const {
        if (QQuickItem* found = item(name))
            return found;
        return frame()->findChild<QObject*>(name);
    }
    bool shown(const QString& name) const {
        QQuickItem* found = item(name);
        return found && found->isVisible();
    }
    // An entry of the app bar's filter menu, or none. The menu is made when it first opens: it is
    // opened and closed again.
    QObject* filterEntry(const QString& name) const {
        QQuickItem* bar = item("appBar");
        if (!bar->property("filterMenu").value<QObject*>())
            QMetaObject::invokeMethod(item("filterButton"), "activated");
        auto* menu = bar->property("filterMenu").value<QObject*>();
        if (menu)
            QMetaObject::invokeMethod(menu, "close");
        for (int i = 0; menu && i < menu->property("count").toInt(); ++i) {
            QQuickItem* entry = nullptr;
            QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, entry), Q_ARG(int, i));
            if (entry && entry->objectName() == name)
                return entry;
        }
        return nullptr;
    }
    void click(const QString& name) {
        QObject* target = object(name);
        ASSERT_NE(target, nullptr) << qPrintable(name);
        QMetaObject::invokeMethod(target, "clicked");
    }

    int counter(const char* name) {
        SQLite::Statement query(app->store().db(), std::string("SELECT COALESCE(SUM(") + name +
                                                       "), 0) FROM news_analytics_local_region");
        query.executeStep();
        return query.getColumn(0).getInt();
    }
    int searchSignals() {
        SQLite::Statement query(app->store().db(),
                                "SELECT COUNT(*) FROM recommendation_events WHERE kind='search'");
        query.executeStep();
        return query.getColumn(0).getInt();
    }
    QStringList searchResultIds() const {
        QStringList ids;
        for (const NewsArticle& story : controller()->searchResultList())
            ids.append(story.article_id());
        return ids;
    }
    // Runs a search for `query` from the search field, as a user submits it.
    void submitSearch(const QString& query) {
        controller()->selectTab(NewsShell::searchTab);
        QQuickItem* field = nullptr;
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return (field = item(QStringLiteral("searchField"))) != nullptr; }));
        field->setProperty("text", query);
        QMetaObject::invokeMethod(field, "textEdited");
        QMetaObject::invokeMethod(field, "accepted");
    }

    testing::NewsTestServer server;
};

// The window's width edges: compact sizes and the bottom bar below 600, the rail from 600, the
// sidebar from 900; a story pushes a reader below 960, opens beside a 320 list from 960 and beside a
// 340 list in the sidebar layout from 1280.
TEST_F(NewsShellTest, WidthEdges) {
    struct Row {
        int width;
        bool compact, bottomBar, rail, sidebar;
        bool pushesReader;
        int listWidth;      // of the content column beside an inline reader
        bool railWithStory; // the rail, not the sidebar, beside an inline reader
    };
    const std::vector<Row> rows = {
        {599, true, true, false, false, true, 0, false},
        {600, false, false, true, false, true, 0, false},
        {900, false, false, false, true, true, 0, false},
        {959, false, false, false, true, true, 0, false},
        {960, false, false, false, true, false, 320, true},
        {1279, false, false, false, true, false, 320, true},
        {1280, false, false, false, true, false, 340, false},
    };
    ASSERT_NO_FATAL_FAILURE(startAt(599));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.width);
        ASSERT_NO_FATAL_FAILURE(resizeTo(row.width));
        ASSERT_TRUE(waitForFrame());
        EXPECT_EQ(item("appBar")->height(), row.compact ? 60 : 68);
        EXPECT_EQ(item("brandImage")->width(), row.compact ? 30 : 42);
        EXPECT_EQ(shown("bottomBar"), row.bottomBar);
        EXPECT_EQ(shown("navigationRail"), row.rail);
        EXPECT_EQ(shown("sidebar"), row.sidebar);
        // The settings and personal center move between the app bar and the filter menu.
        EXPECT_EQ(shown("settingsButton"), !row.compact);
        EXPECT_EQ(shown("personalCenterButton"), !row.compact);
        EXPECT_EQ(filterEntry("filter_settings") != nullptr, row.compact);
        EXPECT_EQ(filterEntry("filter_personal") != nullptr, row.compact);
        EXPECT_NE(filterEntry("filter_health"), nullptr);

        controller()->openArticle(article(QStringLiteral("alpha-1")), controller()->layout().inlineReading());
        if (row.pushesReader) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return navigator().depth() == 1; }));
            EXPECT_EQ(navigator().pageAt(0), QStringLiteral("ReaderScreen"));
            EXPECT_EQ(controller()->reader(), nullptr);
            navigator().back();
            ASSERT_TRUE(QTest::qWaitFor([&] { return navigationDepth() == 1; }));
        } else {
            ASSERT_TRUE(QTest::qWaitFor([&] { return controller()->reader() != nullptr; }));
            ASSERT_TRUE(waitForFrame());
            EXPECT_EQ(navigator().depth(), 0);
            EXPECT_TRUE(shown("readerHost"));
            EXPECT_EQ(item("contentColumn")->width(), row.listWidth);
            EXPECT_EQ(item("readerHost")->width(),
                      row.width - (row.railWithStory ? 72 : 217) - row.listWidth - 1);
            EXPECT_EQ(shown("navigationRail"), row.railWithStory);
            EXPECT_EQ(shown("sidebar"), !row.railWithStory);
            controller()->reader()->inputs().onBack();
            ASSERT_TRUE(QTest::qWaitFor([&] { return controller()->reader() == nullptr; }));
        }
    }
}

// Choosing Search or Saved reports the feature only when the tab changes; Saved reloads its lists
// every time it is chosen.
TEST_F(NewsShellTest, TabsAndFeatureReports) {
    ASSERT_NO_FATAL_FAILURE(startAt(600));
    QSignalSpy features(&app->featureAnalytics(), &NewsAppAnalyticsV2::featureOpenAsked);

    click("rail_search");
    click("rail_search");
    EXPECT_EQ(controller()->tab(), NewsShell::searchTab);
    click("rail_saved");
    EXPECT_EQ(controller()->savedList().size(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown("emptySaved"); }));

    app->store().updateStory(article(QStringLiteral("kept")), {.saved = true});
    app->store().updateStory(article(QStringLiteral("later")), {.readLater = true});
    click("rail_saved"); // again: no report, but the lists are read again
    ASSERT_EQ(controller()->savedList().size(), 1);
    EXPECT_EQ(controller()->savedList()[0].article_id(), QStringLiteral("kept"));
    EXPECT_EQ(controller()->readLaterList()[0].article_id(), QStringLiteral("later"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !shown("emptySaved"); }));
    click("segment_readLater");
    EXPECT_EQ(controller()->savedStories()->story(0).article_id(), QStringLiteral("later"));

    click("rail_today");
    click("rail_search");
    const QList<QVariant> expected{QVariant::fromValue(NewsV2Feature::searchUi),
                                   QVariant::fromValue(NewsV2Feature::bookmarks),
                                   QVariant::fromValue(NewsV2Feature::searchUi)};
    ASSERT_EQ(features.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(features[i][0].value<NewsV2Feature>(), expected[i].value<NewsV2Feature>()) << i;
}

// A query shorter than two characters once trimmed does nothing at all; a longer one records the
// search signal, counts the search and asks the server.
TEST_F(NewsShellTest, SearchNeedsTwoCharacters) {
    ASSERT_NO_FATAL_FAILURE(startAt(1280));
    for (const QString& query : {QString(), QStringLiteral("a"), QStringLiteral("  a  "),
                                 QStringLiteral("\tb\n"), QStringLiteral("\u3000c\u3000")}) {
        SCOPED_TRACE(qPrintable(query));
        ASSERT_NO_FATAL_FAILURE(submitSearch(query));
        EXPECT_FALSE(controller()->searching());
    }
    ASSERT_TRUE(waitForFrame());
    EXPECT_EQ(server.requestCount(searchPath), 0);
    EXPECT_EQ(counter("search_use_count"), 0);
    EXPECT_EQ(searchSignals(), 0);

    ASSERT_NO_FATAL_FAILURE(submitSearch(QStringLiteral(" alpha ")));
    EXPECT_TRUE(controller()->searching());
    EXPECT_TRUE(shown("searchProgress"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !controller()->searching(); }));
    EXPECT_EQ(searchResultIds(), (QStringList{"alpha-1", "alpha-2"}));
    EXPECT_FALSE(shown("searchProgress"));
    EXPECT_EQ(server.requestCount(searchPath), 1);
    EXPECT_EQ(counter("search_use_count"), 1);
    EXPECT_EQ(searchSignals(), 1);
    EXPECT_EQ(item("searchResults")->property("count").toInt(), 2);
}

// Two searches at once: whichever answer comes first, the search submitted last decides the results,
// and the progress bar stays until it has finished.
TEST_F(NewsShellTest, OverlappingSearchesShowTheLaterQuery) {
    ASSERT_NO_FATAL_FAILURE(startAt(1280));
    const QString cacheKey = QStringLiteral("global/all/search");
    struct Row {
        const char* name;
        std::chrono::milliseconds firstDelay, secondDelay;
    };
    for (const Row& row :
         {Row{"earlier answers last", 800ms, 0ms}, Row{"earlier answers first", 0ms, 1500ms}}) {
        SCOPED_TRACE(row.name);
        // Each answer is a different index, so the one the repository kept last tells which arrived.
        const QByteArray first =
            pageBody(json::array({storyJson("alpha-1", QStringLiteral("Alpha harbour opens, ") + row.name)}));
        const QByteArray second = pageBody(
            json::array({storyJson("alpha-1", "Alpha harbour opens"),
                         storyJson("beta-1", "Beta market report"), storyJson("beta-2", "Beta later")}));
        const int requests = server.requestCount(searchPath);
        server.serve(searchPath, {.body = first, .delay = row.firstDelay + 100ms});
        ASSERT_NO_FATAL_FAILURE(submitSearch(QStringLiteral("alpha")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.requestCount(searchPath) == requests + 1; }));
        server.serve(searchPath, {.body = second, .delay = row.secondDelay});
        ASSERT_NO_FATAL_FAILURE(submitSearch(QStringLiteral("beta")));
        EXPECT_TRUE(controller()->searching());

        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return app->store().cachedPage(cacheKey) == QString::fromUtf8(first); }, 5000));
        ASSERT_TRUE(waitForFrame());
        EXPECT_FALSE(searchResultIds().contains(QStringLiteral("alpha-1")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !controller()->searching(); }, 5000));
        ASSERT_TRUE(waitForFrame());
        EXPECT_EQ(searchResultIds(), (QStringList{"beta-1", "beta-2"}));
        EXPECT_FALSE(controller()->searching());
    }
}

// The filter menu's category opens the Categories tab on that feed with its pill selected, from
// any tab; its identity is its own, so the Categories tab's "top" loads apart from Today.
TEST_F(NewsShellTest, FilterMenuChoosesACategory) {
    ASSERT_NO_FATAL_FAILURE(startAt(1280));
    EXPECT_EQ(controller()->feedIdentity(), QStringLiteral("en/today/true"));
    QMetaObject::invokeMethod(filterEntry("filter_science"), "triggered");
    EXPECT_EQ(controller()->tab(), NewsShell::categoriesTab);
    EXPECT_EQ(controller()->category(), QStringLiteral("science"));
    EXPECT_EQ(controller()->feed()->category(), QStringLiteral("science"));
    QQuickItem* pill = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (pill = item(QStringLiteral("pill_science"))) != nullptr; }));
    EXPECT_TRUE(pill->property("selected").toBool());
    EXPECT_FALSE(item(QStringLiteral("pill_top"))->property("selected").toBool());
    EXPECT_TRUE(item(QStringLiteral("sidebar_science"))->property("selected").toBool());

    click("pill_top");
    EXPECT_EQ(controller()->feedIdentity(), QStringLiteral("en/top"));
    EXPECT_EQ(controller()->feed()->category(), QStringLiteral("top"));
}

// Popups are drawn over the window, outside the themed frame: the filter menu still takes the
// theme's colours, and follows a change of theme while the program runs.
TEST_F(NewsShellTest, PopupsTakeTheThemeColours) {
    ASSERT_NO_FATAL_FAILURE(startAt(1280));
    const auto menuColour = [this](const char* role) {
        auto* menu = item("appBar")->property("filterMenu").value<QObject*>();
        return menu->property("palette").value<QObject*>()->property(role).value<QColor>();
    };
    ASSERT_NE(filterEntry("filter_science"), nullptr);
    EXPECT_EQ(menuColour("window"), app->theme()->surface());
    EXPECT_EQ(menuColour("windowText"), app->theme()->onSurface());
    const QColor light = app->theme()->surface();
    app->setTheme(ThemeMode::dark);
    QTest::qWait(NewsTheme::transitionMs + 50); // the colours move to the dark set
    ASSERT_NE(app->theme()->surface(), light);
    ASSERT_NE(filterEntry("filter_science"), nullptr);
    EXPECT_EQ(menuColour("window"), app->theme()->surface());
    EXPECT_EQ(menuColour("windowText"), app->theme()->onSurface());
}

// In a narrow window the pill of a category chosen elsewhere (here the last one, from the filter
// menu) is scrolled into view.
TEST_F(NewsShellTest, TheChosenPillIsInView) {
    ASSERT_NO_FATAL_FAILURE(startAt(599));
    QMetaObject::invokeMethod(filterEntry("filter_health"), "triggered");
    QQuickItem* pill = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (pill = item(QStringLiteral("pill_health"))) != nullptr; }));
    ASSERT_TRUE(waitForFrame());
    QQuickItem* pills = item(QStringLiteral("categoryPills"));
    const QRectF shown = pill->mapRectToItem(pills, pill->boundingRect());
    EXPECT_GE(shown.left(), 0);
    EXPECT_LE(shown.right(), pills->width());
}

// A feed is replaced exactly when its identity changes: personalization and the UI language are
// part of it, the theme is not.
TEST_F(NewsShellTest, FeedsFollowTheirIdentity) {
    ASSERT_NO_FATAL_FAILURE(startAt(1280));
    QPointer<FeedView> today = controller()->feed();
    ASSERT_TRUE(today);
    app->setTheme(ThemeMode::dark);
    EXPECT_EQ(controller()->feed(), today.data());
    controller()->selectTab(NewsShell::todayTab);
    EXPECT_EQ(controller()->feed(), today.data());

    app->setPersonalized(false);
    EXPECT_EQ(controller()->feedIdentity(), QStringLiteral("en/today/false"));
    EXPECT_NE(controller()->feed(), today.data());
    EXPECT_TRUE(QTest::qWaitFor([&] { return today.isNull(); }));

    QPointer<FeedView> untouched = controller()->feed();
    app->setLanguage(QStringLiteral("de"));
    EXPECT_EQ(controller()->feedIdentity(), QStringLiteral("de/today/false"));
    EXPECT_NE(controller()->feed(), untouched.data());

    controller()->selectTab(NewsShell::searchTab);
    EXPECT_EQ(controller()->feed(), nullptr);
}

// The embedded reader's identity differs between the split, focus and single rows, so moving
// between them makes a new reader; its callbacks change the selection and the focus.
TEST_F(NewsShellTest, EmbeddedReaderFollowsTheLayout) {
    ASSERT_NO_FATAL_FAILURE(startAt(1280));
    controller()->openArticle(article(QStringLiteral("alpha-1")), true);
    ASSERT_NE(controller()->reader(), nullptr);
    QPointer<ReaderScreen> split = controller()->reader();
    EXPECT_EQ(controller()->readerIdentity(), QStringLiteral("alpha-1"));
    EXPECT_TRUE(split->embedded());
    EXPECT_FALSE(split->focusMode());
    EXPECT_TRUE(app->store().storyState(QStringLiteral("alpha-1"))->read);
    EXPECT_EQ(counter("article_open_count"), 1);

    // The selection survives tab changes.
    controller()->selectTab(NewsShell::savedTab);
    EXPECT_EQ(controller()->reader(), split.data());

    split->inputs().onToggleFocus();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return controller()->readerIdentity() == QStringLiteral("focus/alpha-1"); }));
    EXPECT_TRUE(controller()->reader()->focusMode());
    EXPECT_TRUE(QTest::qWaitFor([&] { return split.isNull(); }));
    ASSERT_TRUE(waitForFrame());
    EXPECT_FALSE(shown("appBar"));

    // Narrower than 960 the focus has no effect: the reader alone, under the app bar.
    ASSERT_NO_FATAL_FAILURE(resizeTo(900));
    EXPECT_EQ(controller()->readerIdentity(), QStringLiteral("single/alpha-1"));
    EXPECT_FALSE(controller()->reader()->inputs().onToggleFocus);
    EXPECT_FALSE(controller()->reader()->inputs().onFeedback);
    ASSERT_TRUE(waitForFrame());
    EXPECT_TRUE(shown("appBar"));
    ASSERT_NO_FATAL_FAILURE(resizeTo(1280));
    EXPECT_EQ(controller()->readerIdentity(), QStringLiteral("focus/alpha-1"));

    // Back from the single reader closes the story and leaves focus reading as it was: the next
    // story opened wide is read in focus.
    ASSERT_NO_FATAL_FAILURE(resizeTo(900));
    controller()->reader()->inputs().onBack();
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller()->reader() == nullptr; }));
    EXPECT_TRUE(controller()->focusMode());
    ASSERT_NO_FATAL_FAILURE(resizeTo(1280));
    EXPECT_EQ(controller()->readerIdentity(), QString());
    controller()->openArticle(article(QStringLiteral("alpha-1")), true);
    EXPECT_EQ(controller()->readerIdentity(), QStringLiteral("focus/alpha-1"));

    controller()->reader()->inputs().onTranslationUsed();
    EXPECT_EQ(counter("translate_use_count"), 1);
    controller()->reader()->inputs().onFeedback();
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller()->reader() == nullptr; }));
    EXPECT_FALSE(controller()->focusMode());
    EXPECT_FALSE(controller()->selectedArticle());
}

// A language chosen while a story is open beside the list reaches that reader: its date, its fonts
// and its first translation target, without opening it again.
TEST_F(NewsShellTest, TheEmbeddedReaderFollowsTheUiLanguage) {
    ASSERT_NO_FATAL_FAILURE(startAt(1280));
    controller()->openArticle(article(QStringLiteral("alpha-1")), true);
    const QPointer<ReaderScreen> reader = controller()->reader();
    ASSERT_NE(reader, nullptr);
    ASSERT_EQ(reader->language(), u"en");
    QSignalSpy layouts(reader.data(), &ReaderScreen::layoutChanged);

    app->setLanguage(u"ja"_qs);
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller()->language() == u"ja"; }));
    EXPECT_EQ(controller()->reader(), reader.data());
    EXPECT_EQ(reader->language(), u"ja");
    EXPECT_EQ(reader->targetLanguage(), u"ja");
    EXPECT_EQ(reader->publishedText(), published(reader->article().published_at(), localeForCode(u"ja"_qs)));
    EXPECT_FALSE(layouts.isEmpty()) << "the fonts are chosen again";
    ASSERT_TRUE(waitForFrame());
    EXPECT_EQ(item(u"readerPublished"_qs)->property("text").toString(), reader->publishedText());
}

// A pushed reader that closes while the Saved tab is shown reloads the lists, so what was saved in
// it shows; on another tab the lists are left alone.
TEST_F(NewsShellTest, SavedListsReloadAfterAPushedReader) {
    ASSERT_NO_FATAL_FAILURE(startAt(900));
    controller()->openArticle(article(QStringLiteral("alpha-1")), false);
    ASSERT_EQ(navigator().depth(), 1);
    EXPECT_TRUE(static_cast<ReaderScreen*>(navigator().controllerAt(0))->inputs().onTranslationUsed);
    EXPECT_FALSE(static_cast<ReaderScreen*>(navigator().controllerAt(0))->inputs().onBack);
    app->store().updateStory(article(QStringLiteral("alpha-1")), {.saved = true});
    navigator().back();
    ASSERT_TRUE(waitForFrame());
    EXPECT_TRUE(controller()->savedList().isEmpty());

    controller()->selectTab(NewsShell::savedTab);
    ASSERT_EQ(controller()->savedList().size(), 1);
    controller()->openSavedStory(0);
    ASSERT_EQ(navigator().depth(), 1);
    app->store().updateStory(article(QStringLiteral("alpha-1")), {.saved = false});
    app->store().updateStory(article(QStringLiteral("beta-1")), {.saved = true});
    EXPECT_EQ(controller()->savedList()[0].article_id(), QStringLiteral("alpha-1"));
    navigator().back();
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller()->savedList()[0].article_id() == "beta-1"; }));
    EXPECT_EQ(controller()->savedList().size(), 1);
}

// The personal center's sidebar item is never selected; its shortcuts close it before they go on.
TEST_F(NewsShellTest, PersonalCenterShortcuts) {
    ASSERT_NO_FATAL_FAILURE(startAt(1280));
    click("sidebar_personal");
    ASSERT_EQ(navigator().depth(), 1);
    EXPECT_EQ(navigator().pageAt(0), QStringLiteral("PersonalCenterScreen"));
    ASSERT_TRUE(waitForFrame());
    EXPECT_FALSE(item("sidebar_personal")->property("selected").toBool());
    auto* center = static_cast<PersonalCenterScreen*>(navigator().controllerAt(0));

    center->inputs().openSaved();
    EXPECT_EQ(navigator().depth(), 0);
    EXPECT_EQ(controller()->tab(), NewsShell::savedTab);
    EXPECT_TRUE(item("sidebar_saved")->property("selected").toBool());
    EXPECT_FALSE(item("sidebar_personal")->property("selected").toBool());

    controller()->openPersonalCenter();
    static_cast<PersonalCenterScreen*>(navigator().controllerAt(0))->inputs().openFollowedEvents();
    ASSERT_EQ(navigator().depth(), 1);
    EXPECT_EQ(navigator().pageAt(0), QStringLiteral("FollowedEventsScreen"));

    controller()->openPersonalCenter();
    ASSERT_EQ(navigator().depth(), 2);
    static_cast<PersonalCenterScreen*>(navigator().controllerAt(1))->inputs().openSettings();
    ASSERT_EQ(navigator().depth(), 2);
    EXPECT_EQ(navigator().pageAt(1), QStringLiteral("SettingsScreen"));
}

// An event opens its timeline, counted; a story opened from the timeline is pushed above it even in
// a window wide enough for inline reading.
TEST_F(NewsShellTest, StoriesFromATimelineArePushed) {
    ASSERT_NO_FATAL_FAILURE(startAt(1280));
    QSignalSpy features(&app->featureAnalytics(), &NewsAppAnalyticsV2::featureOpenAsked);
    controller()->openEvent(NewsEvent());
    ASSERT_EQ(navigator().depth(), 1);
    EXPECT_EQ(counter("event_timeline_open_count"), 1);
    ASSERT_EQ(features.size(), 1);
    EXPECT_EQ(features[0][0].value<NewsV2Feature>(), NewsV2Feature::eventTimeline);

    auto* timeline = static_cast<EventTimelineScreen*>(navigator().controllerAt(0));
    timeline->inputs().openArticle(article(QStringLiteral("alpha-2")));
    ASSERT_EQ(navigator().depth(), 2);
    EXPECT_EQ(navigator().pageAt(1), QStringLiteral("ReaderScreen"));
    EXPECT_EQ(controller()->reader(), nullptr);
    EXPECT_EQ(counter("article_open_count"), 1);
}

// Everything works from the keyboard: Tab reaches the rail's destinations and Space chooses one;
// the destinations are page tabs that say which is selected.
TEST_F(NewsShellTest, KeyboardReachesTheDestinations) {
    ASSERT_NO_FATAL_FAILURE(startAt(600));
    QQuickItem* search = item(QStringLiteral("rail_search"));
    ASSERT_NE(search, nullptr);
    for (int i = 0; i < 40 && !search->hasActiveFocus(); ++i)
        QTest::keyClick(window.get(), Qt::Key_Tab);
    ASSERT_TRUE(search->hasActiveFocus());
    QTest::keyClick(window.get(), Qt::Key_Space);
    EXPECT_EQ(controller()->tab(), NewsShell::searchTab);
    EXPECT_TRUE(search->property("selected").toBool());
}

// A screen reader meets the destinations of the shown navigation only, as page tabs that say which
// one is selected; the navigation the layout hides does not exist.
TEST_F(NewsShellTest, ScreenReadersMeetOneSetOfPageTabs) {
    ASSERT_NO_FATAL_FAILURE(startAt(600));
    const auto tab = [&](const QString& name) {
        QQuickItem* found = item(name);
        return found ? QAccessible::queryAccessibleInterface(found) : nullptr;
    };
    QAccessibleInterface* today = tab(QStringLiteral("rail_today"));
    QAccessibleInterface* saved = tab(QStringLiteral("rail_saved"));
    ASSERT_TRUE(today && saved);
    EXPECT_EQ(today->role(), QAccessible::PageTab);
    EXPECT_EQ(today->text(QAccessible::Name), QStringLiteral("Today"));
    EXPECT_TRUE(today->state().selected);
    EXPECT_FALSE(saved->state().selected);
    EXPECT_EQ(item(QStringLiteral("bottom_today")), nullptr);
    EXPECT_EQ(item(QStringLiteral("sidebar_today")), nullptr);

    controller()->selectTab(NewsShell::savedTab);
    ASSERT_TRUE(waitForFrame());
    EXPECT_TRUE(saved->state().selected);
    EXPECT_FALSE(today->state().selected);
    QAccessibleInterface* readLater = tab(QStringLiteral("segment_readLater"));
    ASSERT_NE(readLater, nullptr);
    EXPECT_EQ(readLater->role(), QAccessible::PageTab);
}

} // namespace
} // namespace halcyra
