#include "news_region/news_region.h"

#include <QCoro/QCoroTimer>
#include <QTimer>

namespace halcyra {

QString NewsRegionValue::pool(NewsRegion region) {
    switch (region) {
    case NewsRegion::global:
        break;
    }
    return QStringLiteral("global");
}

QCoro::Task<NewsRegionConfig> NewsRegionResolver::resolve() const {
    // Answers on a later turn of the event loop, as every asynchronous operation does: refreshes
    // started in the same turn all see each other before the first of them gets its answer.
    QTimer tick;
    tick.setSingleShot(true);
    tick.start(0);
    co_await tick;
    co_return NewsRegionConfig::global();
}

} // namespace halcyra
