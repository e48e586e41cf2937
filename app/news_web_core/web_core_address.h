#pragma once

// The addresses the in-app browser is given, and the "halcyra-browser" launch URLs that carry them.
// Plain Qt Core: the companion browser program compiles this file too.

#include <QString>
#include <QUrl>

#include <optional>

namespace halcyra {

struct WebCoreAddress {
    static constexpr qsizetype maxLength = 4096;

    // An address is accepted when its scheme is http or https, its host is not empty and it names
    // no user (nor password) before the host.
    static bool accepts(const QUrl& address);
    // The address as text (fully encoded), as it is handed over.
    static QString text(const QUrl& address);

    // halcyra-browser://open?url=<the address text encoded as a query component>; none when the
    // address is refused or its text is longer than maxLength.
    static std::optional<QUrl> launchUrl(const QUrl& address);
    // The address text a launch URL carries, decoded, when it is one the browser may open: the
    // same checks as launchUrl. None for anything else.
    static std::optional<QString> fromLaunchUrl(const QString& launchUrl);
};

} // namespace halcyra
