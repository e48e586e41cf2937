#pragma once

// The entries of a feed as the list model that FeedView.qml draws, followed by one footer row while
// the footer is shown. Rows are held in memory with their QML values made once; rowCount() and
// data() only read them. An update keeps the rows that did not change (the same entry and drawing)
// and replaces only the ones between the unchanged start and end, so the list keeps its place while
// pages are appended.

#include "feed_view/feed_drawing.h"
#include "feed_view/feed_entry.h"

#include <QAbstractListModel>
#include <QList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace halcyra {

// What a story card says about the story's state on this device.
struct StoryMarks {
    bool read = false;
    bool saved = false;
    bool operator==(const StoryMarks&) const = default;
};

class FeedEntryModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by its feed")

  public:
    enum Role {
        ControlRole = Qt::UserRole + 1, // FeedDrawing::Control
        StoriesRole,                    // list of StoryCard
        SectionKeyRole,                 // the catalogue key of a section heading
        EventRole,                      // EventCard
        FooterRole,                     // FeedDrawing::Footer of the footer row
    };

    struct Row {
        FeedEntry entry;
        FeedDrawing::Control control = FeedDrawing::ArticleTile;
        QList<StoryMarks> marks{}; // one per story of the entry
        bool operator==(const Row&) const = default;
    };

    using QAbstractListModel::QAbstractListModel;

    void update(const QList<Row>& rows);
    void setFooter(FeedDrawing::Footer footer);
    FeedDrawing::Footer footer() const { return footer_; }

    // The entries, without the footer row.
    int entryCount() const { return int(rows_.size()); }
    const Row& row(int index) const { return rows_[index].row; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

  private:
    struct Shown {
        Row row;
        QVariantList stories;
        QVariant event;
        QString sectionKey;
    };
    static Shown show(const Row& row);

    QList<Shown> rows_;
    FeedDrawing::Footer footer_ = FeedDrawing::NoFooter;
};

} // namespace halcyra
