#pragma once

#include "embedding/app_view_controller.h"
#include "runner/translation_engine.h"

#include <QPointer>
#include <QQuickWindow>

#include <memory>

namespace halcyra {

// The program's one window. Building it runs the host's start-up: the view controller that runs
// App becomes its content, the platform services are registered, the window and translation
// channels are opened and the window gets its first title. App itself is started into
// viewController() afterwards. Without a translation engine the host offers no translation. The view
// controller may be made beforehand (its engine can start loading App before the window exists).
class MainWindow : public QQuickWindow {
    Q_OBJECT
  public:
    static constexpr QSize defaultSize{1280, 800};
    static constexpr auto fallbackTitle = "HALCYRA News";

    explicit MainWindow(QSize size = defaultSize, std::shared_ptr<TranslationEngine> translationEngine = {},
                        std::unique_ptr<AppViewController> viewController = {});
    ~MainWindow() override;

    AppViewController& viewController() const { return *viewController_; }
    const std::shared_ptr<TranslationEngine>& translationEngine() const { return translationEngine_; }

    // The application's display name when one is set, else "HALCYRA News".
    static QString initialTitle();

    // The sheet of the translation or preparation that is running, or none.
    QPointer<QObject> translationHost;

  private:
    std::shared_ptr<TranslationEngine> translationEngine_;
    std::unique_ptr<AppViewController> viewController_;
};

} // namespace halcyra
