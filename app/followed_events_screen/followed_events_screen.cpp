/*
 * Drives the page of followed events: it fills the list model from the local store and reopens a
 * chosen event through an asynchronous load. The reading path ends in reload(), which replaces the
 * model's rows and ends the initial loading state. The opening path goes from open() to the
 * openEvent() coroutine, which finds the event by id and hands it to the callback or shows a
 * message. The opening flag spans the wait and keeps a second load from starting.
 */
#include "followed_events_screen/followed_events_screen.h"

#include "l10n/copy_table.h"
#include "local_store/local_news_store.h"
#include "main/news_navigator.h"
#include "news_data/news_event.h"
#include "news_data/news_repository.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>

#include <exception>
#include <optional>

namespace halcyra {

namespace {
Q_LOGGING_CATEGORY(followedLog, "halcyra.followed", QtWarningMsg)
}

FollowedEventsScreen::FollowedEventsScreen(Inputs inputs, QObject* parent)
    : QObject(parent), inputs_(std::move(inputs)) {
    setObjectName(QStringLiteral("Followed events"));
    // With this object as context, the queued call is dropped if the screen is destroyed first.
    QTimer::singleShot(0, this, &FollowedEventsScreen::reload);
}

FollowedEventsScreen::~FollowedEventsScreen() = default;

QString FollowedEventsScreen::pageTitle() const {
    return copyText(inputs_.language, QStringLiteral("events"));
}

QString FollowedEventsScreen::emptyText() const {
    return copyText(inputs_.language, QStringLiteral("noFollowedEvents"));
}

void FollowedEventsScreen::reload() {
    QList<LocalNewsStore::FollowedEvent> rows;
    try {
        rows = inputs_.store.followedEvents();
    } catch (const std::exception& e) {
        qCDebug(followedLog) << "could not read the followed events:" << e.what();
    }
    // After a failed read `rows` is still empty, so the reset clears whatever the list showed
    // before.
    events_.reset(std::move(rows));
    // Loading covers the first read alone; later reloads find the flag false and emit nothing.
    if (loading_) {
        loading_ = false;
        emit loadingChanged();
    }
}

void FollowedEventsScreen::open(int index) {
    // The returned task is not awaited: a QCoro task starts at once and runs on after its handle
    // is gone.
    openEvent(index);
}

void FollowedEventsScreen::setOpening(bool opening) {
    if (opening == opening_)
        return;
    opening_ = opening;
    emit openingChanged();
}

QCoro::Task<> FollowedEventsScreen::openEvent(int index) {
    // Rejects a second tap during a load, and an index outside the current rows.
    if (opening_ || index < 0 || index >= events_.count())
        co_return;
    // A copy, because reload() may replace the rows while the coroutine is suspended.
    const LocalNewsStore::FollowedEvent followed = events_.row(index);
    QPointer<FollowedEventsScreen> self(this);
    setOpening(true);
    std::optional<NewsEvent> found;
    try {
        QCoro::Task<QList<NewsEvent>> loading = inputs_.repository.events(followed.language);
        const QList<NewsEvent> events = co_await std::move(loading);
        for (const NewsEvent& event : events) {
            if (event.event_id() == followed.event_id) {
                found = event;
                break;
            }
        }
    } catch (const std::exception& e) {
        // Without an events index the event cannot be shown either.
        qCDebug(followedLog) << "could not load the events:" << e.what();
    }
    // The screen may have been destroyed during the wait, so no member is touched before this
    // check.
    if (!self)
        co_return;
    // Cleared before the callback or message runs, and after a failed load too, so that rows can
    // be opened again.
    setOpening(false);
    if (found) {
        if (inputs_.openEvent)
            inputs_.openEvent(*found);
    } else {
        inputs_.navigator.showMessage(copyText(inputs_.language, QStringLiteral("eventUnavailable")));
    }
}

void FollowedEventsScreen::back() {
    inputs_.navigator.close(this);
}

} // namespace halcyra
