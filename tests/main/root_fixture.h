#pragma once

#include "local_store/local_news_store.h"
#include "main/app_entry.h"
#include "main/news_app.h"
#include "runner/main_window.h"

#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace halcyra {

// The root as the program runs it: the real main window (offscreen) with its window channel, and the
// entry that opens a store in a temporary folder and starts the root in the window.
class RootFixture : public ::testing::Test {
  protected:
    QString dataDirectory() const { return dir.filePath(QStringLiteral("data")); }

    // Rows written to local_settings before the start.
    void storeSettings(const std::map<QString, QString>& settings) {
        LocalNewsStore store(dataDirectory());
        store.open();
        for (const auto& [key, value] : settings)
            store.setSetting(key, value);
    }

    // Starts the root in a shown window; nothing has run on the event loop yet.
    void launch() {
        window = std::make_unique<MainWindow>(windowSize, translationEngine);
        entry = std::make_unique<AppEntry>(deployment, dataDirectory());
        const QString error = entry->start(window->viewController());
        ASSERT_TRUE(error.isEmpty()) << qPrintable(error);
        window->show();
        app = entry->root();
        ASSERT_NE(app, nullptr);
    }

    void start() {
        ASSERT_NO_FATAL_FAILURE(launch());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    void startReady() {
        ASSERT_NO_FATAL_FAILURE(start());
        ASSERT_TRUE(QTest::qWaitFor([this] { return app->regionReady() && shell(); }));
    }

    void TearDown() override {
        // Let refreshes that are still on their way finish, so that no work outlives the window.
        if (app) {
            EXPECT_TRUE(QTest::qWaitFor([this] { return app->refreshesInFlight() == 0; }));
        }
        window.reset();
        entry.reset();
        app = nullptr;
    }

    QQuickItem* frame() const { return window->viewController().rootItem(); }

    // The item named `name` in the frame's visual tree, or none.
    QQuickItem* item(const QString& name) const {
        QList<QQuickItem*> pending{frame()};
        while (!pending.isEmpty()) {
            QQuickItem* next = pending.takeLast();
            if (next->objectName() == name)
                return next;
            pending += next->childItems();
        }
        return nullptr;
    }
    QQuickItem* shell() const { return item(QStringLiteral("shell")); }
    // How many screens the navigation stack holds: 1 (the home) until the first push makes the stack.
    int navigationDepth() const {
        QQuickItem* stack = item(QStringLiteral("navigation"));
        return stack ? stack->property("depth").toInt() : 1;
    }

    // Evaluates JavaScript in the frame's scope (its ids are visible).
    QVariant evaluate(const QString& script) {
        QQmlExpression expression(qmlContext(frame()), frame(), script);
        const QVariant result = expression.evaluate();
        EXPECT_FALSE(expression.hasError()) << qPrintable(expression.error().toString());
        return result;
    }

    // Waits until the window has drawn one more frame and the events it queued have run.
    bool waitForFrame() {
        bool drawn = false;
        const auto connection = QObject::connect(window.get(), &QQuickWindow::frameSwapped, window.get(),
                                                 [&drawn] { drawn = true; });
        window->update();
        const bool ok = QTest::qWaitFor([&drawn] { return drawn; });
        QObject::disconnect(connection);
        QCoreApplication::processEvents();
        return ok;
    }

    // What launch() starts with; a test may change them first.
    QSize windowSize{900, 640};
    std::shared_ptr<TranslationEngine> translationEngine; // none: the host offers no translation
    DeploymentSettings deployment{};

    QTemporaryDir dir;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<AppEntry> entry;
    NewsApp* app = nullptr;
};

} // namespace halcyra
