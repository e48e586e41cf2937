/*
 * Adds an event to the store's counter for its local day, under the region group in force when
 * count is called.
 */
#include "news_analytics/anonymous_news_analytics.h"

#include "local_store/local_news_store.h"

namespace halcyra {

void AnonymousNewsAnalytics::count(const QString& name, const QDateTime& when) {
    store_.recordAnalyticsCount(name, day(when), regionGroup_);
}

QString AnonymousNewsAnalytics::day(const QDateTime& time) {
    // The local date decides: 23:30 UTC on 2026-03-07 counts as 2026-03-08 at UTC+8.
    const QDate date = time.toLocalTime().date();
    return QStringLiteral("%1-%2-%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

bool AnonymousNewsAnalytics::flush(const QString&) const {
    return false;
}

} // namespace halcyra
