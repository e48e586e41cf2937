#pragma once

// The first answer of an HTTP server to a GET, without following a redirect: what a browser is told.

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTest>
#include <QUrl>

#include <memory>

namespace halcyra::testing {

struct FirstAnswer {
    // 0 when no answer came (the connection was refused or dropped).
    int status = 0;
    QByteArray location;
};

inline FirstAnswer firstAnswer(const QUrl& address) {
    QNetworkAccessManager network;
    QNetworkRequest request(address);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    const std::unique_ptr<QNetworkReply> reply(network.get(request));
    if (!QTest::qWaitFor([&] { return reply->isFinished(); }, 10000))
        return {};
    return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->rawHeader("Location")};
}

} // namespace halcyra::testing
