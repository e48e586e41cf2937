/*
 * Checks web addresses and converts them to and from launch URLs. Both directions apply the same
 * acceptance and length rules, so the receiving side does not depend on the sender having checked.
 */
#include "news_web_core/web_core_address.h"

#include <QUrlQuery>

namespace halcyra {

namespace {
const QString launchScheme = QStringLiteral("halcyra-browser");
const QString launchHost = QStringLiteral("open");
const QString addressKey = QStringLiteral("url");
} // namespace

bool WebCoreAddress::accepts(const QUrl& address) {
    if (!address.isValid())
        return false;
    const QString scheme = address.scheme();
    if (scheme != u"http" && scheme != u"https")
        return false;
    // An empty user before "@" still names one.
    return !address.host().isEmpty() && address.userInfo().isEmpty() &&
           !address.authority(QUrl::FullyEncoded).contains(u'@');
}

QString WebCoreAddress::text(const QUrl& address) {
    return address.toString(QUrl::FullyEncoded);
}

std::optional<QUrl> WebCoreAddress::launchUrl(const QUrl& address) {
    if (!accepts(address))
        return std::nullopt;
    const QString written = text(address);
    // The limit counts the address text before it is encoded again; the launch URL may be longer,
    // since each colon or slash in it becomes three characters.
    if (written.size() > maxLength)
        return std::nullopt;
    // Encoding keeps an & or # in the address from ending the value. A %20 already in the text
    // becomes %2520 and decodes back to %20.
    const QByteArray encoded = "halcyra-browser://open?url=" + QUrl::toPercentEncoding(written);
    QUrl launch = QUrl::fromEncoded(encoded, QUrl::StrictMode);
    if (!launch.isValid())
        return std::nullopt;
    return launch;
}

std::optional<QString> WebCoreAddress::fromLaunchUrl(const QString& launchUrl) {
    const QUrl launch(launchUrl, QUrl::StrictMode);
    if (!launch.isValid() || launch.scheme() != launchScheme || launch.host() != launchHost ||
        !launch.userInfo().isEmpty() || !launch.hasQuery())
        return std::nullopt;
    const QUrlQuery query(launch.query(QUrl::FullyEncoded));
    const QStringList values = query.allQueryItemValues(addressKey, QUrl::FullyDecoded);
    // A missing key gives no values and a repeated one several; both are refused, so no choice
    // between addresses is made.
    if (values.size() != 1)
        return std::nullopt;
    const QString& written = values.front();
    if (written.size() > maxLength || !accepts(QUrl(written, QUrl::StrictMode)))
        return std::nullopt;
    return written;
}

} // namespace halcyra
