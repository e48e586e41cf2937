/*
 * Holds the timeline's cards as a flat list model that is replaced as a whole, never row by row.
 */
#include "event_timeline_screen/event_node_model.h"

namespace halcyra {

void EventNodeModel::reset(QList<EventNodeCard> cards) {
    const int before = count();
    beginResetModel();
    cards_ = std::move(cards);
    endResetModel();
    // Sent after the reset has ended, so listeners find the new rows in place. Replacing eight
    // cards with eight others resets the model without this signal.
    if (count() != before)
        emit countChanged();
}

int EventNodeModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant EventNodeModel::data(const QModelIndex& index, int role) const {
    // This check keeps the row within cards_; card() makes no such check and relies on its caller.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) ||
        role != CardRole)
        return {};
    return QVariant::fromValue(cards_[index.row()]);
}

QHash<int, QByteArray> EventNodeModel::roleNames() const {
    return {{CardRole, "card"}};
}

} // namespace halcyra
