#pragma once

#include "news_data/news_article.h"
#include "news_ui/story_card.h"

#include <QAbstractListModel>
#include <QList>
#include <QLocale>
#include <QSet>
#include <QtQml/qqmlregistration.h>

namespace halcyra {

// A list of stories as rows of ArticleTiles (search results, the saved lists): one role, "story",
// the story's card. The cards are made once when the list is set; rowCount() and data() only read.
class StoryListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the screen that lists the stories")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

  public:
    enum Role { StoryRole = Qt::UserRole + 1 };

    using QAbstractListModel::QAbstractListModel;

    // Replaces the rows: a new list, shown from its top. `readIds` and `savedIds` mark the stories read
    // or saved on this device.
    void set(const QList<NewsArticle>& stories, const QSet<QString>& readIds, const QSet<QString>& savedIds,
             const QLocale& locale);
    // The same list again, its contents changed: rows are removed, inserted and changed one by one,
    // matched by story id, so that a view keeps its place and its current row. A story that moved is
    // taken out and put in again: the current row then stays where it was in the view.
    void update(const QList<NewsArticle>& stories, const QSet<QString>& readIds,
                const QSet<QString>& savedIds, const QLocale& locale);

    int count() const { return static_cast<int>(stories_.size()); }
    const NewsArticle& story(int row) const { return stories_[row]; }
    const QList<NewsArticle>& stories() const { return stories_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The values of the longest rising run in `values` (each at most once; -1 is left out).
    static QSet<int> longestRising(const QList<int>& values);

  signals:
    void countChanged();

  private:
    QList<NewsArticle> stories_;
    QList<StoryCard> cards_;
};

} // namespace halcyra
