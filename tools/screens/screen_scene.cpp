/*
 * Holds the table of scenes and the steps that bring the running program into each of them. find()
 * picks an entry and splits off its argument; the entry's prepare then drives the real shell,
 * navigator or controls. Scenes that depend on loaded data return early and go on in a timer or a
 * coroutine on the GUI thread's event loop, so an empty return only means that the scene has
 * started. These scenes hold ActivityTracker busy while they wait for the feed or for the reader
 * to settle, and each begin() there is paired with an end() once the wait is over.
 */
#include "screen_scene.h"

#include "account_scenes.h"
#include "event_scenes.h"
#include "feed_view/feed_view.h"
#include "local_ranking/local_ranking_engine.h"
#include "local_store/local_news_store.h"
#include "main/activity_tracker.h"
#include "main/news_app.h"
#include "main/news_navigator.h"
#include "main/news_shell.h"
#include "main/pushed_reader_inputs.h"
#include "news_data/news_category.h"
#include "news_data/news_repository.h"
#include "news_web_core/mac_corvane_web_core.h"
#include "reader_screen/lead_image.h"
#include "reader_screen/reader_screen.h"

#include <QCoro/QCoroSignal>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QTimer>

namespace halcyra {

namespace {

NewsApp* rootOf(QQuickItem* frame) {
    QQmlEngine* engine = qmlEngine(frame);
    return engine ? NewsApp::create(engine, nullptr) : nullptr;
}

// Null stands for a missing engine, root or shell alike, so callers need a single check.
NewsShell* shellOf(QQuickItem* frame) {
    NewsApp* root = rootOf(frame);
    return root ? root->shell() : nullptr;
}

// Waits (at most 20 s) until the Today feed has loaded stories, keeping the window busy meanwhile so
// that the screenshot waits too; then runs `then` with them.
QString withTodayStories(QQuickItem* frame, std::function<void(NewsShell&, const QList<NewsArticle>&)> then) {
    QPointer<NewsShell> shell = shellOf(frame);
    if (!shell)
        return QStringLiteral("the application shows no shell");
    ActivityTracker::instance().begin();
    // The shell is both the timer's parent and the connection's context. If it is destroyed, the
    // poll goes with it and the lambda never runs on a dead shell.
    auto* poll = new QTimer(shell);
    const QDeadlineTimer deadline(20000);
    QObject::connect(poll, &QTimer::timeout, shell, [shell, poll, deadline, then] {
        FeedView* feed = shell->feed();
        // A feed that finished loading without stories does not count as loaded; the poll goes on
        // until the deadline.
        const bool loaded = feed && !feed->loading() && !feed->displayStories().isEmpty();
        if (!loaded && !deadline.hasExpired())
            return;
        // The timer is emitting the signal that runs this lambda, so it must not be deleted on the
        // spot.
        poll->deleteLater();
        // After the deadline `then` is skipped without an error, and the picture shows the feed as
        // it is.
        if (loaded)
            then(*shell, feed->displayStories());
        // Comes after `then`, so the window does not count as idle between the loaded feed and the
        // state the scene makes of it.
        ActivityTracker::instance().end();
    });
    poll->start(20);
    return {};
}

QString showTab(QQuickItem* frame, int tab) {
    NewsShell* shell = shellOf(frame);
    if (!shell)
        return QStringLiteral("the application shows no shell");
    shell->selectTab(tab);
    return {};
}

// How a reader scene shows its story.
enum class ReaderMode { pushed, inline_, text, translated, unavailable };

// Shows the reader of story `index` of a category's first page ("science:2"; index 0 when left
// out): pushed, opened by the shell beside its list (pushed where the window is too narrow for
// that), pushed and scrolled to its
// text, pushed and translated into `language`, or pushed for a page that is not HTML (the
// unavailable view).
QCoro::Task<> showReader(QPointer<QQuickItem> frame, NewsApp* app, QString category, int index,
                         ReaderMode mode, QString language) {
    const QString feedLanguage = app->localeCode();
    auto loading = app->repository()->page(feedLanguage, category);
    const NewsRepository::PageResult page = co_await std::move(loading);
    // An empty page leaves nothing to show. exit() returns here, so the coroutine has to end
    // itself.
    if (!frame || page.page.items().isEmpty()) {
        QCoreApplication::exit(1);
        co_return;
    }
    // An index past the end takes the last story: 7 on a page of 5 becomes 4.
    NewsArticle article = page.page.items().value(std::min<qsizetype>(index, page.page.items().size() - 1));
    // The demo server translates between English and Simplified Chinese.
    if (language.isEmpty())
        language = article.language() == u"zh-Hans" ? QStringLiteral("en") : QStringLiteral("zh-Hans");
    if (mode == ReaderMode::unavailable) {
        // The story's image address takes the place of its page address, so the reader is sent to
        // something that is not HTML. The suffix on the id keeps this altered story distinct from
        // the real one. A story without an image gets an empty address.
        NewsArticle::Fields fields = article.fields();
        fields.article_id += QStringLiteral("-unavailable");
        fields.original_url = fields.image_url.value_or(QString());
        article = NewsArticle(fields);
    }
    // Beside the list, the shell opens the story as a reader of it would, where its layout reads
    // inline; elsewhere the story is pushed.
    ReaderScreen* reader = nullptr;
    if (NewsShell* shell = shellOf(frame);
        mode == ReaderMode::inline_ && shell && shell->layout().inlineReading()) {
        shell->openArticle(article, true);
        reader = shell->reader();
    }
    // Reached by every mode but the inline one, and by that one too when the window is too narrow
    // or the shell gave no reader.
    if (!reader) {
        // Static, because the pushed reader outlives this coroutine's frame.
        static MacCorvaneWebCore webCore;
        ReaderScreen::Inputs inputs = pushedReaderInputs(*app, article, webCore);
        // Both callbacks are replaced by empty ones, so they do nothing in a reader pushed by a
        // scene.
        inputs.onToggleFocus = [] {};
        inputs.onBack = [] {};
        reader = new ReaderScreen(std::move(inputs));
        app->navigator()->push(QStringLiteral("ReaderScreen"), reader);
    }
    ScreenScene::movePointerAway(frame);
    // The program stays busy until the story is laid out (and scrolled), so the picture waits for it.
    ActivityTracker::instance().begin();
    // The guard lives in the coroutine's frame, so end() runs at every co_return below, early or
    // late.
    const auto settled = qScopeGuard([] { ActivityTracker::instance().end(); });
    // The reader can be destroyed during any of the waits below, so it is checked again after each
    // of them.
    QPointer<ReaderScreen> guard(reader);
    // The translation's questions are answered as a reader would: the language, then yes to every
    // model download.
    QObject::connect(
        reader, &ReaderScreen::dialogChanged, reader,
        [guard, language] {
            // The queued connection answers from the event loop, once the emission that opened the
            // dialog is over, and not in the middle of that change. `language` is never empty
            // here, since a missing one was replaced by a default above.
            if (guard && guard->dialog() == u"languages")
                guard->answerDialog(language);
            else if (guard && guard->dialog() == u"download")
                guard->answerDialog(QStringLiteral("yes"));
        },
        Qt::QueuedConnection);
    // The state is tested before waiting, because a load that has already ended might send no
    // further signal. It is tested again after each signal, since a change need not be the end of
    // the load.
    while (guard && guard->loading()) {
        auto loadChange = qCoro(guard.data(), &ReaderScreen::loadChanged);
        co_await std::move(loadChange);
    }
    // Without a result there is no lead image to measure and no text to scroll to; the picture
    // shows what the reader made of the failure.
    if (!guard || !guard->hasResult())
        co_return;
    // The lead image is measured before the layout settles (a failed measurement ends the wait too).
    const bool measurable = isMeasurableImageUrl(leadImageUrl(*guard->result(), guard->article()));
    // The 10 s limit counts for each wait, not for the loop: every layoutChanged without an image
    // size starts it anew. A wait that runs out gives an empty result and ends the loop.
    while (measurable && guard && !guard->imageSize()) {
        const std::chrono::seconds limit(10);
        auto layoutChange = qCoro(guard.data(), &ReaderScreen::layoutChanged, limit);
        const auto changed = co_await std::move(layoutChange);
        if (!changed)
            break;
    }
    // While this waits, the dialog handler connected above answers the questions, so that
    // connection has to exist before the translation starts.
    if (guard && mode == ReaderMode::translated) {
        auto translating = guard->translateStory();
        co_await std::move(translating);
    }
    // Once laid out, the text and translation scenes scroll to where the article's text starts: the
    // translation switch, else the end of the lead image, else the end of the header.
    QQuickWindow* window = frame ? frame->window() : nullptr;
    if (!guard || !window)
        co_return;
    // A finished frame means that pending layout work has been carried out, so the positions read
    // below are those on the screen.
    auto swap = qCoro(window, &QQuickWindow::frameSwapped);
    co_await std::move(swap);
    // The other modes stay at the top of the story.
    if (mode != ReaderMode::translated && mode != ReaderMode::text)
        co_return;
    QQuickItem* content = frame ? ScreenScene::findItem(frame, QStringLiteral("readerContent")) : nullptr;
    QQuickItem* mark = frame ? ScreenScene::findItem(frame, QStringLiteral("translationSwitch")) : nullptr;
    QQuickItem* lead = frame ? ScreenScene::findItem(frame, QStringLiteral("readerLeadImage")) : nullptr;
    QQuickItem* header = frame ? ScreenScene::findItem(frame, QStringLiteral("readerHeader")) : nullptr;
    // findItem also returns hidden items, so being found says nothing about being shown; that is
    // tested separately below. If one of the four is missing, the story stays unscrolled.
    if (!content || !mark || !lead || !header)
        co_return;
    if (!lead->isVisible())
        lead = header;
    // Positions are mapped into the scrolled content itself, so they do not depend on how far it
    // is scrolled already. A switch at y 500 gives 492, leaving 8 above it; with the switch
    // hidden, a lead image at y 120 with height 300 gives 420.
    auto* column = content->property("contentItem").value<QQuickItem*>();
    const double top = mark->isVisible() ? mark->mapToItem(column, QPointF()).y() - 8
                                         : lead->mapToItem(column, QPointF(0, lead->height())).y();
    // A switch less than 8 from the top would give a negative offset and pull the content below
    // its upper edge.
    content->setProperty("contentY", std::max(0.0, top));
}

// Splits "science:2:en" into category, index and language. Parts left out come back empty:
// "science" means index 0 and the default language, and an empty argument means the category
// "top". Text that is no number also gives index 0.
QString startReader(QQuickItem* frame, const QString& argument, ReaderMode mode) {
    QQmlEngine* engine = qmlEngine(frame);
    NewsApp* app = engine ? NewsApp::create(engine, nullptr) : nullptr;
    if (!app || !app->repository())
        return QStringLiteral("the application has no root");
    const QStringList parts = argument.split(u':');
    const QString category = parts.value(0).isEmpty() ? QStringLiteral("top") : parts.value(0);
    const int index = parts.value(1).toInt();
    const QString language = parts.value(2);
    // The returned task is dropped and the coroutine runs on by itself, so later failures do not
    // reach the caller.
    showReader(frame, app, category, index, mode, language);
    return {};
}

const QList<ScreenScene>& scenes() {
    // Built at first use and shared by find() and help(), whose lines follow this order. Names are
    // compared whole, so "reader" and "reader-text" do not get in each other's way.
    static const QList<ScreenScene> all{
        {QStringLiteral("today"), QStringLiteral("the Today feed, as the program starts"),
         [](QQuickItem*, const QString&) { return QString(); }},
        {QStringLiteral("categories"), QStringLiteral("the Categories tab"),
         [](QQuickItem* frame, const QString&) { return showTab(frame, NewsShell::categoriesTab); }},
        {QStringLiteral("category"),
         QStringLiteral("category:ID  the Categories tab on one category (e.g. category:science)"),
         [](QQuickItem* frame, const QString& id) {
             NewsShell* shell = shellOf(frame);
             if (!shell)
                 return QStringLiteral("the application shows no shell");
             shell->showCategory(id);
             // showCategory() reports nothing here, so an unknown id is recognized by the shell
             // not being on it afterwards.
             return shell->category() == id ? QString() : QStringLiteral("no category '%1'").arg(id);
         }},
        {QStringLiteral("search"),
         QStringLiteral("search[:QUERY]  the Search tab, with the results of QUERY"),
         [](QQuickItem* frame, const QString& query) {
             NewsShell* shell = shellOf(frame);
             if (!shell)
                 return QStringLiteral("the application shows no shell");
             shell->selectTab(NewsShell::searchTab);
             // runSearch() is given no query, so the text has to be set before it. An empty query
             // takes the same path.
             shell->setSearchQuery(query);
             shell->runSearch();
             return QString();
         }},
        {QStringLiteral("filter"), QStringLiteral("the app bar's filter menu, open over the Today feed"),
         [](QQuickItem* frame, const QString&) {
             QQuickItem* button = ScreenScene::findItem(frame, QStringLiteral("filterButton"));
             if (!button)
                 return QStringLiteral("the application shows no filter button");
             // Raises the button's own signal by name, so the menu opens through the handlers that
             // a click would reach.
             QMetaObject::invokeMethod(button, "activated");
             return QString();
         }},
        {QStringLiteral("saved"),
         QStringLiteral("the Saved tab, with the first three stories of Today saved"),
         [](QQuickItem* frame, const QString&) {
             // Not checked here: withTodayStories finds its shell through the same root and
             // returns an error without one, so the lambda runs only when the root was there.
             NewsApp* root = rootOf(frame);
             return withTodayStories(frame, [root](NewsShell& shell, const QList<NewsArticle>& stories) {
                 // mid() gives fewer than three when the feed is shorter. The stories are saved
                 // before the tab is selected, so the tab opens on a store that already has them.
                 for (const NewsArticle& story : stories.mid(0, 3))
                     root->store().updateStory(story, {.saved = true});
                 shell.selectTab(NewsShell::savedTab);
             });
         }},
        {QStringLiteral("opened"),
         QStringLiteral("opened  the first story of Today opened from the feed, beside the list or pushed"),
         [](QQuickItem* frame, const QString&) {
             return withTodayStories(frame, [](NewsShell& shell, const QList<NewsArticle>& stories) {
                 // first() needs a list that is not empty, which withTodayStories ensures before
                 // it calls this.
                 shell.openArticle(stories.first(), shell.layout().inlineReading());
             });
         }},
        {QStringLiteral("reader"),
         QStringLiteral("reader:CATEGORY:N  story N of a category's first page in a pushed reader"),
         [](QQuickItem* frame, const QString& argument) {
             return startReader(frame, argument, ReaderMode::pushed);
         }},
        {QStringLiteral("reader-inline"),
         QStringLiteral("reader-inline:CATEGORY:N  the same story opened beside the list, or pushed where "
                        "the window is too narrow"),
         [](QQuickItem* frame, const QString& argument) {
             return startReader(frame, argument, ReaderMode::inline_);
         }},
        {QStringLiteral("reader-text"),
         QStringLiteral("reader-text:CATEGORY:N  the same story scrolled to where its text starts"),
         [](QQuickItem* frame, const QString& argument) {
             return startReader(frame, argument, ReaderMode::text);
         }},
        {QStringLiteral("reader-translated"),
         QStringLiteral("reader-translated:CATEGORY:N:LANG  the story translated into LANG (default zh-Hans, "
                        "or en for a story in zh-Hans)"),
         [](QQuickItem* frame, const QString& argument) {
             return startReader(frame, argument, ReaderMode::translated);
         }},
        {QStringLiteral("reader-unavailable"),
         QStringLiteral(
             "reader-unavailable:CATEGORY:N  a story whose page is not HTML: the unavailable view"),
         [](QQuickItem* frame, const QString& argument) {
             return startReader(frame, argument, ReaderMode::unavailable);
         }},
        {QStringLiteral("event"),
         QStringLiteral("event:KEY[:condensed]  the timeline of a demo event (e.g. event:tidal-barrier) or "
                        "of the event with the id KEY"),
         showEventTimeline},
        {QStringLiteral("followed"),
         QStringLiteral("followed  the followed events (every demo event followed)"), showFollowedEvents},
        {QStringLiteral("account"),
         QStringLiteral(
             "account[:signin|code|profile]  the personal center signed out, at its second factor or "
             "signed in to the demo account (HALCYRA_DEMO_PASSWORD, HALCYRA_DEMO_TOTP_SECRET)"),
         showPersonalCenter},
        {QStringLiteral("settings"), QStringLiteral("settings[:PX]  the settings page, scrolled down by PX"),
         showSettings},
    };
    return all;
}

} // namespace

// Only the first colon separates the name: "reader:science:2" gives "reader" and the argument
// "science:2". `argument` is written even when no scene matches.
ScreenScene ScreenScene::find(const QString& name, QString& argument) {
    const QString base = name.section(u':', 0, 0);
    argument = name.section(u':', 1);
    for (const ScreenScene& scene : scenes()) {
        if (scene.name == base)
            return scene;
    }
    // The empty `prepare` of this value is what main tests to report an unknown scene.
    return {};
}

// Searches depth first with a list used as a stack, so `root` itself is tried first and later
// siblings come before earlier ones, each with its whole subtree. Of two items with the same name
// under one parent, the later child is found, which is the one drawn on top when their z values
// are equal. `root` must not be null.
QQuickItem* ScreenScene::findItem(QQuickItem* root, const QString& name) {
    QList<QQuickItem*> pending{root};
    while (!pending.isEmpty()) {
        QQuickItem* next = pending.takeLast();
        if (next->objectName() == name)
            return next;
        pending += next->childItems();
    }
    return nullptr;
}

void ScreenScene::movePointerAway(QQuickItem* frame) {
    // The window was shown under the pointer of the offscreen platform, which rests at its top left
    // corner, over the Back button of a pushed page. Leaving clears every hover and the position
    // that later frames would hover again.
    if (QQuickWindow* window = frame ? frame->window() : nullptr) {
        // sendEvent delivers at once and does not take ownership, so the event can live on the
        // stack.
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(window, &leave);
    }
}

QStringList ScreenScene::help() {
    QStringList lines;
    for (const ScreenScene& scene : scenes())
        lines.append(QStringLiteral("  %1").arg(scene.description));
    return lines;
}

} // namespace halcyra
