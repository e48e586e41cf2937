#pragma once

#include "news_web_core/url_launcher.h"

#include <chrono>

namespace halcyra {

// The XDG desktop's URL launcher: the default handler of "x-scheme-handler/<scheme>" as GIO knows it
// (`gio mime`, else `xdg-mime query default`), and `gio open` (else `xdg-open`) to open a URL in it.
// Each command has a time limit; a missing command, a failure or a timeout answers false.
class DesktopUrlLauncher : public UrlLauncher {
  public:
    static constexpr std::chrono::milliseconds timeLimit{10'000};

    QCoro::Task<bool> canLaunch(QUrl url) override;
    QCoro::Task<bool> launch(QUrl url) override;
};

} // namespace halcyra
