#pragma once

#include "embedding/app_view_controller.h"

#include <QPointer>
#include <QQuickWindow>

#include <memory>

namespace halcyra {

// The program's one window. Building it runs the host's start-up: the view controller that runs
// App becomes its content, the platform services are registered, the window channel is opened and
// the window gets its first title. App itself is started into viewController() afterwards.
class MainWindow : public QQuickWindow {
    Q_OBJECT
  public:
    static constexpr QSize defaultSize{1280, 800};
    static constexpr auto fallbackTitle = "HALCYRA News";

    explicit MainWindow(QSize size = defaultSize);
    ~MainWindow() override;

    AppViewController& viewController() const { return *viewController_; }

    // The application's display name when one is set, else "HALCYRA News".
    static QString initialTitle();

    // The view controller of the translation that is running, or none.
    QPointer<QObject> translationHost;

  private:
    std::unique_ptr<AppViewController> viewController_;
};

} // namespace halcyra
