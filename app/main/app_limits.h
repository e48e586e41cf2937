#pragma once

// Limits on what the program accepts from outside, each with the reason for its value. (Not named
// limits.h: the module folders are include paths of generated code, where that name would hide the
// system header.)
//
// Two readers keep their limits next to the format they bound, where they are part of its definition:
// the channel codec (StandardMethodCodec::maxMessageSize, 64 MiB, and maxDepth, 64 levels of lists and
// maps) and the HTML parser (MarkupShape::parserLimits: nesting depth, items and work of a page). JSON
// documents nest at most 1024 levels deep (simdjson's default), and every decoder of ours walks a fixed
// shape, so no input drives its recursion deeper than that.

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

// The largest publisher page the reader downloads (inclusive). News article pages are rarely over 1 MiB
// even with inline scripts and styles (the largest page of the reader corpus is 1.6 MiB); five times
// the usual size still reads in full, and extraction keeps its time bounded up to this size
// (MarkupShape::parserLimits is measured against 5 MiB pages).
inline constexpr qint64 publisherPageBytes = 5'242'880;

// The largest image body the image cache downloads. Story images are JPEG, PNG or WebP photos of a few
// hundred kilobytes; 16 MiB admits a large uncompressed PNG while a runaway body never reaches the disk.
inline constexpr qint64 imageBodyBytes = 16 * 1024 * 1024;

// The largest answer the translation server may send. A translation answers one chunk: a paragraph, or
// several short ones up to 1,200 UTF-16 units, and at worst one paragraph as long as a whole stored
// article (storedReaderResultUnits, 1,048,576 units). Written with \u escapes, as Python's JSON writer
// does by default, such a paragraph is 6 MiB; 8 MiB carries it whole. The language list is a few KiB.
inline constexpr qint64 translationResponseBytes = 8 * 1024 * 1024;

// The largest news document the news index cache keeps (UTF-8 bytes); a larger one is used but not kept.
// The largest documents (a language's search index) are about 100-230 KiB in the sample data; 2 MiB
// leaves room for an index ten times that, and at most 160 documents of a pool are kept besides.
inline constexpr qint64 storedNewsDocumentBytes = 2'097'152;

// The longest reader result the reader cache keeps, in UTF-16 code units of its JSON text; a longer one
// is shown but not kept. A long article of 20,000 words is about 130,000 units; a million is room for
// the longest articles and their image URLs, at most 100 results of a pool being kept besides.
inline constexpr qsizetype storedReaderResultUnits = 1'048'576;

// Redirects followed for one publisher page. Publishers move pages (http to https, a www host, a new
// path), which takes one or two hops; five leaves room for a chain of such moves, and a redirect loop
// ends after a handful of requests.
inline constexpr int publisherRedirects = 5;

// The largest file --trust-cert reads. One PEM certificate is 1-3 KiB (a 4096-bit RSA key with a long
// chain of names stays under 8 KiB); 64 KiB leaves room for comments around it, and a device or a huge
// file named by mistake is never read whole.
inline constexpr qint64 trustedCertificateFileBytes = 64 * 1024;

} // namespace halcyra::limits
