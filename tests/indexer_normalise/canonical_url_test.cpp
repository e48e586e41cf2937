// The canonical address of a story: tracking parameters and fragments never make one page two stories, and
// an address the indexer cannot read comes back as it was.

#include "indexer/normalise/canonical_url.h"

#include <gtest/gtest.h>

namespace halcyra::indexer {
namespace {

struct Case {
    const char* url;
    const char* canonical;
};

TEST(CanonicalUrl, RemovesWhatDoesNotNameThePage) {
    const Case cases[] = {
        {"https://example.com/story", "https://example.com/story"},
        {"  https://example.com/story\n", "https://example.com/story"},
        {"https://example.com/story#comments", "https://example.com/story"},
        {"HTTPS://News.Example.COM/World/Story", "https://news.example.com/World/Story"},
        {"https://example.com:443/a", "https://example.com/a"},
        {"http://example.com:80/a", "http://example.com/a"},
        // Only the scheme's own default port is dropped.
        {"http://example.com:443/a", "http://example.com:443/a"},
        {"https://example.com:8443/a", "https://example.com:8443/a"},
        {"https://example.com/a?utm_source=rss&utm_medium=feed&utm_campaign=x", "https://example.com/a"},
        {"https://example.com/a?UTM_Source=rss&id=7", "https://example.com/a?id=7"},
        {"https://example.com/a?utm_whatever=1&page=2", "https://example.com/a?page=2"},
        {"https://example.com/a?b=2&fbclid=X&a=1&gclid=Y", "https://example.com/a?b=2&a=1"},
        {"https://example.com/"
         "a?dclid=1&msclkid=2&mc_cid=3&mc_eid=4&igshid=5&_hsenc=6&_hsmi=7&yclid=8&ref_src=9",
         "https://example.com/a"},
        // Parameters that only look like tracking ones stay, and so does their order and their encoding.
        {"https://example.com/a?ref=home&utm=1&z=%20&y", "https://example.com/a?ref=home&utm=1&z=%20&y"},
        {"https://example.com/a?id=1&&utm_source=x#top", "https://example.com/a?id=1"},
        {"https://example.com/search?q=caf%C3%A9&utm_term=x", "https://example.com/search?q=caf%C3%A9"},
        {"https://example.com/a?", "https://example.com/a"},
        // Feeds write spaces and other characters unencoded.
        {"https://example.com/a b?utm_source=x", "https://example.com/a%20b"},
        // Not http or https, or not an address at all: trimmed, otherwise untouched.
        {" mailto:Desk@Example.com?utm_source=x ", "mailto:Desk@Example.com?utm_source=x"},
        {"ftp://Example.com/file#x", "ftp://Example.com/file#x"},
        {"/relative/path?utm_source=x", "/relative/path?utm_source=x"},
        {"https://exa mple.com/a#b", "https://exa mple.com/a#b"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(canonicalUrl(QString::fromUtf8(c.url)), QString::fromUtf8(c.canonical)) << c.url;
}

} // namespace
} // namespace halcyra::indexer
