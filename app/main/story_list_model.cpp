#include "main/story_list_model.h"

namespace halcyra {

void StoryListModel::set(const QList<NewsArticle>& stories, const QSet<QString>& readIds,
                         const QSet<QString>& savedIds, const QLocale& locale) {
    QList<StoryCard> cards;
    cards.reserve(stories.size());
    for (const NewsArticle& story : stories)
        cards.append(StoryCard::make(story, locale, readIds.contains(story.article_id()),
                                     savedIds.contains(story.article_id())));
    const int before = count();
    beginResetModel();
    stories_ = stories;
    cards_ = std::move(cards);
    endResetModel();
    if (count() != before)
        emit countChanged();
}

int StoryListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant StoryListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count() || role != StoryRole)
        return {};
    return QVariant::fromValue(cards_[index.row()]);
}

QHash<int, QByteArray> StoryListModel::roleNames() const {
    return {{StoryRole, "story"}};
}

} // namespace halcyra
