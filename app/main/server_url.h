#pragma once

#include <QUrl>

namespace halcyra {

// Whether `url` may serve as the base URL of one of our servers: https to any host, or plain http only
// to a loopback host (127.0.0.0/8, ::1 or "localhost") for development, tests and the demo.
bool isAcceptableServerUrl(const QUrl& url);

} // namespace halcyra
