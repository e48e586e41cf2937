#include "embedding/method_channel.h"
#include "local_store/local_news_store.h"
#include "main/news_app.h"
#include "runner/app_delegate.h"
#include "runner/main_window.h"
#include "runner/window_channel.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace halcyra;

namespace {

MethodReply callWindow(BinaryMessenger& messenger, const QString& method, const EncodableValue& argument) {
    std::optional<MethodReply> reply;
    MethodChannel(messenger, windowChannelName).invokeMethod(method, argument, [&](const MethodReply& r) {
        reply = r;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return reply.has_value(); }, 5000));
    return reply.value_or(MethodReply::error("no_reply", "no reply"));
}

} // namespace

TEST(WindowChannel, SetTitleWithATextRetitlesTheWindow) {
    MainWindow window;
    const MethodReply reply =
        callWindow(window.viewController().messenger(), "setTitle", QStringLiteral("Schlagzeilen · 新闻"));
    EXPECT_TRUE(reply.isSuccess());
    EXPECT_TRUE(reply.value.isNull());
    EXPECT_EQ(window.title(), QStringLiteral("Schlagzeilen · 新闻"));
}

TEST(WindowChannel, OtherCallsAreNotImplementedAndChangeNothing) {
    struct Row {
        const char* name;
        QString method;
        EncodableValue argument;
    };
    const std::vector<Row> rows = {
        {"setTitle with a number", "setTitle", 42},
        {"setTitle with nothing", "setTitle", {}},
        {"setTitle with a list of a text", "setTitle", EncodableList{"Title"}},
        {"close", "close", "Title"},
        {"method name in another case", "SetTitle", "Title"},
    };
    MainWindow window;
    const QString before = window.title();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(
            callWindow(window.viewController().messenger(), row.method, row.argument).isNotImplemented());
        EXPECT_EQ(window.title(), before);
    }
}

TEST(WindowChannel, AGoneWindowStillGetsSuccess) {
    BinaryMessenger messenger;
    auto window = std::make_unique<QWindow>();
    installWindowChannel(messenger, window.get());
    window.reset();
    const MethodReply reply = callWindow(messenger, "setTitle", "Nobody sees this");
    EXPECT_TRUE(reply.isSuccess());
    EXPECT_TRUE(reply.value.isNull());
}

TEST(MainWindow, InitialTitleIsTheDisplayNameOrTheFallback) {
    struct Row {
        const char* name;
        QString displayName;
        QString expected;
    };
    const std::vector<Row> rows = {
        {"display name set", QStringLiteral("Halcyra Lesen"), QStringLiteral("Halcyra Lesen")},
        {"display name empty", QString(), QStringLiteral("HALCYRA News")},
        {"only the application name", QGuiApplication::applicationName(), QStringLiteral("HALCYRA News")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QGuiApplication::setApplicationDisplayName(row.displayName);
        MainWindow window;
        EXPECT_EQ(window.title(), row.expected);
    }
    QGuiApplication::setApplicationDisplayName(QString());
}

TEST(MainWindow, StartUpRegistersThePlatformServicesInOrder) {
    MainWindow window(QSize(700, 500));
    EXPECT_EQ(window.size(), QSize(700, 500));
    EXPECT_EQ(window.viewController().pluginNames(),
              QStringList({"secure_storage", "sqlite", "url_launcher"}));
    EXPECT_EQ(window.viewController().view()->parentItem(), window.contentItem());
    EXPECT_TRUE(window.translationHost.isNull());
}

TEST(AppDelegate, LaunchShowsTheLoadingScreenOverAnOpenStoreThenTheRootAndClosingEndsTheProgram) {
    QTemporaryDir dir;
    RunnerOptions options;
    options.dataDirectory = dir.filePath("data");
    options.windowSize = QSize(900, 640);
    AppDelegate delegate(options);
    const QString error = delegate.launch();
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();

    MainWindow* window = delegate.mainWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->size(), QSize(900, 640));
    EXPECT_TRUE(QFileInfo::exists(QDir(options.dataDirectory).filePath(LocalNewsStore::fileName)));

    QQuickItem* root = window->viewController().rootItem();
    ASSERT_NE(root, nullptr);
    // Until the region is resolved the root shows its loading screen.
    auto* loading = root->findChild<QQuickItem*>(QStringLiteral("loadingScreen"));
    ASSERT_NE(loading, nullptr);
    EXPECT_TRUE(loading->isVisible());

    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_EQ(root->size(), QSizeF(900, 640));
    // The ready page is the shell's place in the visual tree.
    const auto shellShown = [root] {
        QList<QQuickItem*> pending{root};
        while (!pending.isEmpty()) {
            QQuickItem* item = pending.takeLast();
            if (item->objectName() == u"shell")
                return true;
            pending += item->childItems();
        }
        return false;
    };
    EXPECT_TRUE(QTest::qWaitFor(shellShown));
    EXPECT_FALSE(loading->isVisible());

    // An account change brings the loading screen back at once: only a centred progress indicator.
    NewsApp* app = NewsApp::create(&window->viewController().engine(), nullptr);
    ASSERT_NE(app, nullptr);
    app->accountChanged();
    EXPECT_TRUE(loading->isVisible());
    QQuickItem* indicator = loading->childItems().value(0);
    ASSERT_NE(indicator, nullptr);
    EXPECT_TRUE(QByteArray(indicator->metaObject()->className()).contains("BusyIndicator"));
    EXPECT_TRUE(indicator->property("running").toBool());
    EXPECT_EQ(indicator->mapToScene(indicator->boundingRect().center()), QPointF(450, 320));

    // Closing the window ends the main loop on its own; the guard only stops a hung test.
    QTimer::singleShot(0, window, &QWindow::close);
    QTimer guard;
    guard.callOnTimeout([] { QCoreApplication::exit(99); });
    guard.start(10000);
    EXPECT_EQ(QGuiApplication::exec(), 0);
}
