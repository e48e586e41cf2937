/*
 * Builds stories for feed tests and turns an entry list into short strings, so that an expected
 * layout can be compared as a plain list of words. `feedStory` makes one story from an id,
 * `feedStories` numbers several of them, and `describe` is the way back from entries to text.
 */
#pragma once

#include "feed_view/feed_entry.h"
#include "news_data/news_article.h"

#include <QStringList>

#include <optional>

namespace halcyra::testing {

// Ready for the reader and without an image unless a URL is passed. The title is derived from the
// id: `a` becomes `Title of a`.
inline NewsArticle feedStory(const QString& id, const QString& category = QStringLiteral("world"),
                             std::optional<QString> imageUrl = {}, std::optional<qint64> imageWidth = {}) {
    return NewsArticle({.article_id = id,
                        .source_name = QStringLiteral("Publisher · Section"),
                        .title = QStringLiteral("Title of ") + id,
                        .category = category,
                        .reader_ready = true,
                        .image_url = std::move(imageUrl),
                        .image_width = imageWidth});
}

// Stories "<prefix>1" ... "<prefix>n" of one category, without images.
inline QList<NewsArticle> feedStories(const QString& prefix, int n,
                                      const QString& category = QStringLiteral("world")) {
    // Counts from 1 to `n` inclusive, so `s` and 3 give `s1`, `s2`, `s3`, and 0 gives an empty
    // list.
    QList<NewsArticle> stories;
    for (int i = 1; i <= n; ++i)
        stories.append(feedStory(prefix + QString::number(i), category));
    return stories;
}

// An entry list written compactly: "lead(a,b)", "section(world)", "pair(a,b)", "mosaic(a,b,c)",
// "event(e1)", "story(a)".
inline QStringList describe(const QList<FeedEntry>& entries) {
    QStringList out;
    for (const FeedEntry& entry : entries) {
        QStringList ids;
        for (const NewsArticle& story : entry.stories)
            ids.append(story.article_id());
        // No default branch: a kind without its own case would add no string, leaving the result
        // shorter than the entry list.
        switch (entry.kind) {
        case FeedEntry::Kind::lead:
            out.append(QStringLiteral("lead(%1)").arg(ids.join(',')));
            break;
        case FeedEntry::Kind::section:
            out.append(QStringLiteral("section(%1)").arg(entry.section));
            break;
        case FeedEntry::Kind::pair:
            out.append(QStringLiteral("pair(%1)").arg(ids.join(',')));
            break;
        case FeedEntry::Kind::mosaic:
            out.append(QStringLiteral("mosaic(%1)").arg(ids.join(',')));
            break;
        case FeedEntry::Kind::event:
            // An entry without an event is written as `event()` rather than dereferenced.
            out.append(QStringLiteral("event(%1)").arg(entry.event ? entry.event->event_id() : QString()));
            break;
        case FeedEntry::Kind::story:
            out.append(QStringLiteral("story(%1)").arg(ids.join(',')));
            break;
        }
    }
    return out;
}

} // namespace halcyra::testing
