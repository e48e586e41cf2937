#pragma once

// Limits on what halcyra-indexer accepts from outside, each with the reason for its value. The limits it
// shares with the news program (publisher pages, images) stay in app/main/app_limits.h; this header holds
// only what the indexer alone reads.
//
// Two bounds come from libxml2 itself and are left at its defaults: elements nest at most 256 levels deep
// and a single text node holds at most 10 MB (XML_PARSE_HUGE, which lifts both, is never set), and the
// expansion of entities declared inside a feed is capped by its checks against entity amplification.

#include <QtGlobal>

namespace halcyra::indexer::limits {

// The largest feed body the indexer reads. A news feed that carries the full text of its 100 newest
// stories is 1-2 MiB; podcast feeds with years of episodes reach 5 MiB. 8 MiB reads any of these whole,
// while a runaway body is cut off long before it fills memory; libxml2 parses it in well under a second.
inline constexpr qint64 feedBodyBytes = 8 * 1024 * 1024;

// Items kept from one feed, the newest first by date. News feeds carry 10-100 items, archives a few
// hundred; the indexer reads a feed again every few minutes, so the newest 200 cover days of any news
// source without letting one large archive crowd out the others.
inline constexpr int itemsPerFeed = 200;

// Warnings kept for one feed. A broken feed repeats the same fault on every item, and warnings of one
// kind are counted in one line; beyond this many distinct lines the rest are only counted.
inline constexpr int warningsPerFeed = 20;

// The largest sources file or OPML file read. A source takes 200-400 bytes in either; a reader's export
// with 5,000 subscriptions is under 2 MiB, so 4 MiB holds any real list with room to spare.
inline constexpr qint64 sourceListBytes = 4 * 1024 * 1024;

} // namespace halcyra::indexer::limits
