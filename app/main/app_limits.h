#pragma once

// Limits on what the program accepts from outside, each with the reason for its value. (Not named
// limits.h: the module folders are include paths of generated code, where that name would hide the
// system header.)

#include <QtGlobal>

namespace halcyra::limits {

// The largest response body the news client reads. The largest document the news data server sends
// is the search index of a language (every current story of the language, about 770 bytes a story in
// the sample data), and the news index cache keeps documents of up to 2 MiB. Four times that leaves
// room for an index of some 10,000 stories, while a runaway or hostile body is cut off long before it
// fills memory; simdjson reads 8 MiB in a few milliseconds.
inline constexpr qint64 newsResponseBytes = 8 * 1024 * 1024;

// The largest response body the account client reads. Its answers are small JSON objects (a profile,
// a token, a link) of well under a kilobyte; 1 MiB is room enough for any of them.
inline constexpr qint64 accountResponseBytes = 1024 * 1024;

// Redirects followed for one publisher page. Publishers move pages (http to https, a www host, a new
// path), which takes one or two hops; five leaves room for a chain of such moves, and a redirect loop
// ends after a handful of requests.
inline constexpr int publisherRedirects = 5;

} // namespace halcyra::limits
