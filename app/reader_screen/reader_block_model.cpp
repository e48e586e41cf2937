/*
 * Serves the laid-out rows to QML, one role for each value a delegate reads. Rows are replaced as
 * a whole, never edited one at a time.
 */
#include "reader_screen/reader_block_model.h"

namespace halcyra {

namespace {

QString kindName(ReaderBlockRow::Kind kind) {
    switch (kind) {
    case ReaderBlockRow::Kind::text:
        return QStringLiteral("text");
    case ReaderBlockRow::Kind::image:
        return QStringLiteral("image");
    case ReaderBlockRow::Kind::none:
        break;
    }
    return QStringLiteral("none");
}

} // namespace

void ReaderBlockModel::setRows(std::vector<ReaderBlockRow> rows) {
    // A reset makes views rebuild their delegates, so an equal list, as a repeated layout often
    // yields, must not cause one.
    if (rows == rows_)
        return;
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int ReaderBlockModel::rowCount(const QModelIndex& parent) const {
    // A list has no children: a valid parent is one of its rows and must report none.
    return parent.isValid() ? 0 : int(rows_.size());
}

QVariant ReaderBlockModel::data(const QModelIndex& index, int role) const {
    // Checked before the cast to an unsigned index, where a negative row would become a huge one.
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount())
        return {};
    const ReaderBlockRow& row = rows_[std::size_t(index.row())];
    switch (role) {
    case KindRole:
        return kindName(row.kind);
    case TypeRole:
        return row.type;
    case TextRole:
    case Qt::DisplayRole:
        return row.text;
    case HeadingRole:
        return row.heading();
    case FontSizeRole:
        return row.fontSize;
    case MediumRole:
        return row.medium;
    case QuoteBoxRole:
        return row.quoteBox;
    case ImageUrlRole:
        return row.imageUrl;
    case CaptionRole:
        return row.caption;
    case GapAfterRole:
        return row.gapAfter;
    default:
        return {};
    }
}

QHash<int, QByteArray> ReaderBlockModel::roleNames() const {
    // These names are what QML delegates bind to, so renaming one breaks the bindings without a
    // C++ compile error.
    return {{KindRole, "kind"},         {TypeRole, "blockType"},    {TextRole, "text"},
            {HeadingRole, "heading"},   {FontSizeRole, "fontSize"}, {MediumRole, "medium"},
            {QuoteBoxRole, "quoteBox"}, {ImageUrlRole, "imageUrl"}, {CaptionRole, "caption"},
            {GapAfterRole, "gapAfter"}};
}

} // namespace halcyra
