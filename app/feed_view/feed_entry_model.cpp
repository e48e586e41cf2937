#include "feed_view/feed_entry_model.h"

#include "editorial_layout/event_card.h"
#include "news_data/news_category.h"

#include <QVariantMap>

namespace halcyra {

namespace {

QVariant storyValue(const NewsArticle& story, const StoryMarks& marks) {
    return QVariantMap{{QStringLiteral("articleId"), story.article_id()},
                       {QStringLiteral("title"), story.title()},
                       {QStringLiteral("read"), marks.read},
                       {QStringLiteral("saved"), marks.saved}};
}

} // namespace

FeedEntryModel::Shown FeedEntryModel::show(const Row& row) {
    Shown shown{row, {}, {}, {}};
    for (qsizetype i = 0; i < row.entry.stories.size(); ++i)
        shown.stories.append(storyValue(row.entry.stories[i], row.marks.value(i)));
    if (row.entry.event)
        shown.event = QVariant::fromValue(EventCard::make(*row.entry.event));
    if (row.entry.kind == FeedEntry::Kind::section)
        shown.sectionKey = NewsCategory::labelKey(row.entry.section);
    return shown;
}

void FeedEntryModel::update(const QList<Row>& rows) {
    const qsizetype oldSize = rows_.size();
    const qsizetype newSize = rows.size();
    qsizetype head = 0;
    while (head < oldSize && head < newSize && rows_[head].row.entry == rows[head].entry)
        ++head;
    qsizetype tail = 0;
    while (tail < oldSize - head && tail < newSize - head &&
           rows_[oldSize - 1 - tail].row.entry == rows[newSize - 1 - tail].entry)
        ++tail;

    if (const qsizetype removed = oldSize - head - tail; removed > 0) {
        beginRemoveRows({}, int(head), int(head + removed - 1));
        rows_.remove(head, removed);
        endRemoveRows();
    }
    if (const qsizetype inserted = newSize - head - tail; inserted > 0) {
        beginInsertRows({}, int(head), int(head + inserted - 1));
        for (qsizetype i = 0; i < inserted; ++i)
            rows_.insert(head + i, show(rows[head + i]));
        endInsertRows();
    }
    // Kept entries may be drawn differently now (narrow column, position, read and saved marks).
    const auto refresh = [this, &rows](qsizetype i) {
        if (rows_[i].row == rows[i])
            return;
        rows_[i] = show(rows[i]);
        emit dataChanged(index(int(i)), index(int(i)));
    };
    for (qsizetype i = 0; i < head; ++i)
        refresh(i);
    for (qsizetype i = newSize - tail; i < newSize; ++i)
        refresh(i);
}

int FeedEntryModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

QVariant FeedEntryModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Shown& shown = rows_[index.row()];
    switch (role) {
    case ControlRole:
        return int(shown.row.control);
    case StoriesRole:
        return shown.stories;
    case SectionKeyRole:
        return shown.sectionKey;
    case EventRole:
        return shown.event;
    default:
        return {};
    }
}

QHash<int, QByteArray> FeedEntryModel::roleNames() const {
    return {{ControlRole, "control"},
            {StoriesRole, "stories"},
            {SectionKeyRole, "sectionKey"},
            {EventRole, "event"}};
}

} // namespace halcyra
