#include "news_region/news_region.h"

namespace halcyra {

QString NewsRegionValue::pool(NewsRegion region) {
    switch (region) {
    case NewsRegion::global:
        break;
    }
    return QStringLiteral("global");
}

QCoro::Task<NewsRegionConfig> NewsRegionResolver::resolve() const {
    co_return NewsRegionConfig::global();
}

} // namespace halcyra
