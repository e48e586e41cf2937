/*
 * Compares a new list of rows with the held one and tells the attached views only about what
 * differs. update() matches equal entries at both ends, replaces the stretch between them, then
 * redraws kept rows whose drawing changed. show() prepares the QML values whenever a row is
 * stored, and data() hands them out. The footer is not among the held rows: it is an extra row at
 * index entryCount(), so entries can change without touching it.
 */
#include "feed_view/feed_entry_model.h"

#include "editorial_layout/event_card.h"
#include "news_ui/category_label.h"
#include "news_ui/story_card.h"

#include <QLocale>

namespace halcyra {

FeedEntryModel::Shown FeedEntryModel::show(const Row& row) {
    Shown shown{row, {}, {}, {}};
    // The UI locale: the root makes it the default locale.
    const QLocale locale;
    for (qsizetype i = 0; i < row.entry.stories.size(); ++i) {
        // value() gives default marks, unread and unsaved, when the row has fewer marks than
        // stories.
        const StoryMarks marks = row.marks.value(i);
        shown.stories.append(
            QVariant::fromValue(StoryCard::make(row.entry.stories[i], locale, marks.read, marks.saved)));
    }
    if (row.entry.event)
        shown.event = QVariant::fromValue(EventCard::make(*row.entry.event));
    if (row.entry.kind == FeedEntry::Kind::section)
        shown.sectionKey = categoryLabel(row.entry.section);
    return shown;
}

void FeedEntryModel::update(const QList<Row>& rows) {
    const qsizetype oldSize = rows_.size();
    const qsizetype newSize = rows.size();
    qsizetype head = 0;
    // Only the entries are compared here; a changed control or mark is left to refresh() below.
    // Old A B C against new A X C gives a head of 1 and a tail of 1, so just B is replaced.
    while (head < oldSize && head < newSize && rows_[head].row.entry == rows[head].entry)
        ++head;
    qsizetype tail = 0;
    // The head is subtracted from both sizes so that no row is matched twice: old A A against new
    // A has a head of 1 and a tail of 0, and one row is removed.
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
    // Kept entries may be drawn differently now (narrow column, position, read and saved marks). A
    // row drawn by another control is replaced, since the list chooses a row's control only when it
    // creates the row.
    const auto refresh = [this, &rows](qsizetype i) {
        if (rows_[i].row == rows[i])
            return;
        if (rows_[i].row.control != rows[i].control) {
            beginRemoveRows({}, int(i), int(i));
            rows_.remove(i);
            endRemoveRows();
            beginInsertRows({}, int(i), int(i));
            rows_.insert(i, show(rows[i]));
            endInsertRows();
            return;
        }
        rows_[i] = show(rows[i]);
        emit dataChanged(index(int(i)), index(int(i)));
    };
    // By now rows_ has the new length, so one index fits both lists. The rows between head and
    // tail were just made and need no refresh.
    for (qsizetype i = 0; i < head; ++i)
        refresh(i);
    for (qsizetype i = newSize - tail; i < newSize; ++i)
        refresh(i);
}

void FeedEntryModel::setFooter(FeedDrawing::Footer footer) {
    if (footer == footer_)
        return;
    const int at = entryCount();
    // rowCount() reads footer_, so it may change only between the begin and end calls, or the
    // announced count would not match.
    if (footer_ == FeedDrawing::NoFooter) {
        beginInsertRows({}, at, at);
        footer_ = footer;
        endInsertRows();
    } else if (footer == FeedDrawing::NoFooter) {
        beginRemoveRows({}, at, at);
        footer_ = footer;
        endRemoveRows();
    } else {
        // One footer replaces another in place: the row count stays the same.
        footer_ = footer;
        emit dataChanged(index(at), index(at));
    }
}

int FeedEntryModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : entryCount() + (footer_ == FeedDrawing::NoFooter ? 0 : 1);
}

QVariant FeedEntryModel::data(const QModelIndex& index, int role) const {
    // checkIndex() tests the row against rowCount(), so the index entryCount() passes only while
    // the footer is shown, and below it rows_ is read within its bounds.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (index.row() == entryCount()) {
        switch (role) {
        case ControlRole:
            return int(FeedDrawing::ListFooter);
        case FooterRole:
            return int(footer_);
        case StoriesRole:
            return QVariantList();
        case SectionKeyRole:
            return QString();
        default:
            return {};
        }
    }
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
    case FooterRole:
        return int(FeedDrawing::NoFooter);
    default:
        return {};
    }
}

QHash<int, QByteArray> FeedEntryModel::roleNames() const {
    return {{ControlRole, "control"},
            {StoriesRole, "stories"},
            {SectionKeyRole, "sectionKey"},
            {EventRole, "event"},
            {FooterRole, "footer"}};
}

} // namespace halcyra
