// The sources file: what it accepts, every problem it reports, and writing it back byte for byte.

#include "indexer_test_support.h"

#include "indexer/sources/sources_file.h"

#include <QString>
#include <gtest/gtest.h>

namespace halcyra::indexer {
namespace {

// A complete source, as a user finishes one; `extra` goes before its closing brace.
std::string source(const std::string& url, const std::string& extra = {}) {
    return R"({"url": ")" + url +
           R"(", "name": "Harbour Gazette", "language": "en", "country_or_region": "GB", "category": "local",
              "source_role": "CORE_NEWS")" +
           extra + "}";
}

std::string file(const std::string& sources) {
    return R"({"version": 1, "sources": [)" + sources + "]}";
}

QStringList problemsOf(const std::string& json) {
    try {
        readSourcesFile(QByteArray::fromStdString(json));
    } catch (const SourcesFileError& error) {
        return error.problems();
    }
    return {};
}

TEST(SourcesFile, ReportsEveryProblemWithTheSourceAndField) {
    struct Row {
        const char* name;
        std::string json;
        QStringList problems; // every one, in order
    };
    const std::string feed = "https://gazette.example.com/feed.xml";
    const Row rows[] = {
        {"not JSON", "{\"version\": 1,", {"not JSON: "}},
        {"not an object", "[]", {"not a JSON object"}},
        {"a wrong version and an unknown top field",
         R"({"version": 2, "source": [], "sources": []})",
         {"unknown field \"source\"", "version: must be 1"}},
        {"no list of sources", R"({"version": 1})", {"sources: must be a list"}},
        {"a source that is not an object", file("\"https://a.example.com/\""), {"source 1: not an object"}},
        {"a misspelt field",
         file(source(feed, R"(, "langauge": "en")")),
         {"source 1 (https://gazette.example.com/feed.xml): unknown field \"langauge\""}},
        {"no url",
         file(R"({"country_or_region": null, "category": "world", "source_role": "CORE_NEWS"})"),
         {"source 1: url: missing"}},
        {"a url of another scheme",
         file(source("ftp://gazette.example.com/feed.xml")),
         {"source 1 (ftp://gazette.example.com/feed.xml): url: \"ftp://gazette.example.com/feed.xml\" is not "
          "an "
          "http or https address"}},
        {"a url with a password",
         file(source("https://me:secret@gazette.example.com/feed.xml")),
         {"url: \"https://me:secret@gazette.example.com/feed.xml\" is not an http or https address"}},
        {"a url that is no string",
         file(R"({"url": 7, "country_or_region": null, "category": "world",
                                              "source_role": "CORE_NEWS"})"),
         {"source 1: url: not a string"}},
        {"a relative site",
         file(source(feed, R"(, "site_url": "/home")")),
         {"site_url: \"/home\" is not an http"}},
        {"a category the client does not have",
         file(source(feed, "").replace(source(feed).find("local"), 5, "sport")),
         {"category: \"sport\" is not one of top, world, local, business, technology, science, society, "
          "culture, "
          "entertainment, sports, health"}},
        {"a role the records do not use",
         file(source(feed).replace(source(feed).find("CORE_NEWS"), 9, "BLOG")),
         {"source_role: \"BLOG\" is not one of CORE_NEWS, LIFESTYLE_MEDIA"}},
        {"a region that is a name",
         file(source(feed).replace(source(feed).find("\"GB\""), 4, "\"Britain\"")),
         {"country_or_region: \"Britain\" is not a two-letter code"}},
        {"a lower-case region",
         file(source(feed).replace(source(feed).find("\"GB\""), 4, "\"gb\"")),
         {"country_or_region: \"gb\" is not a two-letter code"}},
        {"a language that is a name",
         file(source(feed).replace(source(feed).find("\"en\""), 4, "\"English\"")),
         {"language: \"English\" is not a language code"}},
        {"a source id that is no slug",
         file(source(feed, R"(, "source_id": "Gazette Feed")")),
         {"source_id: \"Gazette Feed\" is not a slug"}},
        {"an empty source id", file(source(feed, R"(, "source_id": "")")), {"source_id: \"\" is not a slug"}},
        {"a name of the wrong type",
         file(source(feed).replace(source(feed).find("\"Harbour Gazette\""), 17, "[]")),
         {"name: not a string"}},
        {"chosen fields missing",
         file(R"({"url": "https://a.example.com/rss"})"),
         {"source 1 (https://a.example.com/rss): country_or_region: missing (name it in todo",
          "category: missing", "source_role: missing"}},
        {"a field set, yet named in todo",
         file(source(feed, R"(, "todo": ["category"])")),
         {"category: set, yet named in todo"}},
        {"todo names what it cannot",
         file(source(feed, R"(, "todo": ["name", 3])")),
         {"todo: \"name\" is not one of category, country_or_region, source_role",
          "todo: 3 is not one of category"}},
        {"todo that is no list", file(source(feed, R"(, "todo": "category")")), {"todo: not a list"}},
        {"official that is no yes or no",
         file(source(feed, R"(, "official": "yes")")),
         {"official: must be true or false"}},
        {"the same feed twice",
         file(source(feed) + "," + source("https://gazette.example.com/x/../feed.xml")),
         {"source 2 (https://gazette.example.com/x/../feed.xml): url: the same feed as source 1"}},
        {"one id for two feeds",
         file(source(feed, R"(, "source_id": "gazette")") + "," +
              source("https://gazette.example.com/sport.xml", R"(, "source_id": "gazette")")),
         {"source 2 (https://gazette.example.com/sport.xml): source_id: \"gazette\" is also the id of source "
          "1"}},
        {"problems of several sources, each reported",
         file(
             source(feed) + "," + source("https://b.example.com/rss", R"(, "colour": "red")") + "," +
             R"({"url": "https://c.example.com/rss", "todo": ["category", "source_role"], "country_or_region": 1})"),
         {"source 2 (https://b.example.com/rss): unknown field \"colour\"",
          "source 3 (https://c.example.com/rss): country_or_region: not a string"}},
    };
    for (const Row& row : rows) {
        const QStringList problems = problemsOf(row.json);
        ASSERT_EQ(problems.size(), row.problems.size())
            << row.name << ": " << problems.join('\n').toStdString();
        for (qsizetype index = 0; index < problems.size(); ++index)
            EXPECT_TRUE(problems[index].contains(row.problems[index]))
                << row.name << ": " << problems[index].toStdString() << "\n  lacks "
                << row.problems[index].toStdString();
    }
}

TEST(SourcesFile, FillsDefaultsAndWritesTheSameBytesBack) {
    const std::string json = file(
        R"({"url": "https://www.Gazette.example.com/Feeds/World.xml", "country_or_region": null,
            "category": "world", "source_role": "CORE_NEWS", "official": true},
           {"url": "https://radio.example.com/feed", "site_url": "https://radio.example.com/", "name": "Radio",
            "source_id": "valley-radio", "language": "zh-Hans", "todo": ["source_role", "category"],
            "country_or_region": "CN"})");
    const std::vector<NewsSource> sources = readSourcesFile(QByteArray::fromStdString(json));
    ASSERT_EQ(sources.size(), 2u);
    const NewsSource& first = sources[0];
    EXPECT_EQ(first.sourceId, QStringLiteral("gazette-example-com-feeds-world-xml"));
    EXPECT_EQ(first.name, QString()); // taken from the feed later
    EXPECT_EQ(first.language, QString());
    EXPECT_EQ(first.countryOrRegion, std::nullopt);
    EXPECT_TRUE(first.official);
    EXPECT_FALSE(sources[1].official);
    EXPECT_EQ(sources[1].todo, (QStringList{"category", "source_role"})); // in the order files are written in
    EXPECT_EQ(sources[1].countryOrRegion, QStringLiteral("CN"));

    const QByteArray written = writeSourcesFile(sources);
    EXPECT_EQ(readSourcesFile(written), sources);
    EXPECT_EQ(writeSourcesFile(readSourcesFile(written)), written);
    EXPECT_EQ(QString::fromUtf8(written), QStringLiteral(R"({
  "version": 1,
  "sources": [
    {
      "url": "https://www.Gazette.example.com/Feeds/World.xml",
      "name": "",
      "source_id": "gazette-example-com-feeds-world-xml",
      "language": "",
      "country_or_region": null,
      "category": "world",
      "source_role": "CORE_NEWS",
      "official": true
    },
    {
      "url": "https://radio.example.com/feed",
      "site_url": "https://radio.example.com/",
      "name": "Radio",
      "source_id": "valley-radio",
      "language": "zh-Hans",
      "country_or_region": "CN",
      "todo": [
        "category",
        "source_role"
      ]
    }
  ]
}
)"));
}

TEST(SourcesFile, SourceIdsAreSlugsOfHostAndPath) {
    const std::pair<const char*, const char*> rows[] = {
        {"https://www.example.com/", "example-com"},
        {"https://news.example.com/rss/Top%20Stories.xml?page=2", "news-example-com-rss-top-stories-xml"},
        {"http://example.com//a--b__c/", "example-com-a-b-c"},
        {"https://xn--bcher-kva.example/feed", "xn-bcher-kva-example-feed"},
        {"https://example.com/very/long/path/that/goes/on/and/on/beyond/what/a/slug/may/hold/feed.xml",
         "example-com-very-long-path-that-goes-on-and-on-beyond-what-a-slu"},
        {"https://example.com/aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa-/x",
         "example-com-aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"}, // no dash left at the cut
    };
    for (const auto& [url, slug] : rows)
        EXPECT_EQ(sourceIdFromUrl(QString::fromLatin1(url)), QString::fromLatin1(slug)) << url;
}

} // namespace
} // namespace halcyra::indexer
