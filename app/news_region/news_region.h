#pragma once

#include <QCoro/QCoroTask>
#include <QString>

namespace halcyra {

// The partition of locally stored reading state and caches the application is bound to.
enum class NewsRegion { global };

struct NewsRegionValue {
    // The pool text of a region, used in stored rows, URL paths and cache-key prefixes.
    static QString pool(NewsRegion region);
};

// An immutable description of the resolved region.
struct NewsRegionConfig {
    NewsRegion region = NewsRegion::global;

    static NewsRegionConfig global() { return NewsRegionConfig{NewsRegion::global}; }
    friend bool operator==(const NewsRegionConfig&, const NewsRegionConfig&) = default;
};

// Decides which region the application runs in. Stateless; does no input or output and cannot fail.
// The answer always arrives on a later turn of the event loop.
class NewsRegionResolver {
  public:
    QCoro::Task<NewsRegionConfig> resolve() const;
};

} // namespace halcyra
