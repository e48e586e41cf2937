#include "indexer/normalise/canonical_url.h"

#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <array>
#include <string_view>

namespace halcyra::indexer {
namespace {

// Query parameters that say how a reader came to a page, never which page it is: campaign tags
// (utm_source, utm_medium, utm_campaign, utm_term, utm_content and every other utm_ name, all matched by
// their prefix), the click ids of advertising networks that are appended to every outgoing link (fbclid
// Facebook, gclid and dclid Google, msclkid Microsoft, yclid Yandex, igshid Instagram), the ids that
// newsletter tools append to every link of a mailing (mc_cid, mc_eid Mailchimp; _hsenc, _hsmi HubSpot) and
// the referrer tag of shared posts (ref_src). Leaving them in would make one page a new story for every
// campaign that links to it.
constexpr std::string_view trackingPrefix = "utm_";
constexpr std::array<std::string_view, 11> trackingParameters = {"fbclid", "gclid",  "dclid",  "msclkid",
                                                                 "mc_cid", "mc_eid", "igshid", "_hsenc",
                                                                 "_hsmi",  "yclid",  "ref_src"};

bool isTracking(const QString& encodedName) {
    const QString name = QUrl::fromPercentEncoding(encodedName.toUtf8()).toLower();
    if (name.startsWith(QLatin1String(trackingPrefix.data(), qsizetype(trackingPrefix.size()))))
        return true;
    return std::any_of(trackingParameters.begin(), trackingParameters.end(), [&](std::string_view tracking) {
        return name == QLatin1String(tracking.data(), qsizetype(tracking.size()));
    });
}

int defaultPort(const QString& scheme) {
    return scheme == QLatin1String("https") ? 443 : 80;
}

} // namespace

QString canonicalUrl(const QString& url) {
    const QString trimmed = url.trimmed();
    QUrl parsed(trimmed, QUrl::TolerantMode);
    const QString scheme = parsed.scheme().toLower();
    if (!parsed.isValid() || parsed.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return trimmed;
    // QUrl keeps the scheme and the host in lower case already.
    parsed.setFragment(QString());
    if (parsed.port() == defaultPort(scheme))
        parsed.setPort(-1);
    if (parsed.hasQuery()) {
        QStringList kept;
        const QStringList parameters =
            parsed.query(QUrl::FullyEncoded).split(QLatin1Char('&'), Qt::SkipEmptyParts);
        for (const QString& parameter : parameters)
            if (!isTracking(parameter.section(QLatin1Char('='), 0, 0)))
                kept.append(parameter);
        parsed.setQuery(kept.isEmpty() ? QString() : kept.join(QLatin1Char('&')), QUrl::StrictMode);
    }
    return parsed.toString(QUrl::FullyEncoded);
}

} // namespace halcyra::indexer
