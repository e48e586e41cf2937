#pragma once

#include "reader_screen/reader_block_layout.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace halcyra {

// The rows of the reader's article text for QML, held in memory.
class ReaderBlockModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of the reader screen")

  public:
    enum Role {
        KindRole = Qt::UserRole + 1, // "text", "image" or "none"
        TypeRole,
        TextRole,
        HeadingRole,
        FontSizeRole,
        MediumRole,
        QuoteBoxRole,
        ImageUrlRole,
        CaptionRole,
        GapAfterRole,
    };

    using QAbstractListModel::QAbstractListModel;

    // Replaces the rows; nothing is signalled when they are the same.
    void setRows(std::vector<ReaderBlockRow> rows);
    const std::vector<ReaderBlockRow>& rows() const { return rows_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

  private:
    std::vector<ReaderBlockRow> rows_;
};

} // namespace halcyra
