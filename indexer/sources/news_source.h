#pragma once

// One feed the indexer reads, as the sources file lists it (sources_file.h describes the file).

#include <QString>
#include <QStringList>

#include <optional>

namespace halcyra::indexer {

// Every member has a default, so that designated initializers may name only some of them.
struct NewsSource {
    QString url{};      // the feed's address, http or https
    QString siteUrl{};  // the publisher's site (may be empty)
    QString name{};     // empty: taken from the feed
    QString sourceId{}; // a slug, unique in the file
    QString language{}; // empty: taken from the feed
    // A two-letter region code ("US"); nothing for a source that belongs to no one country.
    std::optional<QString> countryOrRegion{};
    QString category{};   // one of NewsCategory::all()
    QString sourceRole{}; // one of sourceRoles()
    // Its reports are official releases (in event timelines).
    bool official = false;
    // The fields still left for the user to set; their values above are not used.
    QStringList todo{};

    bool operator==(const NewsSource&) const = default;
};

// The roles a source plays in the client's feeds, as the news records name them.
const QStringList& sourceRoles();

// The fields a source's "todo" may name.
const QStringList& settableSourceFields();

// A stable slug of the address's host and path: "https://www.Example.com/feeds/World.xml" gives
// "example-com-feeds-world-xml" (lower case letters, digits and single dashes, at most 64 characters).
QString sourceIdFromUrl(const QString& url);

} // namespace halcyra::indexer
