#pragma once

// Limits on what halcyra-indexer accepts from outside, each with the reason for its value. The limits it
// shares with the news program (publisher pages, images) stay in app/main/app_limits.h; this header holds
// only what the indexer alone reads.
//
// Two bounds come from libxml2 itself and are left at its defaults: elements nest at most 256 levels deep
// and a single text node holds at most 10 MB (XML_PARSE_HUGE, which lifts both, is never set), and the
// expansion of entities declared inside a feed is capped by its checks against entity amplification.

#include <QtGlobal>

#include <chrono>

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

// The time one feed exchange may take, redirects and body included. A feed server answers in well under
// a second and even a large feed arrives within a few seconds on a slow link; 20 s lets a busy server
// finish while a stalled one does not hold up the feeds of its host for long.
inline constexpr std::chrono::milliseconds feedTimeLimit = std::chrono::seconds(20);

// Requests in flight to one host (name and port) at once. Many feeds of one publisher sit on one server;
// two at a time keeps a round of them moving without looking like a flood to the publisher's server.
inline constexpr int requestsPerHost = 2;

// The wait before the next attempt after a feed's first failure, doubled after each further one. A quarter
// of an hour rides out a server restart or a short outage without asking again every few minutes.
inline constexpr std::chrono::seconds firstRetryWait = std::chrono::minutes(15);

// The longest wait after failures, however many: a feed that has been failing for days is still asked
// once a day, so that it comes back on its own when the publisher repairs it.
inline constexpr std::chrono::seconds longestRetryWait = std::chrono::hours(24);

// The longest Retry-After honoured. A server may ask for a pause longer than our own longest wait (it is
// respected), but a date far ahead (a broken clock, a typo) must not silence a feed for good.
inline constexpr std::chrono::seconds longestRetryAfter = std::chrono::hours(24 * 7);

// Bytes read of an image to learn its size. PNG, GIF and WebP give their size in the first few dozen
// bytes; a JPEG gives it after its metadata, which a camera's EXIF block with a thumbnail takes up to
// 64 KiB, so 64 KiB finds it in all but rare files without downloading whole photographs.
inline constexpr qint64 imageProbeBytes = 64 * 1024;

// The time one image probe may take. It reads at most imageProbeBytes, a fraction of a second on any
// link; 10 s is room for a slow server, and an image whose size is unknown is only shown without it.
inline constexpr std::chrono::milliseconds imageProbeTimeLimit = std::chrono::seconds(10);

} // namespace halcyra::indexer::limits
