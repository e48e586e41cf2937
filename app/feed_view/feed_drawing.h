#pragma once

// What a feed draws: the whole screen (placeholder, error, empty state or the list), the footer
// under the list, and the control that draws each entry. QML reads the values as FeedDrawing.*.

#include "feed_view/feed_entry.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace halcyra {

namespace FeedDrawing {
Q_NAMESPACE
QML_ELEMENT

enum Screen { Skeleton, Error, Empty, List };
Q_ENUM_NS(Screen)

enum Footer { NoFooter, OfflineNotice, LoadingMore };
Q_ENUM_NS(Footer)

enum Control {
    LeadStories,
    SectionHeading,
    StoryPair,
    StoryMosaic,
    TileColumn, // a pair or mosaic in the narrow column: regular tiles one under the other
    EventTeaser,
    HeadlineCard,
    ArticleTile,
    TextBrief,
    ListFooter, // the row after the entries while the footer is shown
};
Q_ENUM_NS(Control)

// The first matching rule: loading, then a failed load, then no entries, else the list.
Screen screen(bool loading, bool failed, bool noEntries);

// The offline notice while some shown data came from the local cache, else "…" while a next page
// loads.
Footer footer(bool fromCache, bool loadingMore);

// The footer row's text: `offlineNotice` (from the catalogue) for the offline notice, "…" while the
// next page loads, nothing without a footer.
QString footerText(Footer footer, const QString& offlineNotice);

// The control of the entry at `position` (counting from 0) in a feed of `category`.
Control control(const FeedEntry& entry, qsizetype position, bool narrow, const QString& category);

} // namespace FeedDrawing

} // namespace halcyra
