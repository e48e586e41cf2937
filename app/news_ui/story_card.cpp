/*
 * Builds a card as a self-contained copy of a story with its display texts, and joins those into a
 * spoken description.
 */
#include "news_ui/story_card.h"

#include "feed_view/published.h"

#include <QStringList>

namespace halcyra {

StoryCard StoryCard::make(const NewsArticle& article, const QLocale& locale, bool read, bool saved) {
    StoryCard card;
    card.article_ = article;
    card.publisherName_ = article.publisherName();
    // The text is fixed here, so another locale needs a new card.
    card.publishedText_ = published(article.published_at(), locale);
    card.read_ = read;
    card.saved_ = saved;
    return card;
}

bool StoryCard::showsSummary() const {
    return !article_.summary().isEmpty();
}

QString StoryCard::description(const QString& readText, const QString& savedText) const {
    QStringList parts;
    // Empty texts are left out so that no stray comma is spoken: publisher "A" without a time,
    // once read, gives "A, " and readText.
    for (const QString& part : {publisherName_, publishedText_})
        if (!part.isEmpty())
            parts.append(part);
    if (read_)
        parts.append(readText);
    if (saved_)
        parts.append(savedText);
    return parts.join(QStringLiteral(", "));
}

} // namespace halcyra
