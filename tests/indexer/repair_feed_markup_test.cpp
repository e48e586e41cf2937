// What is mended in a feed's markup before the XML parser reads it, and what is left alone.

#include "indexer/feeds/repair_feed_markup.h"

#include <gtest/gtest.h>

namespace halcyra::indexer::testing {
namespace {

TEST(RepairFeedMarkup, MendsTheFaultsOfRealFeedsOnly) {
    struct Row {
        const char* name;
        const char* written;
        const char* mended;
    };
    const Row rows[] = {
        {"HTML entities become characters", "<a>&nbsp;&eacute;&Eacute;</a>", "<a>&#160;&#233;&#201;</a>"},
        {"an & that starts no entity", "<a>Tom & Jerry, AT&T, &amp; &#38; &#x26; &lt;</a>",
         "<a>Tom &amp; Jerry, AT&amp;T, &amp; &#38; &#x26; &lt;</a>"},
        {"in attribute values too", "<a href=\"?a=1&b=2&nbsp;\" title='1<2'>x</a>",
         "<a href=\"?a=1&amp;b=2&#160;\" title='1&lt;2'>x</a>"},
        {"an unknown entity stays as text", "<a>&bogus;</a>", "<a>&amp;bogus;</a>"},
        {"an entity the document declares is the parser's", "<!DOCTYPE r [<!ENTITY me \"you\">]><r>&me;</r>",
         "<!DOCTYPE r [<!ENTITY me \"you\">]><r>&me;</r>"},
        {"references to C1 controls mean windows-1252, as in browsers (which keep 0x81 as it is)",
         "<a>&#146;&#x92;&#129;</a>", "<a>&#8217;&#8217;&#129;</a>"},
        {"references to characters XML forbids are dropped", "<a>&#1;&#xD800;&#x110000;x</a>", "<a>x</a>"},
        {"characters XML forbids are dropped", "<a>x\x01y\x0Bz\x7F</a>", "<a>xyz\x7F</a>"},
        {"a < that starts no markup", "<a>3 < 4 <= 5</a>", "<a>3 &lt; 4 &lt;= 5</a>"},
        {"raw markup in a description becomes text", "<description>a <br> b</p></description><next/>",
         "<description>a &lt;br> b&lt;/p></description><next/>"},
        {"and in content:encoded and titles", "<content:encoded><p>x</content:encoded><title>a<b>b</title>",
         "<content:encoded>&lt;p>x</content:encoded><title>a&lt;b>b</title>"},
        {"up to the end of a document cut inside it", "<description>a <b>cut", "<description>a &lt;b>cut"},
        {"CDATA inside it stays", "<description>x <![CDATA[<p>a & b</p>]]> <i>y</i></description>",
         "<description>x <![CDATA[<p>a & b</p>]]> &lt;i>y&lt;/i></description>"},
        {"XHTML content stays markup", "<content type=\"xhtml\"><div><br/></div></content>",
         "<content type=\"xhtml\"><div><br/></div></content>"},
        {"as does Atom 0.3 inline XML",
         "<content type=\"application/xhtml+xml\" mode='xml'><p>x</p></content>",
         "<content type=\"application/xhtml+xml\" mode='xml'><p>x</p></content>"},
        {"an empty element holds nothing", "<description/><b>x</b>", "<description/><b>x</b>"},
        {"element names are compared whole", "<descriptions><b>x</b></descriptions>",
         "<descriptions><b>x</b></descriptions>"},
        {"CDATA sections, comments and processing instructions stay",
         "<?xml-stylesheet href=\"a?b&c\"?><!-- a & b < c --><a><![CDATA[x & y < z]]></a>",
         "<?xml-stylesheet href=\"a?b&c\"?><!-- a & b < c --><a><![CDATA[x & y < z]]></a>"},
    };
    for (const Row& row : rows) {
        FeedWarnings warnings;
        EXPECT_EQ(repairFeedMarkup(QString::fromUtf8(row.written), warnings).toStdString(), row.mended)
            << row.name;
    }
}

} // namespace
} // namespace halcyra::indexer::testing
