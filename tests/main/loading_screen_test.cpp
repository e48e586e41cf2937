#include "root_fixture.h"

#include <SQLiteCpp/Database.h>

using namespace halcyra;

namespace {

class LoadingScreenTest : public RootFixture {
  protected:
    // Every item of the frame that runs something (an indicator, an animated image) and whether it runs.
    std::vector<std::pair<QQuickItem*, bool>> runners() const {
        std::vector<std::pair<QQuickItem*, bool>> found;
        QList<QQuickItem*> pending{frame()};
        while (!pending.isEmpty()) {
            QQuickItem* next = pending.takeLast();
            const QVariant running = next->property("running");
            if (running.isValid())
                found.emplace_back(next, running.toBool());
            pending += next->childItems();
        }
        return found;
    }

    int runningOutOfSight() const {
        int count = 0;
        for (const auto& [runner, running] : runners())
            count += running && !runner->isVisible();
        return count;
    }

    int runningInSight() const {
        int count = 0;
        for (const auto& [runner, running] : runners())
            count += running && runner->isVisible();
        return count;
    }
};

// An indicator that runs out of sight keeps the window redrawing every frame for as long as the program
// runs: once the shell replaces the loading screen, nothing may run out of sight.
TEST_F(LoadingScreenTest, TheIndicatorRunsOnlyWhileTheLoadingScreenIsShown) {
    ASSERT_NO_FATAL_FAILURE(launch());
    EXPECT_GT(runningInSight(), 0);

    ASSERT_TRUE(QTest::qWaitFor([this] { return shell() != nullptr; }));
    ASSERT_TRUE(waitForFrame());
    EXPECT_EQ(runningInSight(), 0);
    EXPECT_EQ(runningOutOfSight(), 0);

    // Shown again after an account change, it runs again until the shell is back.
    app->accountChanged();
    EXPECT_GT(runningInSight(), 0);
    ASSERT_TRUE(QTest::qWaitFor([this] { return app->regionReady() && shell(); }));
    EXPECT_EQ(runningOutOfSight(), 0);
}

// Without its settings the root cannot go on; instead of loading for ever, the window says what failed
// and where the database is.
TEST_F(LoadingScreenTest, ASettingsReadThatFailsIsShownWithTheCauseAndTheDatabase) {
    storeSettings({{"language", "de"}});
    {
        // The row of "language" cannot be read: SQLite fails the query with "integer overflow".
        SQLite::Database db(QDir(dataDirectory()).filePath(LocalNewsStore::fileName).toStdString(),
                            SQLite::OPEN_READWRITE);
        db.exec("ALTER TABLE local_settings RENAME TO local_settings_rows");
        db.exec("CREATE VIEW local_settings AS SELECT setting_key, CASE WHEN setting_key='language' THEN "
                "abs(-9223372036854775808) ELSE setting_value END AS setting_value FROM local_settings_rows");
    }
    ASSERT_NO_FATAL_FAILURE(start());

    QQuickItem* message = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        message = item(QStringLiteral("startFailure"));
        return message && message->isVisible();
    }));
    const QString text = message->property("text").toString();
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(app->store().databasePath()))) << qPrintable(text);
    EXPECT_TRUE(text.contains(u"integer overflow"_qs)) << qPrintable(text);
    EXPECT_EQ(runningInSight() + runningOutOfSight(), 0);
    EXPECT_FALSE(app->regionReady());
    EXPECT_EQ(shell(), nullptr);
}

} // namespace
