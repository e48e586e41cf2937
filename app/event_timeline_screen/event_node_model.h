#pragma once

#include "event_timeline_screen/event_node_card.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

namespace halcyra {

// The visible nodes of a timeline as the list model its page draws: one row per node, each with its
// eventNodeCard (role "card"). Rows are held in memory; a new selection of nodes resets the model.
class EventNodeModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by its timeline")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

  public:
    enum Role { CardRole = Qt::UserRole + 1 };

    using QAbstractListModel::QAbstractListModel;

    void reset(QList<EventNodeCard> cards);

    int count() const { return int(cards_.size()); }
    const EventNodeCard& card(int row) const { return cards_[row]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

  signals:
    void countChanged();

  private:
    QList<EventNodeCard> cards_;
};

} // namespace halcyra
