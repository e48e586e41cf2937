#include "runner/app_delegate.h"

#include "main/app_entry.h"
#include "main/news_theme.h"
#include "runner/libre_translate_engine.h"
#include "runner/main_window.h"
#include "runner/scene_graph_choice.h"
#include "runner/settled_screenshot.h"
#include "runner/trust_certificate.h"
#include "runner/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QSslConfiguration>
#include <QStandardPaths>
#include <QThreadPool>

#include <cstdio>

namespace halcyra {

AppDelegate::AppDelegate(RunnerOptions options) : options_(std::move(options)) {
    QGuiApplication::setQuitOnLastWindowClosed(shouldTerminateAfterLastWindowClosed);
}

AppDelegate::~AppDelegate() {
    if (placement_) {
        QSettings settings(windowSettingsFile(), QSettings::IniFormat);
        placement_->current().write(settings);
    }
}

QString AppDelegate::windowSettingsFile() const {
    return WindowPlacement::settingsFile(options_.dataDirectory);
}

QString AppDelegate::dataDirectory() const {
    return options_.dataDirectory.isEmpty()
               ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
               : options_.dataDirectory;
}

void AppDelegate::raiseWindow() {
    if (!window_)
        return;
    if (window_->visibility() == QWindow::Minimized)
        window_->showNormal();
    else
        window_->show();
    window_->raise();
    window_->requestActivate();
}

QString AppDelegate::launch() {
    // Before any connection is made, so that every client of the process sees it.
    if (!options_.trustedCertificate.isEmpty()) {
        if (options_.trustedCertificateFromEnvironment)
            std::fprintf(stderr, "halcyra-news: also trusting the TLS certificate in %s (from HALCYRA_TRUST_CERT)\n",
                         qPrintable(options_.trustedCertificate));
        if (const QString error = trustCertificate(options_.trustedCertificate); !error.isEmpty())
            return QStringLiteral("--trust-cert: %1.").arg(error);
    }
    // The first https request loads the TLS library and reads its defaults, on this thread, in the
    // middle of building the first frame (about 20 ms): a worker does it now, beside that work.
    QThreadPool::globalInstance()->start([] { (void)QSslConfiguration::defaultConfiguration(); });
    const QString dataDirectory = this->dataDirectory();
    applySceneGraphChoice(chooseSceneGraph(QProcessEnvironment::systemEnvironment(), hasGpuRenderDevice()));
    std::shared_ptr<TranslationEngine> translationEngine;
    if (!options_.translationServer.isEmpty())
        translationEngine = std::make_shared<LibreTranslateEngine>(QUrl(options_.translationServer));
    // The root's QML modules load on the engine's own thread (about 80 ms) while this one adds the
    // icon font, makes the window and opens the store.
    auto viewController = std::make_unique<AppViewController>();
    viewController->preloadRoot(AppEntry::rootUrl());
    // Before the window: a font added once it exists makes it lay out all of its text again.
    NewsTheme::loadIconFont();
    window_ = std::make_unique<MainWindow>(options_.windowSize.isValid() ? options_.windowSize
                                                                         : MainWindow::defaultSize,
                                           translationEngine, std::move(viewController));
    // With --data-dir everything the app keeps stays inside it; otherwise images go to the user's
    // cache folder.
    const QString cacheDirectory = options_.dataDirectory.isEmpty()
                                       ? QStandardPaths::writableLocation(QStandardPaths::CacheLocation)
                                       : QString();
    entry_ = std::make_unique<AppEntry>(options_.deployment, dataDirectory, cacheDirectory);
    if (const QString error = entry_->start(window_->viewController()); !error.isEmpty()) {
        window_.reset();
        return error;
    }
    // A size asked for on the command line wins over the remembered place.
    std::optional<WindowPlacement> remembered;
    if (!options_.windowSize.isValid()) {
        QSettings settings(windowSettingsFile(), QSettings::IniFormat);
        remembered = WindowPlacement::read(settings);
    }
    if (remembered) {
        QList<QRect> screens;
        if (QScreen* primary = QGuiApplication::primaryScreen())
            screens.append(primary->availableGeometry());
        for (QScreen* screen : QGuiApplication::screens()) {
            if (screen != QGuiApplication::primaryScreen())
                screens.append(screen->availableGeometry());
        }
        const WindowPlacement placement = remembered->fittedTo(screens);
        window_->resize(placement.size);
        window_->setFramePosition(placement.position);
    }
    placement_ = std::make_unique<WindowPlacementTracker>(*window_);
    if (remembered && remembered->maximized)
        window_->showMaximized();
    else
        window_->show();
    if (!options_.screenshotPath.isEmpty())
        screenshot_ = std::make_unique<SettledScreenshot>(window_.get(), options_.screenshotPath);
    return {};
}

} // namespace halcyra
