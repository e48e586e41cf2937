/*
 * Builds the value a timeline row is drawn from, doing the label lookup and time formatting once
 * in make() so that later reads return stored texts. The texts keep the locales they were made
 * with, so another locale needs a new card.
 */
#include "event_timeline_screen/event_node_card.h"

#include "event_timeline_screen/event_node_labels.h"
#include "feed_view/published.h"
#include "news_ui/story_card.h"

#include <QStringList>

namespace halcyra {

EventNodeCard EventNodeCard::make(const EventNode& node, const QLocale& cardLocale,
                                  const QLocale& listLocale) {
    EventNodeCard card;
    card.node_ = node;
    card.classificationKey_ = classificationLabelKey(node.classification());
    card.phaseKey_ = phaseLabelKey(node.phase());
    card.time_ = publishedWithYear(node.occurred_at(), cardLocale);
    card.listTime_ = publishedWithYear(node.occurred_at(), listLocale);
    // Source cards follow the card's locale, not the list's, and are wrapped in QVariant because
    // QML receives them as a QVariantList.
    for (const NewsArticle& source : node.sources())
        card.sources_.append(QVariant::fromValue(StoryCard::make(source, cardLocale)));
    return card;
}

QString EventNodeCard::spokenName(const QString& dateLine, const QString& classificationLabel,
                                  const QString& phaseLabel) const {
    QStringList parts;
    // The order here is the spoken order. Skipping empty parts avoids doubled commas: an empty
    // phase label gives "date, classification, headline".
    for (const QString& part : {dateLine, classificationLabel, phaseLabel, node_.headline()})
        if (!part.isEmpty())
            parts.append(part);
    return parts.join(QStringLiteral(", "));
}

} // namespace halcyra
