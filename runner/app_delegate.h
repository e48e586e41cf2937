#pragma once

#include "runner/runner_options.h"

#include <memory>

namespace halcyra {

class AppEntry;
class MainWindow;
class SettledScreenshot;

// The program's life: builds the main window, starts App in it and, when asked, takes the
// settled screenshot. Closing the main window ends the program.
class AppDelegate {
  public:
    static constexpr bool shouldTerminateAfterLastWindowClosed = true;

    explicit AppDelegate(RunnerOptions options);
    ~AppDelegate();

    // Shows the main window with App running in it. When App cannot start, nothing is shown and
    // the returned text (one line) says why; it is empty on success.
    QString launch();

    MainWindow* mainWindow() const { return window_.get(); }

    // The folder of the database and caches: --data-dir, else the user's application data folder.
    QString dataDirectory() const;
    // Brings the main window to the front (a later start of the program asked for it).
    void raiseWindow();

  private:
    RunnerOptions options_;
    // App's services outlive the window that shows App.
    std::unique_ptr<AppEntry> entry_;
    std::unique_ptr<MainWindow> window_;
    std::unique_ptr<SettledScreenshot> screenshot_;
};

} // namespace halcyra
