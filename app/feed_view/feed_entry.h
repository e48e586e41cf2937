#pragma once

// One entry of a feed's list: the lead block, a section heading, a pair, a mosaic, the event
// teaser or a single story.

#include "news_data/news_article.h"
#include "news_data/news_event.h"

#include <QList>
#include <QString>

#include <optional>

namespace halcyra {

struct FeedEntry {
    enum class Kind { lead, section, pair, mosaic, event, story };

    Kind kind = Kind::story;
    QList<NewsArticle> stories{};     // lead: 1 to 4; pair: 2; mosaic: 3; story: 1
    QString section{};                // section: a category id or "latest"
    std::optional<NewsEvent> event{}; // event

    static FeedEntry lead(QList<NewsArticle> stories) { return {Kind::lead, std::move(stories)}; }
    static FeedEntry heading(const QString& id) { return {Kind::section, {}, id}; }
    static FeedEntry pair(const NewsArticle& a, const NewsArticle& b) { return {Kind::pair, {a, b}}; }
    static FeedEntry mosaic(QList<NewsArticle> three) { return {Kind::mosaic, std::move(three)}; }
    static FeedEntry teaser(const NewsEvent& event) { return {Kind::event, {}, {}, event}; }
    static FeedEntry story(const NewsArticle& a) { return {Kind::story, {a}}; }

    bool operator==(const FeedEntry&) const = default;
};

} // namespace halcyra
