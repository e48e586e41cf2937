/*
 * Drives FeedEntryModel directly, without a window or a server, and checks what a list attached to
 * it is told. Rows go in through `update`, the signals are counted by spies, and values come back
 * through `data` by role or through `row`. The footer is set apart from the entries and shows up
 * as one more row behind them.
 */
#include "editorial_layout/event_card.h"
#include "feed_test_support.h"
#include "feed_view/feed_entry_model.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace halcyra;
using namespace halcyra::testing;

namespace {

// The one default StoryMarks belongs to the one story of the entry; a test changes a row by giving
// it another control or other marks.
FeedEntryModel::Row storyRow(const QString& id, FeedDrawing::Control control = FeedDrawing::ArticleTile) {
    return {FeedEntry::story(feedStory(id)), control, {StoryMarks{}}};
}

} // namespace

TEST(FeedEntryModel, AnUpdateReplacesOnlyTheRowsThatChanged) {
    FeedEntryModel model;
    model.update({storyRow("a"), storyRow("b"), storyRow("c"), storyRow("d")});
    ASSERT_EQ(model.rowCount(), 4);

    // Attached after the first fill, so that its signals are not counted. The row signals carry
    // parent, first and last, which is why arguments 1 and 2 are read below.
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

    // Appended rows are inserted at the end.
    model.update({storyRow("a"), storyRow("b"), storyRow("c"), storyRow("d"), storyRow("e"), storyRow("f")});
    ASSERT_EQ(inserted.size(), 1);
    EXPECT_EQ(inserted[0][1].toInt(), 4);
    EXPECT_EQ(inserted[0][2].toInt(), 5);
    EXPECT_TRUE(removed.isEmpty());

    // A row in the middle replaced; a kept row drawn by another control (replaced too, as the list
    // picks a row's control only when it creates the row); a story marked read (changed in place).
    FeedEntryModel::Row readF = storyRow("f");
    readF.marks = {StoryMarks{.read = true}};
    model.update({storyRow("a", FeedDrawing::TextBrief), storyRow("b"), storyRow("x"), storyRow("d"),
                  storyRow("e"), readF});
    const auto span = [](const QList<QVariant>& signal) {
        return std::pair(signal[1].toInt(), signal[2].toInt());
    };
    // The spies keep counting across updates: `inserted[0]` is still the append, so two replaced
    // rows make three insertions. Row 2 is expected before row 0; going from the back, a
    // replacement leaves the numbers of the rows before it as they were.
    ASSERT_EQ(removed.size(), 2);
    EXPECT_EQ(span(removed[0]), std::pair(2, 2));
    EXPECT_EQ(span(removed[1]), std::pair(0, 0));
    ASSERT_EQ(inserted.size(), 3);
    EXPECT_EQ(span(inserted[1]), std::pair(2, 2));
    EXPECT_EQ(span(inserted[2]), std::pair(0, 0));
    // Only the marks of `f` differ, so its row 5 is kept and reported as changed.
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex().row(), 5);
    EXPECT_TRUE(reset.isEmpty());

    EXPECT_EQ(model.data(model.index(0), FeedEntryModel::ControlRole).toInt(), FeedDrawing::TextBrief);
    EXPECT_EQ(model.row(2).entry.stories.first().article_id(), "x");
    EXPECT_EQ(model.row(5).marks.first().read, true);

    model.update({});
    EXPECT_EQ(model.rowCount(), 0);
}

TEST(FeedEntryModel, RowsCarryTheirSectionKeyAndEvent) {
    FeedEntryModel model;
    const NewsEvent event({.event_id = QStringLiteral("e"),
                           .title = QStringLiteral("Floods"),
                           .report_count = 4,
                           .node_count = 2});
    model.update({{FeedEntry::heading(QStringLiteral("top")), FeedDrawing::SectionHeading, {}},
                  {FeedEntry::heading(QStringLiteral("latest")), FeedDrawing::SectionHeading, {}},
                  {FeedEntry::heading(QStringLiteral("sports")), FeedDrawing::SectionHeading, {}},
                  {FeedEntry::teaser(event), FeedDrawing::EventTeaser, {}}});
    const auto key = [&model](int row) {
        return model.data(model.index(row), FeedEntryModel::SectionKeyRole);
    };
    // `top` comes out as `headline`, while the other two section names pass through unchanged.
    EXPECT_EQ(key(0), "headline");
    EXPECT_EQ(key(1), "latest");
    EXPECT_EQ(key(2), "sports");
    const EventCard card = model.data(model.index(3), FeedEntryModel::EventRole).value<EventCard>();
    EXPECT_EQ(card.title, "Floods");
    EXPECT_EQ(card.reportCount, 4);
    EXPECT_EQ(card.nodeCount, 2);
}

TEST(FeedEntryModel, TheFooterRowFollowsTheEntriesAndSaysWhichFooter) {
    FeedEntryModel model;
    model.update({storyRow("a")});
    const QHash<int, QByteArray> roles = model.roleNames();
    EXPECT_EQ(roles.value(FeedEntryModel::FooterRole), "footer");
    model.setFooter(FeedDrawing::OfflineNotice);
    // One entry plus the footer makes two rows, so the footer is row 1. Another footer kind
    // changes that row's value, and `NoFooter` takes the row away again.
    ASSERT_EQ(model.rowCount(), 2);
    const auto at = [&model](int row, int role) { return model.data(model.index(row), role).toInt(); };
    EXPECT_EQ(at(1, FeedEntryModel::ControlRole), FeedDrawing::ListFooter);
    EXPECT_EQ(at(1, FeedEntryModel::FooterRole), FeedDrawing::OfflineNotice);
    model.setFooter(FeedDrawing::LoadingMore);
    EXPECT_EQ(at(1, FeedEntryModel::FooterRole), FeedDrawing::LoadingMore);
    model.setFooter(FeedDrawing::NoFooter);
    EXPECT_EQ(model.rowCount(), 1);
}
