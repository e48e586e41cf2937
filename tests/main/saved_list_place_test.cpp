#include "shell_story_fixture.h"

namespace halcyra::testing {
namespace {

// The saved list keeps its place when it is loaded again: after a story read from it and when Saved is
// chosen again, also when its contents changed meanwhile.
class SavedListPlaceTest : public ShellStoryFixture {
  protected:
    QQuickItem* list() const { return item(QStringLiteral("savedList")); }
    double at() const { return list()->property("contentY").toDouble(); }
    int currentIndex() const { return list()->property("currentIndex").toInt(); }
    // The title of the story in the list's current row.
    QString currentTitle() const {
        auto* current = list()->property("currentItem").value<QQuickItem*>();
        return current ? current->property("text").toString() : QString();
    }
    // The title of the story at the top of the visible part of the list.
    QString topTitle() const {
        int row = -1;
        QMetaObject::invokeMethod(list(), "indexAt", Q_RETURN_ARG(int, row), Q_ARG(qreal, 10.0),
                                  Q_ARG(qreal, at() + 1));
        return row >= 0 ? controller()->savedStories()->story(row).title() : QString();
    }

    // Every story saved, and the saved list shown in a window 900 wide.
    void showEverySavedStory() {
        ASSERT_NO_FATAL_FAILURE(startWithStories(900));
        for (int i = 1; i <= storyCount; ++i)
            app->store().updateStory(story(i), {.saved = true});
        QMetaObject::invokeMethod(item(QStringLiteral("sidebar_saved")), "clicked");
        ASSERT_TRUE(
            QTest::qWaitFor([this] { return list() && list()->property("count").toInt() == storyCount; }));
        ASSERT_TRUE(waitForFrame());
    }
};

// Scrolled with the mouse (no current row is chosen), the list stays where it is when Saved is
// chosen again, also when a story above what is shown is no longer saved.
TEST_F(SavedListPlaceTest, TheScrolledListStaysWhereItIs) {
    ASSERT_NO_FATAL_FAILURE(showEverySavedStory());
    list()->setProperty("contentY", 900);
    ASSERT_TRUE(waitForFrame());
    const QString top = topTitle();
    ASSERT_FALSE(top.isEmpty());

    QMetaObject::invokeMethod(item(QStringLiteral("sidebar_saved")), "clicked");
    ASSERT_TRUE(waitForFrame());
    EXPECT_EQ(at(), 900);
    EXPECT_EQ(topTitle(), top);

    app->store().updateStory(story(29), {.saved = false}); // listed second
    QMetaObject::invokeMethod(item(QStringLiteral("sidebar_saved")), "clicked");
    ASSERT_TRUE(waitForFrame());
    EXPECT_EQ(list()->property("count").toInt(), storyCount - 1);
    EXPECT_EQ(topTitle(), top);

    // The other list starts from its top.
    QMetaObject::invokeMethod(item(QStringLiteral("segment_readLater")), "clicked");
    ASSERT_TRUE(waitForFrame());
    QMetaObject::invokeMethod(item(QStringLiteral("segment_saved")), "clicked");
    ASSERT_TRUE(waitForFrame());
    EXPECT_EQ(at(), list()->property("originY").toDouble());
}

// Walked with the keyboard, the list keeps its current row, the very tile with the focus, when Saved
// is chosen again. A story read from it is listed first afterwards (it was stored last): the list
// stays where it was, and its place, the current row with the focus, goes to the story below it.
TEST_F(SavedListPlaceTest, TheCurrentRowStaysInPlace) {
    ASSERT_NO_FATAL_FAILURE(showEverySavedStory());

    const QString chosen = QStringLiteral("Story s16");
    ASSERT_TRUE(tabTo(chosen));
    const QPointer<QQuickItem> tile = window->activeFocusItem();
    const double position = at();
    const int current = currentIndex();
    ASSERT_GT(position, 0) << "the list scrolled to keep the tile in view";
    EXPECT_EQ(currentTitle(), chosen);

    QMetaObject::invokeMethod(item(QStringLiteral("sidebar_saved")), "clicked");
    ASSERT_TRUE(waitForFrame());
    EXPECT_EQ(at(), position);
    EXPECT_EQ(currentIndex(), current);
    EXPECT_EQ(window->activeFocusItem(), tile.data()) << qPrintable(focusedName());

    QTest::keyClick(window.get(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([this] { return navigator().depth() == 1; }));
    ASSERT_TRUE(waitForFrame());
    QTest::keyClick(window.get(), Qt::Key_Escape);
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return controller()->savedList().first().title() == u"Story s16"; }));
    ASSERT_TRUE(waitForFrame());
    EXPECT_EQ(at(), position);
    EXPECT_EQ(currentIndex(), current + 1) << "one row more above it, the one read";
    EXPECT_EQ(currentTitle(), u"Story s15");
    EXPECT_EQ(focusedName(), u"Story s15");
}

} // namespace
} // namespace halcyra::testing
