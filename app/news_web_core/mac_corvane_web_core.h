#pragma once

#include "news_web_core/url_launcher.h"

#include <QUrl>
#include <qcoro/qcorotask.h>

#include <memory>

namespace halcyra {

// The app's only way to open a web page: hands the address to the lightweight browser, a separate
// program registered for "halcyra-browser" URLs, through the desktop's URL launcher. There is no
// fallback to another browser. Holds no state of its own; one shared instance serves every screen.
class MacCorvaneWebCore {
  public:
    // Uses the desktop's launcher.
    MacCorvaneWebCore();
    explicit MacCorvaneWebCore(std::shared_ptr<UrlLauncher> launcher);

    // Completes once the browser accepted `address`. Throws WebCoreUnavailable when the address is
    // not an http or https address with a host and without a user, when its text is longer than
    // 4096 characters, when no browser is registered, or when the launcher refuses or fails.
    QCoro::Task<> open(QUrl address) const;
    // Opens `address` without its text appearing in any program's arguments, for single-use links:
    // the browser is sent through a LoopbackHandoff. Throws as open() does, and WebCoreUnavailable
    // when no loopback port can be had.
    QCoro::Task<> openPrivately(QUrl address) const;

  private:
    std::shared_ptr<UrlLauncher> launcher_;
};

} // namespace halcyra
