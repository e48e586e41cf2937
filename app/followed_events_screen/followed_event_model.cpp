/*
 * Serves a list held in memory to Qt views; reset() replaces the rows as a whole, and data() reads
 * them by row and role.
 */
#include "followed_events_screen/followed_event_model.h"

namespace halcyra {

void FollowedEventModel::reset(QList<LocalNewsStore::FollowedEvent> rows) {
    const int before = count();
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
    // Emitted after the reset has ended, so a listener reads the new rows, and skipped when the
    // old and new lists have equal length.
    if (count() != before)
        emit countChanged();
}

int FollowedEventModel::rowCount(const QModelIndex& parent) const {
    // A flat list: rows have no children, so a valid parent reports 0.
    return parent.isValid() ? 0 : count();
}

QVariant FollowedEventModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const LocalNewsStore::FollowedEvent& row = rows_[index.row()];
    switch (role) {
    case EventIdRole:
        return row.event_id;
    case TitleRole:
        return row.title;
    default:
        return {};
    }
}

QHash<int, QByteArray> FollowedEventModel::roleNames() const {
    return {{EventIdRole, "eventId"}, {TitleRole, "title"}};
}

} // namespace halcyra
