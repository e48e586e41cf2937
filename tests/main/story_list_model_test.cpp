#include "main/story_list_model.h"

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <vector>

namespace halcyra {
namespace {

NewsArticle story(const QString& id) {
    NewsArticle::Fields fields;
    fields.article_id = id;
    fields.title = QStringLiteral("Story ") + id;
    fields.source_name = QStringLiteral("Publisher");
    fields.language = QStringLiteral("en");
    return NewsArticle(std::move(fields));
}

QList<NewsArticle> stories(const QStringList& ids) {
    QList<NewsArticle> list;
    for (const QString& id : ids)
        list.append(story(id));
    return list;
}

QStringList idsIn(const StoryListModel& model) {
    QStringList ids;
    for (int row = 0; row < model.rowCount(); ++row)
        ids.append(model.data(model.index(row), StoryListModel::StoryRole).value<StoryCard>().articleId());
    return ids;
}

// A list updated in place ends as the new list, without a reset. The rows of the longest run of
// stories that kept their order stay the same rows (a view keeps their delegates, its current row and
// its place); a story that moved is taken out and put in again.
TEST(StoryListModel, UpdatesInPlaceWithoutAReset) {
    struct Row {
        const char* name;
        QStringList before;
        QStringList after;
        QStringList staying;
    };
    const std::vector<Row> rows = {
        {"the same", {"a", "b", "c"}, {"a", "b", "c"}, {"a", "b", "c"}},
        {"from nothing", {}, {"a", "b"}, {}},
        {"to nothing", {"a", "b"}, {}, {}},
        {"one removed above", {"a", "b", "c", "d"}, {"b", "c", "d"}, {"b", "c", "d"}},
        {"a run removed in the middle", {"a", "b", "c", "d", "e"}, {"a", "e"}, {"a", "e"}},
        {"one added on top", {"b", "c"}, {"a", "b", "c"}, {"b", "c"}},
        {"added and removed", {"a", "b", "c"}, {"x", "b", "y", "c", "z"}, {"b", "c"}},
        {"one read, so listed first",
         {"a", "b", "c", "d", "e"},
         {"c", "a", "b", "d", "e"},
         {"a", "b", "d", "e"}},
        {"moved to the end", {"a", "b", "c", "d"}, {"b", "c", "d", "a"}, {"b", "c", "d"}},
        {"reversed", {"a", "b", "c", "d"}, {"d", "c", "b", "a"}, {"a"}},
        {"listed twice before", {"a", "b", "a", "c"}, {"a", "b", "c"}, {"a", "b", "c"}},
        {"listed twice after", {"a", "b"}, {"b", "a", "b"}, {"a"}},
        {"all new", {"a", "b"}, {"c", "d", "e"}, {}},
    };
    for (const Row& row : rows) {
        StoryListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        model.set(stories(row.before), {}, {}, QLocale::c());
        std::vector<std::pair<QString, QPersistentModelIndex>> staying;
        std::vector<QPersistentModelIndex> leaving;
        for (int i = 0; i < row.before.size(); ++i) {
            if (!row.staying.contains(row.before[i]))
                leaving.emplace_back(model.index(i));
            else if (row.before.indexOf(row.before[i]) == i)
                staying.emplace_back(row.before[i], QPersistentModelIndex(model.index(i)));
        }
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy counts(&model, &StoryListModel::countChanged);

        model.update(stories(row.after), {}, {}, QLocale::c());
        EXPECT_EQ(idsIn(model), row.after) << row.name;
        EXPECT_EQ(model.count(), row.after.size()) << row.name;
        EXPECT_EQ(resets.size(), 0) << row.name;
        EXPECT_EQ(counts.size(), row.before.size() == row.after.size() ? 0 : 1) << row.name;
        for (const auto& [id, index] : staying) {
            ASSERT_TRUE(index.isValid()) << row.name << " " << qPrintable(id);
            EXPECT_EQ(model.story(index.row()).article_id(), id) << row.name;
        }
        for (const QPersistentModelIndex& index : leaving)
            EXPECT_FALSE(index.isValid()) << row.name << " row " << index.row();
    }
}

// A story that is now read or saved changes its row, and only that row.
TEST(StoryListModel, ChangedMarksChangeTheirRowsOnly) {
    StoryListModel model;
    model.set(stories({"a", "b", "c"}), {}, {}, QLocale::c());
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);

    model.update(stories({"a", "b", "c"}), {QStringLiteral("b")}, {QStringLiteral("c")}, QLocale::c());
    ASSERT_EQ(changes.size(), 2);
    EXPECT_EQ(changes[0][0].value<QModelIndex>().row(), 1);
    EXPECT_EQ(changes[1][0].value<QModelIndex>().row(), 2);
    EXPECT_TRUE(model.data(model.index(1), StoryListModel::StoryRole).value<StoryCard>().read());
    EXPECT_TRUE(model.data(model.index(2), StoryListModel::StoryRole).value<StoryCard>().saved());

    changes.clear();
    model.update(stories({"a", "b", "c"}), {QStringLiteral("b")}, {QStringLiteral("c")}, QLocale::c());
    EXPECT_TRUE(changes.isEmpty());
}

} // namespace
} // namespace halcyra
