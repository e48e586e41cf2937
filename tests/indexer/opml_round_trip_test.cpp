// OPML from a feed reader into sources and back out as OPML.

#include "indexer_test_support.h"

#include "indexer/feeds/feed_error.h"
#include "indexer/sources/opml_export.h"
#include "indexer/sources/opml_import.h"
#include "indexer/sources/sources_file.h"

#include <gtest/gtest.h>

namespace halcyra::indexer::testing {
namespace {

const QString nestedExport = QStringLiteral("opml/nested-reader-export.opml");

TEST(OpmlImport, ReadsFoldersInFoldersAndKeepsEachFeedOnce) {
    const OpmlImport imported = importOpml(readFixtureFile(fixturePath(nestedExport)));
    struct Expected {
        const char* url;
        const char* site;
        const char* name;
        const char* id;
        const char* language;
        const char* category;
        QStringList todo;
    };
    const QStringList unknown{"country_or_region", "source_role"};
    const Expected expected[] = {
        {"https://gadgets.example.com/feed/", "https://gadgets.example.com/", "Gadget Bench",
         "gadgets-example-com-feed", "", "technology", unknown},
        // In a folder inside the category's folder; xmlurl in lower case; the language as codes are written.
        {"https://www.circuits.example.org/notes.atom", "https://www.circuits.example.org/",
         "Circuit Notes & Logs", "circuits-example-org-notes-atom", "en-GB", "technology", unknown},
        // "Sport" inside a folder that is no category; the name from title; no fragment.
        {"http://rowing.example.net/rss.xml", "", "Harbour Rowing Club", "rowing-example-net-rss-xml", "",
         "sports", unknown},
        {"https://digest.example.com/feed.json", "", "Morning Digest", "digest-example-com-feed-json", "fr",
         "", QStringList{"category"} + unknown},
        {"https://radio.example.com/feed.xml", "https://radio.example.com/", "Valley Radio",
         "radio-example-com-feed-xml", "zh-Hans", "", QStringList{"category"} + unknown},
    };
    ASSERT_EQ(imported.sources.size(), std::size(expected));
    for (std::size_t index = 0; index < std::size(expected); ++index) {
        const NewsSource& source = imported.sources[index];
        const Expected& want = expected[index];
        EXPECT_EQ(source.url, QString::fromUtf8(want.url)) << index;
        EXPECT_EQ(source.siteUrl, QString::fromUtf8(want.site)) << index;
        EXPECT_EQ(source.name, QString::fromUtf8(want.name)) << index;
        EXPECT_EQ(source.sourceId, QString::fromUtf8(want.id)) << index;
        EXPECT_EQ(source.language, QString::fromUtf8(want.language)) << index;
        EXPECT_EQ(source.category, QString::fromUtf8(want.category)) << index;
        EXPECT_EQ(source.todo, want.todo) << index;
    }
    EXPECT_EQ(
        imported.notes,
        (QStringList{"left out the feed \"Old mail list\": mailto:list@example.com is not an http or https "
                     "address",
                     "a feed listed twice is kept once"}));
}

TEST(OpmlImport, RoundTripsThroughTheSourcesFileAndBack) {
    const OpmlImport imported = importOpml(readFixtureFile(fixturePath(nestedExport)));
    // What import writes loads again as it was.
    const QByteArray sourcesFile = writeSourcesFile(imported.sources);
    const std::vector<NewsSource> loaded = readSourcesFile(sourcesFile);
    EXPECT_EQ(loaded, imported.sources);

    const QByteArray opml = exportOpml(loaded);
    EXPECT_EQ(exportOpml(loaded), opml);
    EXPECT_EQ(QString::fromUtf8(opml), QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<opml version="2.0">
  <head>
    <title>halcyra-indexer sources</title>
  </head>
  <body>
    <outline text="technology" title="technology">
      <outline text="Gadget Bench" title="Gadget Bench" type="rss" xmlUrl="https://gadgets.example.com/feed/" htmlUrl="https://gadgets.example.com/"/>
      <outline text="Circuit Notes &amp; Logs" title="Circuit Notes &amp; Logs" type="rss" xmlUrl="https://www.circuits.example.org/notes.atom" htmlUrl="https://www.circuits.example.org/" language="en-GB"/>
    </outline>
    <outline text="sports" title="sports">
      <outline text="Harbour Rowing Club" title="Harbour Rowing Club" type="rss" xmlUrl="http://rowing.example.net/rss.xml"/>
    </outline>
    <outline text="Morning Digest" title="Morning Digest" type="rss" xmlUrl="https://digest.example.com/feed.json" language="fr"/>
    <outline text="Valley Radio" title="Valley Radio" type="rss" xmlUrl="https://radio.example.com/feed.xml" htmlUrl="https://radio.example.com/" language="zh-Hans"/>
  </body>
</opml>
)"));

    // Read back, the OPML gives the same sources.
    const OpmlImport again = importOpml(opml);
    EXPECT_EQ(again.sources, imported.sources);
    EXPECT_EQ(again.notes, QStringList());
}

TEST(OpmlImport, FinishedSourcesKeepTheirCategoryFolderAndUnnamedOnesTheirAddress) {
    NewsSource finished{.url = "https://a.example.com/rss",
                        .sourceId = "a",
                        .countryOrRegion = QStringLiteral("US"),
                        .category = "health",
                        .sourceRole = "LIFESTYLE_MEDIA"};
    NewsSource unnamed{.url = "https://b.example.com/rss?x=1&y=2",
                       .sourceId = "b",
                       .category = "health",
                       .sourceRole = "CORE_NEWS"};
    const QByteArray opml = exportOpml({finished, unnamed});
    EXPECT_TRUE(opml.contains(R"(<outline text="https://b.example.com/rss?x=1&amp;y=2" title=)"))
        << opml.data();
    const OpmlImport imported = importOpml(opml);
    ASSERT_EQ(imported.sources.size(), 2u);
    EXPECT_EQ(imported.sources[0].category, QStringLiteral("health"));
    EXPECT_EQ(imported.sources[1].url, unnamed.url);
    EXPECT_EQ(imported.sources[1].name, QString()); // the address is no name: the feed's title will be
}

TEST(OpmlImport, RefusesWhatIsNoOpmlAndReadsNoExternalEntity) {
    EXPECT_THROW(importOpml(readFeedFixture(QStringLiteral("rss-2.0.xml"))), FeedError);
    EXPECT_THROW(importOpml("no markup at all"), FeedError);
    const QByteArray hostile = R"(<?xml version="1.0"?>
<!DOCTYPE opml [<!ENTITY secret SYSTEM "file:///etc/passwd"> <!ENTITY site SYSTEM "http://127.0.0.1:9/x">]>
<opml version="2.0"><body>
  <outline text="&secret;&site;Leak" xmlUrl="https://leak.example.com/feed"/>
</body></opml>)";
    const OpmlImport imported = importOpml(hostile);
    ASSERT_EQ(imported.sources.size(), 1u);
    EXPECT_FALSE(imported.sources[0].name.contains(QLatin1String("root:")))
        << imported.sources[0].name.toStdString();
    EXPECT_TRUE(imported.sources[0].name.endsWith(QLatin1String("Leak")));
}

TEST(OpmlImport, FolderNamesThatStandForCategories) {
    const std::pair<const char*, const char*> rows[] = {
        {"Technology", "technology"},
        {" tech ", "technology"},
        {"SPORT", "sports"},
        {"Top  Stories", "top"},
        {"World", "world"},
        {"Reading list", ""},
        {"", ""},
        {"sportsball", ""},
    };
    for (const auto& [folder, category] : rows)
        EXPECT_EQ(categoryForFolder(QString::fromUtf8(folder)), QString::fromUtf8(category)) << folder;
}

} // namespace
} // namespace halcyra::indexer::testing
