/*
 * Runs AppViewController against real QML files in a temporary directory: registering services,
 * loading a root item, preloading one, and keeping the engine off the network. Factories in a
 * PluginRegistrant become plugins that can be looked up by name. A root goes through loadRoot,
 * which returns an empty text on success and the error otherwise, and then hangs below the
 * controller's view. The loading tests call showIn first, so that the view already has a parent in
 * the window.
 */
#include "embedding/app_view_controller.h"
#include "support/local_http_server.h"

#include <QFile>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace halcyra;

namespace {

// The QFile closes when it goes out of scope at the return, so the text is completely written
// before a caller can load the URL. The temporary directory has to live until the loading is done.
QUrl writeQml(const QTemporaryDir& dir, const QString& name, const QByteArray& text) {
    QFile file(dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    return QUrl::fromLocalFile(file.fileName());
}

} // namespace

TEST(AppViewController, RegistersServicesInOrderAndSkipsOnesThatFail) {
    PluginRegistrant registrant;
    // Calling named only fixes the name; the service is made when the inner lambda runs, and
    // ownership passes to whoever called it.
    const auto named = [](const char* name) {
        return [name] {
            auto service = std::make_unique<QObject>();
            service->setObjectName(name);
            return service;
        };
    };
    registrant.add("first", named("first"));
    // The return type is spelled out because a lambda that only throws would be deduced as
    // returning void. This factory and the one returning null stand before "last" to show that a
    // failure does not stop the services after it.
    registrant.add("broken", []() -> std::unique_ptr<QObject> { throw std::runtime_error("no backend"); });
    registrant.add("empty", [] { return std::unique_ptr<QObject>(); });
    registrant.add("last", named("last"));

    AppViewController controller;
    ::testing::internal::CaptureStderr();
    controller.registerPlugins(registrant);
    // Capturing ends before the checks, so that their own output is not swallowed. The text has to
    // name both skipped services and carry the exception's message.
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

    // Three ways to fail: no such file, a syntax error, and a valid document whose root is no
    // Item. After all of them there must still be no root item.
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
    // Root.qml sets no size of its own, so these numbers can only come from filling the window.
    EXPECT_EQ(root->size(), QSizeF(640, 480));
    window.resize(300, 200);
    // The new size may reach the root only through later events, so it is polled for instead of
    // read at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return root->size() == QSizeF(300, 200); }, 5000));

    // A new root replaces the old one.
    ASSERT_TRUE(controller.loadRoot(writeQml(dir, "Other.qml", "import QtQuick\nItem {}")).isEmpty());
    EXPECT_NE(controller.rootItem(), root);
    // One child means that the old root has left the view and does not lie beneath the new one.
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
    // An error found while preloading has to come out of the loadRoot call for the same URL, or
    // the caller would take the broken root for a loaded one.
    EXPECT_FALSE(controller.loadRoot(broken).isEmpty());
    EXPECT_EQ(controller.rootItem(), nullptr);

    const QUrl root = writeQml(dir, "Root.qml",
                               "import QtQuick\nimport QtQuick.Controls\nControl { objectName: \"root\" }");
    // The same controller is used again, which shows that a failed preload does not block a later
    // one.
    controller.preloadRoot(root);
    EXPECT_EQ(controller.rootItem(), nullptr);
    const QString error = controller.loadRoot(root);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_NE(controller.rootItem(), nullptr);
    EXPECT_EQ(controller.rootItem()->objectName(), QStringLiteral("root"));
    EXPECT_EQ(controller.view()->childItems().size(), 1);
}

// QML fetches nothing from the network by itself: an Image, a Loader or a request of its own pointed at
// an http address fails without the server hearing of it, while the program's own files still load.
TEST(AppViewController, TheEngineFetchesNoAddressByItself) {
    halcyra::testing::LocalHttpServer server;
    // Both routes would answer 200, so the failures checked below cannot come from a missing
    // resource.
    server.route("/picture.png", {200, {{"Content-Type", "image/png"}}, "not really a picture"});
    server.route("/Page.qml", {200, {{"Content-Type", "text/plain"}}, "import QtQuick\nItem {}"});
    QTemporaryDir dir;
    // Has to lie beside Root.qml, because the relative source "Local.qml" is resolved against the
    // document that names it.
    writeQml(dir, "Local.qml", "import QtQuick\nItem { objectName: \"local\" }");
    // The root copies the states of its children into properties that the test can read by name.
    // %1 occurs twice and arg fills in both places, so the Image and the request share the
    // picture's address, while %2 goes to the remote Loader.
    const QString root = QStringLiteral(R"(import QtQuick
Item {
    property int imageStatus: picture.status
    property int loaderStatus: remote.status
    property int requestState: 0
    property int requestStatus: -1
    Image { id: picture; source: "%1" }
    Loader { id: remote; source: "%2" }
    Loader { objectName: "localLoader"; source: "Local.qml" }
    Component.onCompleted: {
        const request = new XMLHttpRequest();
        request.onreadystatechange = () => {
            requestState = request.readyState;
            if (request.readyState === XMLHttpRequest.DONE)
                requestStatus = request.status;
        };
        request.open("GET", "%1");
        request.send();
    }
})")
                             .arg(server.url("/picture.png"), server.url("/Page.qml"));
    QQuickWindow window;
    AppViewController controller;
    controller.showIn(window.contentItem());
    ASSERT_TRUE(controller.loadRoot(writeQml(dir, "Root.qml", root.toUtf8())).isEmpty());
    QQuickItem* item = controller.rootItem();
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return item->property("imageStatus").toInt() == 3 && item->property("loaderStatus").toInt() == 3 &&
               item->property("requestState").toInt() == 4;
    }, 5000)); // Image.Error, Loader.Error, XMLHttpRequest.DONE
    // The property starts at -1, so 0 shows that the handler did run at DONE and found no HTTP
    // status.
    EXPECT_EQ(item->property("requestStatus").toInt(), 0);
    EXPECT_EQ(server.totalRequests(), 0);
    EXPECT_NE(item->findChild<QObject*>(QStringLiteral("local")), nullptr);
}
