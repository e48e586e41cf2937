#pragma once

#include <QNetworkReply>

#include <memory>

namespace halcyra {

// Releases a reply owned by the coroutine that awaited it. A reply still running (the coroutine returned
// before waiting) is aborted first. Qt's own connections on the reply are left alone: the abort that
// ends the transfer on the network thread travels over them, also when this runs while the reply
// announces its end from inside `abort()`.
struct ReplyDeleter {
    void operator()(QNetworkReply* reply) const {
        if (!reply->isFinished())
            reply->abort();
        reply->deleteLater();
    }
};

using OwnedReply = std::unique_ptr<QNetworkReply, ReplyDeleter>;

} // namespace halcyra
