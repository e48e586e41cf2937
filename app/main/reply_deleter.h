#pragma once

#include <QNetworkAccessManager>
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

// Ends every exchange of `network` still in flight. Each reply announces its end (aborted) at once, so
// the flows awaiting them resume now and end while their client is still whole, instead of waiting
// forever for a reply that goes with the network manager. For the destructor of a client that owns
// `network`: its flows must not outlive it.
inline void abortReplies(QNetworkAccessManager& network) {
    for (QNetworkReply* reply : network.findChildren<QNetworkReply*>(Qt::FindDirectChildrenOnly)) {
        if (!reply->isFinished())
            reply->abort();
    }
}

} // namespace halcyra
