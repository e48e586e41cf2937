/*
 * Keeps two lists in step, the stories and the cards built from them, and reports changes to the
 * views. A full replacement resets the model, while an update compares the new list with the old
 * by article id, keeps as many rows as it can in place, removes the rest from the bottom up and
 * then inserts and changes rows from the top down. Cards are built before the first change is
 * announced.
 */
#include "main/story_list_model.h"

#include <QHash>

#include <algorithm>

namespace halcyra {

namespace {

QList<StoryCard> cardsOf(const QList<NewsArticle>& stories, const QSet<QString>& readIds,
                         const QSet<QString>& savedIds, const QLocale& locale) {
    QList<StoryCard> cards;
    cards.reserve(stories.size());
    for (const NewsArticle& story : stories)
        cards.append(StoryCard::make(story, locale, readIds.contains(story.article_id()),
                                     savedIds.contains(story.article_id())));
    return cards;
}

} // namespace

void StoryListModel::set(const QList<NewsArticle>& stories, const QSet<QString>& readIds,
                         const QSet<QString>& savedIds, const QLocale& locale) {
    QList<StoryCard> cards = cardsOf(stories, readIds, savedIds, locale);
    // Taken before the lists change, because count() reads the size of stories_; countChanged goes
    // out only when the number differs.
    const int before = count();
    beginResetModel();
    stories_ = stories;
    cards_ = std::move(cards);
    endResetModel();
    if (count() != before)
        emit countChanged();
}

void StoryListModel::update(const QList<NewsArticle>& stories, const QSet<QString>& readIds,
                            const QSet<QString>& savedIds, const QLocale& locale) {
    const QList<StoryCard> cards = cardsOf(stories, readIds, savedIds, locale);
    const int before = count();

    // Where each new row was before (the first row of its story not taken yet), or -1.
    QHash<QString, QList<int>> rowsOf;
    // Rows are queued per id in ascending order, so a story listed twice pairs its first new place
    // with its first old one, and its second with its second.
    for (int row = 0; row < count(); ++row)
        rowsOf[stories_[row].article_id()].append(row);
    QList<int> was(stories.size(), -1);
    for (qsizetype i = 0; i < stories.size(); ++i) {
        QList<int>& rows = rowsOf[stories[i].article_id()];
        if (!rows.isEmpty())
            was[i] = rows.takeFirst();
    }
    // The rows that stay are the longest run of them already in the new order; any other row goes
    // and its story, if still listed, comes back at its new place.
    const QSet<int> staying = longestRising(was);

    // Going from the bottom up keeps the numbers in `staying` right, since a removal only shifts
    // rows below it. Old A B C D and new B C A E give was = 1, 2, 0, -1 and staying = {1, 2}: row
    // 3 goes, then row 0, which leaves B C.
    for (int row = count() - 1; row >= 0;) {
        if (staying.contains(row)) {
            --row;
            continue;
        }
        // Neighbouring rows that go are widened into one range, so they are announced as a single
        // removal.
        int first = row;
        while (first > 0 && !staying.contains(first - 1))
            --first;
        beginRemoveRows({}, first, row);
        stories_.remove(first, row - first + 1);
        cards_.remove(first, row - first + 1);
        endRemoveRows();
        row = first - 1;
    }
    // Before each step the rows above `row` already match the new list, so a staying story has
    // reached its final row here. In the example B and C are passed over, then A goes in at 2 and
    // E at 3.
    for (int row = 0; row < cards.size(); ++row) {
        if (staying.contains(was[row])) {
            if (!(cards_[row] == cards[row])) {
                stories_[row] = stories[row];
                cards_[row] = cards[row];
                emit dataChanged(index(row), index(row), {StoryRole});
            }
            continue;
        }
        beginInsertRows({}, row, row);
        stories_.insert(row, stories[row]);
        cards_.insert(row, cards[row]);
        endInsertRows();
    }
    if (count() != before)
        emit countChanged();
}

QSet<int> StoryListModel::longestRising(const QList<int>& values) {
    // Patience sorting: ends[k] is the index of the smallest value that ends a rising run of k + 1.
    QList<qsizetype> ends;
    QList<qsizetype> previous(values.size(), -1);
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (values[i] < 0)
            continue;
        // Finds the first run end whose value is not below this one: the value extends the run
        // before that place and becomes the new, smaller end there.
        const auto at = std::lower_bound(ends.begin(), ends.end(), values[i],
                                         [&values](qsizetype end, int value) { return values[end] < value; });
        if (at != ends.begin())
            previous[i] = *(at - 1);
        if (at == ends.end())
            ends.append(i);
        else
            *at = i;
    }
    QSet<int> run;
    // Walks back from the end of the longest run through `previous`, because `ends` may hold later
    // entries of other runs. For 1, 2, 0 it ends as the indexes 2, 1, yet the walk gives the
    // values 2 and 1.
    for (qsizetype i = ends.isEmpty() ? -1 : ends.last(); i >= 0; i = previous[i])
        run.insert(values[i]);
    return run;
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
