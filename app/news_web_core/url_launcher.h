#pragma once

#include <QUrl>
#include <qcoro/qcorotask.h>

namespace halcyra {

// The desktop's launcher of URLs in the applications registered for their schemes. Either operation
// may also fail by throwing; callers treat that like a refusal.
class UrlLauncher {
  public:
    virtual ~UrlLauncher() = default;

    // Whether an application is registered for the scheme of `url`.
    virtual QCoro::Task<bool> canLaunch(QUrl url) = 0;
    // Opens `url` in that application; true when it was handed over.
    virtual QCoro::Task<bool> launch(QUrl url) = 0;
};

} // namespace halcyra
