/*
 * Runs the start handshake and the checks in front of an event queue that stores nothing. appStart
 * must succeed before foreground, featureOpen or operation may queue; as enqueue gives false,
 * started_ stays false and those calls end at their check. Overlapping starts meet through
 * startInFlight_ and the startSettled signal.
 */
#include "news_app_analytics_v2/news_app_analytics_v2.h"

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTimer>
#include <QPointer>
#include <QTimer>

namespace halcyra {

QString featureCode(NewsV2Feature feature) {
    switch (feature) {
    case NewsV2Feature::searchUi:
        return QStringLiteral("search_ui");
    case NewsV2Feature::eventTimeline:
        return QStringLiteral("event_timeline");
    case NewsV2Feature::translation:
        return QStringLiteral("translation");
    default:
        return QStringLiteral("bookmarks");
    }
}

QCoro::Task<bool> NewsAppAnalyticsV2::enqueue(bool, QString) {
    ++enqueueCalls_;
    // Completes on a later turn of the event loop, as a real queue write would.
    QTimer tick;
    tick.setSingleShot(true);
    tick.start(0);
    co_await tick;
    co_return false;
}

QCoro::Task<bool> NewsAppAnalyticsV2::appStart(QString, double) {
    if (started_)
        co_return false;
    if (startInFlight_) {
        // A start is already queued, so this call waits for its outcome instead of queuing
        // another.
        auto settled = qCoro(this, &NewsAppAnalyticsV2::startSettled);
        const bool shared = co_await std::move(settled);
        co_return shared;
    }
    startInFlight_ = true;
    QPointer<NewsAppAnalyticsV2> self(this);
    bool result = false;
    try {
        auto enqueued = enqueue(true, QString());
        result = co_await std::move(enqueued);
    } catch (...) {
        if (self) {
            // Waiters get false rather than waiting forever; the exception itself reaches only the
            // call that queued the start.
            startInFlight_ = false;
            emit startSettled(false);
        }
        throw;
    }
    // The client may be gone by the time the queue answers.
    if (!self)
        co_return false;
    started_ = result;
    // Cleared before the signal: a waiter resumed by it may call appStart again at once, and would
    // otherwise wait for a signal already sent. After a false result a later call can therefore
    // try again.
    startInFlight_ = false;
    emit startSettled(result);
    co_return result;
}

QCoro::Task<bool> NewsAppAnalyticsV2::foreground(QString, double) {
    if (!started_)
        co_return false;
    auto enqueued = enqueue(true, QString());
    co_return co_await std::move(enqueued);
}

QCoro::Task<bool> NewsAppAnalyticsV2::featureOpen(NewsV2Feature feature, QString, double) {
    // Emitted ahead of the started check, so listeners hear of requests that are then turned down.
    emit featureOpenAsked(feature);
    if (!started_)
        co_return false;
    auto enqueued = enqueue(false, featureCode(feature));
    co_return co_await std::move(enqueued);
}

QCoro::Task<bool> NewsAppAnalyticsV2::operation(QString, double) {
    emit operationAsked();
    if (!started_)
        co_return false;
    auto enqueued = enqueue(false, QStringLiteral("translation_start"));
    co_return co_await std::move(enqueued);
}

QCoro::Task<bool> NewsAppAnalyticsV2::flush(QString, double) {
    co_return false;
}

} // namespace halcyra
