#include "runner/main_window.h"

#include "runner/platform_plugins.h"
#include "runner/translation_channel.h"
#include "runner/window_channel.h"

#include <QGuiApplication>

namespace halcyra {

MainWindow::MainWindow(QSize size, std::shared_ptr<TranslationEngine> translationEngine,
                       std::unique_ptr<AppViewController> viewController)
    : translationEngine_(std::move(translationEngine)), viewController_(std::move(viewController)) {
    resize(size);

    if (!viewController_)
        viewController_ = std::make_unique<AppViewController>();

    // Becoming the content must not move or resize the window.
    const QRect frame = geometry();
    viewController_->showIn(contentItem());
    setGeometry(frame);

    viewController_->registerPlugins(platformPlugins());
    installWindowChannel(viewController_->messenger(), this);
    installTranslationChannel(viewController_->messenger(), this);

    setTitle(initialTitle());
}

MainWindow::~MainWindow() {
    // A sheet still shown goes with the window it belongs to, before App's engine that drew it.
    delete translationHost;
}

QString MainWindow::initialTitle() {
    // Qt answers the application name when no display name was set.
    const QString displayName = QGuiApplication::applicationDisplayName();
    if (displayName.isEmpty() || displayName == QGuiApplication::applicationName())
        return QString::fromLatin1(fallbackTitle);
    return displayName;
}

} // namespace halcyra
