/*
 * Puts a demo event's timeline or the list of followed events on the program's own navigator. Both
 * scene functions find the root from the frame, start a coroutine that loads the events, and
 * return an empty text before the load has to be done. An error that comes up after that can no
 * longer be returned, so it goes to stderr and ends the program with exit code 1. ActivityTracker
 * counts as busy from before the load until the screen is pushed, which is what a picture waits
 * for.
 */
#include "event_scenes.h"

#include "event_timeline_screen/event_timeline_screen.h"
#include "followed_events_screen/followed_events_screen.h"
#include "local_store/local_news_store.h"
#include "main/activity_tracker.h"
#include "main/news_app.h"
#include "main/news_navigator.h"
#include "news_data/news_event.h"
#include "news_data/news_repository.h"
#include "news_web_core/mac_corvane_web_core.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QThread>

#include <cstdio>

namespace halcyra {

namespace {

// A frame that belongs to no QML engine gives null, which both scene functions turn into their
// error text.
NewsApp* rootOf(QQuickItem* frame) {
    QQmlEngine* engine = qmlEngine(frame);
    return engine ? NewsApp::create(engine, nullptr) : nullptr;
}

// The function-local static is built for the first timeline and lives until the process ends, so
// the reference given to a screen stays valid however long the screen does.
MacCorvaneWebCore& webCore() {
    static MacCorvaneWebCore shared;
    return shared;
}

// exit() only asks the event loop to stop: the caller runs on, so the closing end() of
// withDemoEvents is still reached.
void failScene(const QString& message) {
    std::fprintf(stderr, "halcyra-screens: %s\n", qPrintable(message));
    QCoreApplication::exit(1);
}

// The demo's events of the UI language: the Chinese ones (ids ending in "-zh") for a Chinese UI,
// the others otherwise. The window counts as busy until they are there and `then` has run.
QCoro::Task<> withDemoEvents(QPointer<NewsApp> root,
                             std::function<QString(NewsApp&, QList<NewsEvent>)> then) {
    // Runs before the first suspension, thus still inside the scene function's call, and leaves no
    // idle moment between preparing the scene and loading.
    ActivityTracker::instance().begin();
    // Copied now, because the root may be gone when the load resumes.
    const QString language = root->localeCode();
    QList<NewsEvent> events;
    QString error;
    try {
        QCoro::Task<QList<NewsEvent>> loading = root->repository()->events(language);
        events = co_await std::move(loading);
    } catch (const std::exception& e) {
        // Kept as text instead of leaving the coroutine, so that control still reaches end()
        // below.
        error = QString::fromUtf8(e.what());
    }
    // A root destroyed during the load skips the scene without an error text.
    if (root && error.isEmpty()) {
        const bool chinese = language.startsWith(u"zh-");
        QList<NewsEvent> ofLanguage;
        for (const NewsEvent& event : events)
            if (event.event_id().endsWith(u"-zh") == chinese)
                ofLanguage.append(event);
        error = then(*root, ofLanguage);
    }
    if (!error.isEmpty())
        failScene(error);
    ActivityTracker::instance().end();
}

} // namespace

QString showEventTimeline(QQuickItem* frame, const QString& argument) {
    NewsApp* root = rootOf(frame);
    if (!root)
        return QStringLiteral("the application has no root");
    // "tidal-barrier:condensed" gives the key "tidal-barrier" and the key moments; any other text
    // after the colon gives the full timeline.
    const QString key = argument.section(u':', 0, 0);
    const bool condensed = argument.section(u':', 1) == u"condensed";
    // The captures are copies because the lambda runs after this function has returned.
    withDemoEvents(root, [key, condensed](NewsApp& app, QList<NewsEvent> events) -> QString {
        for (const NewsEvent& event : events) {
            // KEY may be a full id or its short form: "tidal-barrier" matches
            // "demo-event-tidal-barrier", or "demo-event-tidal-barrier-zh" in a Chinese list. The
            // list holds one language only, so the short form cannot pick the other version.
            if (event.event_id() != key && event.event_id() != u"demo-event-"_qs + key &&
                event.event_id() != u"demo-event-"_qs + key + u"-zh"_qs)
                continue;
            auto* timeline = new EventTimelineScreen({event, app.store(), webCore(), *app.navigator(),
                                                      app.localeCode(), [](const NewsArticle&) {}});
            timeline->setCondensed(condensed);
            app.navigator()->push(QStringLiteral("EventTimelineScreen"), timeline);
            return {};
        }
        return QStringLiteral("no event '%1'").arg(key);
    });
    return {};
}

QString showFollowedEvents(QQuickItem* frame, const QString&) {
    NewsApp* root = rootOf(frame);
    if (!root)
        return QStringLiteral("the application has no root");
    withDemoEvents(root, [](NewsApp& app, QList<NewsEvent> events) -> QString {
        // Followed a few milliseconds apart, so that the list has a defined order (newest first).
        for (const NewsEvent& event : events) {
            // The follows are written before the screen is built. The event loaded last is
            // followed last and so heads the list; the pause blocks the GUI thread for 2 ms per
            // event.
            app.store().setEventFollow(event, app.localeCode(), true);
            QThread::msleep(2);
        }
        auto* followed = new FollowedEventsScreen(
            {app.store(), *app.repository(), *app.navigator(), [](const NewsEvent&) {}, app.localeCode()});
        app.navigator()->push(QStringLiteral("FollowedEventsScreen"), followed);
        return {};
    });
    return {};
}

} // namespace halcyra
