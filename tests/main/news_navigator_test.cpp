#include "main/news_navigator.h"
#include "root_fixture.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace halcyra {
namespace {

// Pushes a page and records when it has closed.
std::shared_ptr<bool> startPush(NewsNavigator& navigator, const QString& page, QObject* controller) {
    auto done = std::make_shared<bool>(false);
    navigator.push(page, controller, [done] { *done = true; });
    return done;
}

QObject* namedController(const char* name) {
    auto* controller = new QObject;
    controller->setObjectName(QString::fromLatin1(name));
    return controller;
}

// Without a view: a push hears when its page leaves; closing a page removes the pages above it too,
// and controllers go once their page has left.
TEST(NewsNavigator, PushHearsWhenItsPageLeavesTheStack) {
    NewsNavigator navigator;
    QPointer<QObject> first = namedController("first");
    QPointer<QObject> second = namedController("second");
    QPointer<QObject> third = namedController("third");
    const auto firstDone = startPush(navigator, u"A"_qs, first);
    const auto secondDone = startPush(navigator, u"B"_qs, second);
    const auto thirdDone = startPush(navigator, u"C"_qs, third);
    ASSERT_EQ(navigator.depth(), 3);
    EXPECT_EQ(navigator.pageAt(1), u"B"_qs);
    EXPECT_EQ(navigator.controllerAt(2), third.data());

    navigator.back();
    EXPECT_EQ(navigator.depth(), 2);
    EXPECT_FALSE(*thirdDone); // completes on a later turn of the event loop
    EXPECT_TRUE(QTest::qWaitFor([&] { return *thirdDone && third.isNull(); }));
    EXPECT_FALSE(*secondDone);

    navigator.close(first);
    EXPECT_EQ(navigator.depth(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return *firstDone && *secondDone; }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return first.isNull() && second.isNull(); }));

    navigator.close(first); // already gone: nothing happens
    navigator.back();
    EXPECT_EQ(navigator.depth(), 0);
}

// A page that has closed may push again at once (a screen that opens the next one when it closes).
TEST(NewsNavigator, AClosedPageMayPushTheNextOne) {
    NewsNavigator navigator;
    auto reopened = std::make_shared<bool>(false);
    navigator.push(u"A"_qs, new QObject, [&navigator, reopened] {
        *reopened = true;
        navigator.push(u"B"_qs, new QObject);
    });
    const auto upperDone = startPush(navigator, u"C"_qs, new QObject);
    navigator.popToFirst();
    EXPECT_EQ(navigator.depth(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return *reopened && *upperDone; }));
    ASSERT_EQ(navigator.depth(), 1);
    EXPECT_EQ(navigator.pageAt(0), u"B"_qs);
}

// A page still open when the navigator goes never reports its closing, and what its callback holds
// goes with the navigator: nothing waits for a page that can no longer close.
TEST(NewsNavigator, WhatAnOpenPageWaitsWithGoesWithTheNavigator) {
    auto held = std::make_shared<bool>(false);
    const std::weak_ptr<bool> watched = held;
    QPointer<QObject> controller = namedController("open");
    {
        NewsNavigator navigator;
        navigator.push(u"A"_qs, controller, [held = std::move(held)] { *held = true; });
    }
    EXPECT_TRUE(watched.expired());
    EXPECT_TRUE(controller.isNull());
    QCoreApplication::processEvents();
}

class NewsNavigatorWindowTest : public RootFixture {};

// In the window the stack view follows the navigator; a page's own back button closes it, and its
// controller outlives the page's last frame.
TEST_F(NewsNavigatorWindowTest, TheWindowShowsAndRemovesPushedPages) {
    ASSERT_NO_FATAL_FAILURE(startReady());
    NewsNavigator& navigator = *app->navigator();
    QPointer<QObject> controller = namedController("Settings");
    const auto done = startPush(navigator, u"PendingScreen"_qs, controller);
    ASSERT_TRUE(QTest::qWaitFor([this] { return navigationDepth() == 2; }));
    QQuickItem* back = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (back = item(u"backButton"_qs)) != nullptr; }));
    EXPECT_EQ(controller->parent(), item(u"pendingScreen"_qs));

    QMetaObject::invokeMethod(back, "clicked");
    EXPECT_EQ(navigator.depth(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return *done && controller.isNull(); }));
    EXPECT_EQ(navigationDepth(), 1);
}

// The names of the alerts a screen reader finds in the window.
QStringList alertNames(QAccessibleInterface* node) {
    QStringList names;
    if (!node)
        return names;
    if (node->role() == QAccessible::AlertMessage)
        names.append(node->text(QAccessible::Name));
    for (int i = 0; i < node->childCount(); ++i)
        names += alertNames(node->child(i));
    return names;
}

TEST_F(NewsNavigatorWindowTest, MessagesAppearAtTheBottomOfTheWindow) {
    ASSERT_NO_FATAL_FAILURE(startReady());
    QAccessibleInterface* windowNode = QAccessible::queryAccessibleInterface(window.get());
    // Between messages (and with the loading screen gone) there is no empty alert to find.
    EXPECT_FALSE(alertNames(windowNode).contains(QString()));
    EXPECT_FALSE(alertNames(windowNode).contains(u"Could not open the page"_qs));

    app->navigator()->showMessage(u"Could not open the page"_qs);
    QQuickItem* message = item(u"transientMessage"_qs);
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->isVisible());
    EXPECT_EQ(item(u"transientMessageText"_qs)->property("text").toString(), u"Could not open the page"_qs);
    EXPECT_TRUE(alertNames(windowNode).contains(u"Could not open the page"_qs));
}

} // namespace
} // namespace halcyra
