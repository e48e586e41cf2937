/*
 * Orders stories for the feeds, either purely by time or with a limit per source at the head of
 * the list. Both orders share one comparison, take their vector by value and return every story
 * they were given.
 */
#include "indexer/publish/story_order.h"

#include <QHash>

#include <algorithm>

namespace halcyra::indexer {

namespace {

// Newest first by `time`, then by article_id.
template <typename Time> void sortNewestFirst(std::vector<NewsArticle>& stories, Time time) {
    std::stable_sort(stories.begin(), stories.end(), [&](const NewsArticle& a, const NewsArticle& b) {
        const qint64 ta = time(a);
        const qint64 tb = time(b);
        if (ta != tb)
            return ta > tb;
        return a.article_id() < b.article_id();
    });
}

} // namespace

std::vector<NewsArticle> latestOrder(std::vector<NewsArticle> stories) {
    sortNewestFirst(stories,
                    [](const NewsArticle& story) { return story.published_at().toMSecsSinceEpoch(); });
    return stories;
}

std::vector<NewsArticle> topOrder(std::vector<NewsArticle> stories, const QDateTime& now) {
    const qint64 nowMs = now.toMSecsSinceEpoch();
    sortNewestFirst(stories, [nowMs](const NewsArticle& story) {
        // With `now` at 12:00, stories dated 12:00 and 15:00 both count as 12:00 and are ordered
        // by article_id.
        return std::min(story.published_at().toMSecsSinceEpoch(), nowMs);
    });
    std::vector<NewsArticle> ordered;
    ordered.reserve(stories.size());
    std::vector<NewsArticle> heldBack;
    QHash<QString, int> perSource;
    std::size_t next = 0;
    // For sources A, A, A, B the third A is held back and B takes the third place.
    for (; next < stories.size() && ordered.size() < std::size_t(topScreenSize); ++next) {
        int& count = perSource[stories[next].source_id()];
        if (count < topStoriesPerSource) {
            ++count;
            ordered.push_back(std::move(stories[next]));
        } else {
            heldBack.push_back(std::move(stories[next]));
        }
    }
    // The held-back stories were passed before `next`, so they are no older than the rest.
    std::move(heldBack.begin(), heldBack.end(), std::back_inserter(ordered));
    std::move(stories.begin() + std::ptrdiff_t(next), stories.end(), std::back_inserter(ordered));
    return ordered;
}

} // namespace halcyra::indexer
