#include "embedding/app_view_controller.h"

#include <QFile>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace halcyra;

namespace {

QUrl writeQml(const QTemporaryDir& dir, const QString& name, const QByteArray& text) {
    QFile file(dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    return QUrl::fromLocalFile(file.fileName());
}

} // namespace

TEST(AppViewController, RegistersServicesInOrderAndSkipsOnesThatFail) {
    PluginRegistrant registrant;
    const auto named = [](const char* name) {
        return [name] {
            auto service = std::make_unique<QObject>();
            service->setObjectName(name);
            return service;
        };
    };
    registrant.add("first", named("first"));
    registrant.add("broken", []() -> std::unique_ptr<QObject> { throw std::runtime_error("no backend"); });
    registrant.add("empty", [] { return std::unique_ptr<QObject>(); });
    registrant.add("last", named("last"));

    AppViewController controller;
    ::testing::internal::CaptureStderr();
    controller.registerPlugins(registrant);
    const std::string messages = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(controller.pluginNames(), QStringList({"first", "last"}));
    ASSERT_NE(controller.plugin("last"), nullptr);
    EXPECT_EQ(controller.plugin("last")->objectName(), QStringLiteral("last"));
    EXPECT_EQ(controller.plugin("broken"), nullptr);
    EXPECT_NE(messages.find("broken"), std::string::npos);
    EXPECT_NE(messages.find("no backend"), std::string::npos);
    EXPECT_NE(messages.find("empty"), std::string::npos);
}

TEST(AppViewController, LoadsTheRootIntoTheWindowFillingIt) {
    QTemporaryDir dir;
    QQuickWindow window;
    window.resize(640, 480);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    AppViewController controller;
    controller.showIn(window.contentItem());

    EXPECT_FALSE(controller.loadRoot(QUrl::fromLocalFile(dir.filePath("Missing.qml"))).isEmpty());
    EXPECT_FALSE(controller.loadRoot(writeQml(dir, "Broken.qml", "import QtQuick\nItem {")).isEmpty());
    EXPECT_FALSE(controller.loadRoot(writeQml(dir, "NotAnItem.qml", "import QtQml\nQtObject {}")).isEmpty());
    EXPECT_EQ(controller.rootItem(), nullptr);

    const QString error =
        controller.loadRoot(writeQml(dir, "Root.qml", "import QtQuick\nItem { objectName: \"root\" }"));
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    QQuickItem* root = controller.rootItem();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->parentItem(), controller.view());
    EXPECT_EQ(controller.view()->parentItem(), window.contentItem());
    EXPECT_EQ(root->size(), QSizeF(640, 480));
    window.resize(300, 200);
    EXPECT_TRUE(QTest::qWaitFor([&] { return root->size() == QSizeF(300, 200); }, 5000));

    // A new root replaces the old one.
    ASSERT_TRUE(controller.loadRoot(writeQml(dir, "Other.qml", "import QtQuick\nItem {}")).isEmpty());
    EXPECT_NE(controller.rootItem(), root);
    EXPECT_EQ(controller.view()->childItems().size(), 1);
}

// A root that started loading beforehand is loaded once it is asked for, at once, with the errors of
// one that did not load; what the preload finds is never shown by itself.
TEST(AppViewController, LoadsAPreloadedRoot) {
    QTemporaryDir dir;
    QQuickWindow window;
    AppViewController controller;
    controller.showIn(window.contentItem());

    const QUrl broken = writeQml(dir, "Broken.qml", "import QtQuick\nItem {");
    controller.preloadRoot(broken);
    EXPECT_FALSE(controller.loadRoot(broken).isEmpty());
    EXPECT_EQ(controller.rootItem(), nullptr);

    const QUrl root = writeQml(dir, "Root.qml",
                               "import QtQuick\nimport QtQuick.Controls\nControl { objectName: \"root\" }");
    controller.preloadRoot(root);
    EXPECT_EQ(controller.rootItem(), nullptr);
    const QString error = controller.loadRoot(root);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_NE(controller.rootItem(), nullptr);
    EXPECT_EQ(controller.rootItem()->objectName(), QStringLiteral("root"));
    EXPECT_EQ(controller.view()->childItems().size(), 1);
}
