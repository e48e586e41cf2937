#pragma once

#include "local_store/local_news_store.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

namespace halcyra {

// The followed events as the list model the followed-events page draws, in the order given (newest
// first): roles "eventId" and "title". Rows are held in memory.
class FollowedEventModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by its screen")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

  public:
    enum Role { EventIdRole = Qt::UserRole + 1, TitleRole };

    using QAbstractListModel::QAbstractListModel;

    void reset(QList<LocalNewsStore::FollowedEvent> rows);

    int count() const { return int(rows_.size()); }
    const LocalNewsStore::FollowedEvent& row(int index) const { return rows_[index]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

  signals:
    void countChanged();

  private:
    QList<LocalNewsStore::FollowedEvent> rows_;
};

} // namespace halcyra
