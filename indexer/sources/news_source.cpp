/*
 * Supplies the fixed lists of role names and settable fields, each built on first use and shared
 * by reference, and derives a source's id from its address.
 */
#include "indexer/sources/news_source.h"

#include <QUrl>

namespace halcyra::indexer {

const QStringList& sourceRoles() {
    // CORE_NEWS is the records' default; the others are the roles the Discover and Lifestyle feeds pick.
    static const QStringList roles{QStringLiteral("CORE_NEWS"),      QStringLiteral("LIFESTYLE_MEDIA"),
                                   QStringLiteral("GAMING_MEDIA"),   QStringLiteral("CULTURE_MEDIA"),
                                   QStringLiteral("SCIENCE_MEDIA"),  QStringLiteral("TECH_BLOG"),
                                   QStringLiteral("EDITORIAL_BLOG"), QStringLiteral("COMMUNITY_CURATED")};
    return roles;
}

const QStringList& settableSourceFields() {
    static const QStringList fields{QStringLiteral("category"), QStringLiteral("country_or_region"),
                                    QStringLiteral("source_role")};
    return fields;
}

QString sourceIdFromUrl(const QString& url) {
    constexpr int longest = 64;
    const QUrl parsed(url.trimmed());
    QString host = parsed.host().toLower();
    if (host.startsWith(QLatin1String("www.")))
        host.remove(0, 4);
    const QString text = host + parsed.path(QUrl::FullyDecoded).toLower();
    QString slug;
    for (const QChar c : text) {
        const bool plain = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                           (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
        // A run of other characters becomes one dash, and none is put at the start.
        if (plain)
            slug += c;
        else if (!slug.isEmpty() && !slug.endsWith(QLatin1Char('-')))
            slug += QLatin1Char('-');
    }
    // Cut first, then trim, because the cut can leave a dash at the end. An address without plain
    // letters or digits gives an empty id.
    slug.truncate(longest);
    while (slug.endsWith(QLatin1Char('-')))
        slug.chop(1);
    return slug;
}

} // namespace halcyra::indexer
