#include "shell_story_fixture.h"

namespace halcyra::testing {
namespace {

// Reading with the keyboard in the real window: 900 wide a story is pushed as a page, 1280 wide it
// opens beside the list.
class ReaderKeyboardTest : public ShellStoryFixture, public ::testing::WithParamInterface<int> {
  protected:
    // The reader on top.
    ReaderScreen* openedReader() const {
        if (navigator().depth() > 0)
            return qobject_cast<ReaderScreen*>(navigator().controllerAt(navigator().depth() - 1));
        return controller()->reader();
    }
    // The reader that shows the story has its text and has finished sliding in.
    bool readerShown() {
        return QTest::qWaitFor([this] {
                   ReaderScreen* reader = openedReader();
                   QQuickItem* text = content();
                   QQuickItem* stack = item(QStringLiteral("navigation"));
                   return reader && !reader->loading() && text && text->isVisible() && maxScroll() > 1000 &&
                          !(stack && stack->property("busy").toBool());
               }) &&
               waitForFrame();
    }
    QQuickItem* content() const { return item(QStringLiteral("readerContent")); }
    double at() const { return content()->property("contentY").toDouble(); }
    double maxScroll() const { return content()->property("maxScroll").toDouble(); }
    bool readerClosed() {
        return QTest::qWaitFor(
            [this] { return navigator().depth() == 0 && controller()->reader() == nullptr; });
    }
    // A paragraph of the article that is fully in view.
    QQuickItem* paragraphInView() const {
        QList<QQuickItem*> pending{content()};
        const QRectF view = content()->mapRectToScene(content()->boundingRect());
        while (!pending.isEmpty()) {
            QQuickItem* next = pending.takeFirst();
            if (next->objectName() == u"readerParagraph" && next->isVisible() &&
                view.contains(next->mapRectToScene(next->boundingRect())))
                return next;
            pending += next->childItems();
        }
        return nullptr;
    }
};

// Enter on a card opens its story with the focus in the reader: the keys scroll it at once and the
// reading progress is stored. After a click into its text (the focus having gone back to the list)
// the keys still scroll the story, and the mouse still selects text. Escape goes back to the very
// card (the list may have drawn it anew with its read mark); a click on it opens the story again, and
// Alt+Left goes back to it as well.
TEST_P(ReaderKeyboardTest, KeysScrollTheStoryAndBackReturnsToItsCard) {
    ASSERT_NO_FATAL_FAILURE(startWithStories(GetParam()));
    const QString title = QStringLiteral("Story s3");
    ASSERT_TRUE(tabTo(title));

    QTest::keyClick(window.get(), Qt::Key_Return);
    ASSERT_TRUE(readerShown());
    EXPECT_EQ(navigator().depth(), GetParam() < 960 ? 1 : 0);
    EXPECT_TRUE(inside(window->activeFocusItem(), QStringLiteral("readerScreen")))
        << qPrintable(window->activeFocusItem() ? window->activeFocusItem()->objectName() : QString());
    EXPECT_EQ(at(), 0);

    struct Press {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int direction; // 1: further down, -1: back up
    };
    for (const Press press :
         {Press{Qt::Key_PageDown, {}, 1}, Press{Qt::Key_Space, {}, 1}, Press{Qt::Key_Down, {}, 1},
          Press{Qt::Key_Up, {}, -1}, Press{Qt::Key_Space, Qt::ShiftModifier, -1},
          Press{Qt::Key_PageDown, {}, 1}, Press{Qt::Key_PageUp, {}, -1}}) {
        const double before = at();
        QTest::keyClick(window.get(), press.key, press.modifiers);
        EXPECT_EQ(at() > before   ? 1
                  : at() < before ? -1
                                  : 0,
                  press.direction)
            << QKeySequence(press.key | press.modifiers).toString().toStdString() << " from " << before;
    }
    QTest::keyClick(window.get(), Qt::Key_End);
    EXPECT_DOUBLE_EQ(at(), maxScroll());
    const auto state = app->store().storyState(QStringLiteral("s3"));
    ASSERT_TRUE(state);
    EXPECT_GT(state->progress, 0) << "the first scroll is written at once";
    QTest::keyClick(window.get(), Qt::Key_Home);
    EXPECT_EQ(at(), 0);

    // The focus back on the card, as after a click on the list beside the reader, or as it stayed
    // under a pushed reader: a click into the text brings the keys back to the story.
    QQuickItem* card = cardTitled(title, true);
    ASSERT_NE(card, nullptr);
    card->forceActiveFocus();
    QTest::keyClick(window.get(), Qt::Key_PageDown);
    ASSERT_EQ(at(), 0) << "the keys go to the list";
    QQuickItem* paragraph = paragraphInView();
    ASSERT_NE(paragraph, nullptr);
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, centreOf(paragraph));
    QTest::keyClick(window.get(), Qt::Key_PageDown);
    EXPECT_GT(at(), 0);

    // Dragging across a paragraph selects its text; the keys still scroll afterwards.
    paragraph = paragraphInView();
    ASSERT_NE(paragraph, nullptr);
    const QPoint start = paragraph->mapToScene(QPointF(4, 8)).toPoint();
    QTest::mousePress(window.get(), Qt::LeftButton, {}, start);
    for (int x = 20; x <= 200; x += 20)
        QTest::mouseMove(window.get(), start + QPoint(x, 0));
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, start + QPoint(200, 0));
    EXPECT_FALSE(paragraph->property("selectedText").toString().isEmpty());
    const double selectedAt = at();
    QTest::keyClick(window.get(), Qt::Key_PageDown);
    EXPECT_GT(at(), selectedAt);

    QTest::keyClick(window.get(), Qt::Key_Escape);
    ASSERT_TRUE(readerClosed());
    ASSERT_TRUE(waitForFrame());
    EXPECT_EQ(focusedName(), title);
    EXPECT_EQ(window->activeFocusItem(), cardTitled(title));

    card = cardTitled(title);
    ASSERT_NE(card, nullptr);
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, centreOf(card));
    ASSERT_TRUE(readerShown());
    EXPECT_TRUE(inside(window->activeFocusItem(), QStringLiteral("readerScreen")));
    const double opened = at();
    QTest::keyClick(window.get(), Qt::Key_PageDown);
    EXPECT_GT(at(), opened);
    QTest::keyClick(window.get(), Qt::Key_Left, Qt::AltModifier);
    ASSERT_TRUE(readerClosed());
    ASSERT_TRUE(waitForFrame());
    EXPECT_EQ(focusedName(), title);
    EXPECT_EQ(window->activeFocusItem(), cardTitled(title));
}

INSTANTIATE_TEST_SUITE_P(PushedAndBeside, ReaderKeyboardTest, ::testing::Values(900, 1280));

} // namespace
} // namespace halcyra::testing
