#pragma once

// The XML namespaces feeds use, as feeds really write them: some have more than one address in use, and
// feeds often write a customary prefix ("dc:creator") without declaring it, which names the element too.

#include <array>
#include <string_view>

namespace halcyra::indexer {

struct FeedNamespace {
    // The namespace's addresses in use; unused places are empty.
    std::array<std::string_view, 4> uris{};
    // The prefix feeds customarily give it, which names the element when it is written undeclared.
    std::string_view prefix{};
    // Elements in no namespace count as in this one (RSS 0.91-2.0 names its elements so).
    bool unqualified = false;
};

namespace namespaces {

// The elements of RSS itself: no namespace in RSS 0.91-2.0, the RSS 1.0 or 0.90 namespace in RDF feeds,
// and two addresses some RSS 2.0 feeds declare as their default namespace.
inline constexpr FeedNamespace rss{{"http://purl.org/rss/1.0/", "http://my.netscape.com/rdf/simple/0.9/",
                                    "http://backend.userland.com/rss2",
                                    "http://blogs.law.harvard.edu/tech/rss"},
                                   {},
                                   true};
inline constexpr FeedNamespace atom{{"http://www.w3.org/2005/Atom", "http://purl.org/atom/ns#"}, "atom"};
inline constexpr FeedNamespace rdf{{"http://www.w3.org/1999/02/22-rdf-syntax-ns#"}, "rdf"};
inline constexpr FeedNamespace dublinCore{{"http://purl.org/dc/elements/1.1/"}, "dc"};
inline constexpr FeedNamespace dublinCoreTerms{{"http://purl.org/dc/terms/"}, "dcterms"};
inline constexpr FeedNamespace content{{"http://purl.org/rss/1.0/modules/content/"}, "content"};
// Media RSS: the address is often written without its final slash.
inline constexpr FeedNamespace media{{"http://search.yahoo.com/mrss/", "http://search.yahoo.com/mrss"},
                                     "media"};
inline constexpr FeedNamespace itunes{
    {"http://www.itunes.com/dtds/podcast-1.0.dtd", "https://www.itunes.com/dtds/podcast-1.0.dtd"}, "itunes"};
inline constexpr FeedNamespace xhtml{{"http://www.w3.org/1999/xhtml"}, "xhtml", true};

// Atom 0.3, to tell the version.
inline constexpr std::string_view atom03Uri = "http://purl.org/atom/ns#";
// RSS 0.90, to tell the version of an RDF feed.
inline constexpr std::string_view rss090Uri = "http://my.netscape.com/rdf/simple/0.9/";

} // namespace namespaces

} // namespace halcyra::indexer
