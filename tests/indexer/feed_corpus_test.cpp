// The feed corpus: one small feed per format, namespace, character set and fault the indexer reads
// (tests/fixtures/feeds), each checked field by field against what a reader of that feed expects.

#include "indexer/feeds/feed_error.h"
#include "indexer_test_support.h"

#include <gtest/gtest.h>

namespace halcyra::indexer::testing {
namespace {

// One field of a parsed feed and the text it must have.
struct Check {
    // A path that feedField looks up. "title" belongs to the feed, "items" gives the number of
    // items as text, and "items[0].title" belongs to the first item, counting from 0.
    const char* field;
    // A value that is absent is expected as "". Times are in UTC with milliseconds, such as
    // 2026-12-15T08:00:00.000Z. Several authors are joined with ", " and several categories with
    // "|".
    const char* expected;
};

// The last two members have defaults, so a row for a feed that reads without warnings can stop
// after its checks.
struct CorpusFeed {
    const char* file;
    // Only the fields listed are compared, so a field that matters for a format has to be named
    // here to be protected.
    std::vector<Check> checks;
    // Parts of the warnings, each found in one of them; when empty, the feed must read without warnings.
    std::vector<const char*> warnings = {};
    // The HTTP header the feed is read with, or null for none. It comes last, so a row that sets
    // it without expecting warnings must write {} for the warnings first, as the windows-1251 row
    // does.
    const char* contentType = nullptr;
};

// Titles are expected as plain text, such as "AT&T and R&D budgets", while summaries and content
// may keep their markup. Item links and images come out as full addresses, but a link inside
// content stays as written: the Atom row keeps href="bridge-plan" and gives the address to resolve
// it against in "base". A fault costs as little as possible: the date "yesterday" leaves published
// empty and adds a warning, &bogus; stays in the text, and a feed that is cut off still gives its
// complete items.
const CorpusFeed corpus[] = {
    {"rss-2.0.xml",
     {{"format", "RSS 2.0"},
      {"title", "Harbour Town Gazette"},
      {"link", "https://gazette.example.com/"},
      {"language", "en-gb"},
      {"items", "3"},
      {"items[0].id", "gazette-4411"},
      {"items[0].title", "Ferry timetable changes for winter"},
      {"items[0].link", "https://gazette.example.com/2026/12/ferry-timetable"},
      {"items[0].published", "2026-12-15T08:00:00.000Z"},
      {"items[0].updated", ""},
      {"items[0].summary", "<p>The <b>morning</b> ferry leaves later from Monday.</p>"},
      {"items[0].content",
       "<p>The morning ferry leaves at 7:40 instead of 7:15.</p><p>Evening crossings are unchanged.</p>"},
      {"items[0].author", "Mara Quill, Tomas Reed"},
      {"items[0].categories", "Transport|Local news"},
      {"items[0].image", ""},
      // dc:date instead of pubDate; RSS's "address (Name)" author; escaped HTML in the description.
      {"items[1].id", "https://gazette.example.com/?p=4410"},
      {"items[1].published", "2026-12-14T16:30:00.000Z"},
      {"items[1].author", "Ines Varga"},
      {"items[1].summary", "Guided tours start <em>this weekend</em>."},
      // No <link>: the guid, a permalink by default, is the address.
      {"items[2].link", "https://gazette.example.com/2026/12/market-survey"},
      {"items[2].id", "https://gazette.example.com/2026/12/market-survey"},
      {"items[2].published", "2026-12-14T14:15:00.000Z"},
      {"items[2].summary", ""}}},
    {"rss-media.xml",
     {{"items", "8"},
      {"items[0].image", "https://pictures.example.com/1-large.jpg"},
      {"items[1].image", "https://pictures.example.com/2-1024.jpg"},
      {"items[2].image", "https://news.example.com/3-thumb.png"},
      {"items[3].image", "https://pictures.example.com/4.webp"},
      {"items[4].image", "https://pictures.example.com/5-cover.jpg"},
      {"items[5].image", "https://pictures.example.com/6-still.jpg"},
      {"items[6].image", ""},
      {"items[7].image", "https://pictures.example.com/8.gif"}}},
    {"rss-0.91.xml",
     {{"format", "RSS 0.91"},
      {"title", "Café Notes"},
      {"language", "fr"},
      {"items[0].title", "Crème brûlée returns"},
      {"items[0].link", "http://cafe.example.org/creme"},
      {"items[0].id", "http://cafe.example.org/creme"},
      {"items[0].summary", "Back on the menu\u00A0\u2014 every day."}},
     {"&eacute;"}},
    {"rss-0.92.xml",
     {{"format", "RSS 0.92"},
      {"items[0].title", ""},
      {"items[0].summary", "High water at 06:12, low water at 12:30."},
      {"items[0].image", "http://tides.example.net/chart.png"},
      // The dc prefix is used without being declared.
      {"items[0].author", "Nell Tide"}},
     {"prefix dc"}},
    {"rss-1.0-rdf.xml",
     {{"format", "RSS 1.0"},
      {"title", "Observatory Bulletin"},
      {"link", "https://observatory.example.com/"},
      {"language", "de"},
      {"items", "2"},
      {"items[0].id", "https://observatory.example.com/comet"},
      {"items[0].published", "2026-12-10T18:00:00.000Z"},
      {"items[0].author", "Hanne Vogt"},
      {"items[0].categories", "Comets|Sky watching"},
      {"items[0].summary", "Look west."},
      {"items[0].content", "<p>Look <em>west</em> an hour after sunset.</p>"},
      {"items[1].link", "https://observatory.example.com/eclipse"},
      {"items[1].published", "2027-03-01T00:00:00.000Z"}}},
    {"rss-0.90-rdf.xml",
     {{"format", "RSS 0.90"},
      {"title", "Old Wire"},
      {"items[0].title", "First story on the wire"},
      {"items[0].link", "http://wire.example.org/1"}}},
    {"atom-1.0.xml",
     {{"format", "Atom 1.0"},
      {"title", "River Valley Courier"},
      {"link", "https://river.example.com/news/"},
      {"language", "en-US"},
      {"items", "2"},
      {"items[0].title", "Bridge repairs finished early"},
      {"items[0].link", "https://river.example.com/news/2026/bridge"},
      {"items[0].id", "tag:river.example.com,2026:bridge"},
      {"items[0].published", "2026-12-15T06:00:00.000Z"},
      {"items[0].updated", "2026-12-15T09:30:00.250Z"},
      {"items[0].author", "Ola Berg"},
      {"items[0].categories", "Roads and bridges|local"},
      {"items[0].summary", "Traffic flows again &lt; a week ahead of plan."},
      {"items[0].content", "<p>The <a href=\"bridge-plan\">plan</a> had said January.</p>"},
      {"items[0].base", "https://river.example.com/archive/"},
      {"items[0].image", "https://river.example.com/images/bridge.jpg"},
      {"items[1].link", "https://mirror.example.net/gauges/today"},
      {"items[1].published", ""},
      {"items[1].updated", "2026-12-14T06:00:00.000Z"},
      {"items[1].author", "Courier Desk"},
      {"items[1].content", "<p>Levels are <b>normal</b>.</p>"},
      {"items[1].image", "https://river.example.com/gauges-wide.jpg"}}},
    {"atom-0.3.xml",
     {{"format", "Atom 0.3"},
      {"title", "Orchard Diary"},
      {"link", "http://orchard.example.org/"},
      {"items[0].published", "2026-10-01T12:00:00.000Z"},
      {"items[0].updated", "2026-10-01T09:00:00.000Z"},
      {"items[0].summary", "Picking starts in the north rows."},
      {"items[0].content", "<p>Picking starts in the <i>north</i> rows.</p>"},
      {"items[0].author", "Pip Arden"},
      {"items[0].categories", "Harvest"},
      {"items[1].published", "2026-09-20T10:00:00.000Z"},
      {"items[1].content", "<p>Sweet and <b>dry</b>.</p>"}}},
    {"json-feed-1.0.json",
     {{"format", "JSON Feed 1"},
      {"title", "Mountain Pass Report"},
      {"link", "https://pass.example.com/"},
      {"items", "2"},
      {"items[0].id", "1042"},
      {"items[0].link", "https://news.example.com/reports/snow"},
      {"items[0].image", "https://news.example.com/images/snow.jpg"},
      {"items[0].published", "2026-12-15T13:00:00.000Z"},
      {"items[0].updated", "2026-12-15T14:15:00.000Z"},
      {"items[0].author", "Rosa Alp"},
      {"items[0].categories", "roads|winter"},
      {"items[0].content", "<p>Chains are <b>required</b> above 1,200 m.</p>"},
      {"items[1].id", "report-1041"},
      {"items[1].content", "Open both ways &amp; dry."},
      {"items[1].author", "Pass Office"},
      {"items[1].published", ""}},
     {"unreadable date \"yesterday\""}},
    {"json-feed-1.1.json",
     {{"format", "JSON Feed 1.1"},
      {"language", "en-AU"},
      {"items", "2"},
      {"items[0].link", "https://elsewhere.example.net/story"},
      {"items[0].title", "Road works next week"},
      {"items[0].summary", "Lane closed &lt;8 am to 4 pm&gt;"},
      {"items[0].content", "The lane is closed Monday to Friday."},
      {"items[0].image", "https://quarry.example.org/banner-77.jpg"},
      {"items[0].published", "2026-12-10T23:00:00.000Z"},
      {"items[0].author", "Kit Mallee, Lou Brand"},
      {"items[1].image", "https://quarry.example.org/p/76.png"},
      {"items[1].author", "Quarry Lane staff"}},
     {"not an object"}},
    // Character sets: the XML declaration's, a byte-order mark, the HTTP header's alone.
    {"rss-windows-1252.xml",
     {{"title", "Café du Port"},
      {"language", "fr-FR"},
      {"items[0].title", "\u201cLa crème\u201d coûte 3 €"},
      {"items[0].summary", "Très bon \u2013 vraiment."}}},
    {"rss-utf-16le-bom.xml",
     {{"title", "東京ニュース"},
      {"items[0].title", "雪の予報 — café \U0001F327"},
      {"items[0].link", "https://tokyo.example.jp/snow"}}},
    {"rss-http-charset.xml",
     {{"title", "Городские новости"}, {"items[0].title", "Новый мост открыт"}},
     {},
     "application/rss+xml; charset=windows-1251"},
    // Faults.
    {"rss-undefined-entities.xml",
     {{"title", "Le Petit Journal"},
      {"items[0].title", "Cafés & crèmes — l’été…"},
      {"items[0].summary", "Prix\u00A0: 3\u00A0€ © journal &bogus; fin’s"}},
     {"&nbsp;", "&bogus;", "&#146;"}},
    {"rss-unescaped-ampersand.xml",
     {{"title", "Tom & Jerry's Corner"},
      {"link", "https://corner.example.com/?lang=en&region=us"},
      {"items[0].title", "AT&T and R&D budgets"},
      {"items[0].link", "https://corner.example.com/story?id=7&ref=rss"},
      {"items[0].summary", "Profits & losses; 5 < 6 & fine"}},
     {"\"&\""}},
    {"rss-stray-markup.xml",
     {{"items", "2"},
      {"items[0].title", "Bold move: 3 < 4"},
      {"items[0].link", "https://loose.example.com/bold"},
      {"items[0].summary",
       "<p>First line<br>second line <img src=\"/pic.jpg\"></br> and an unclosed paragraph"},
      {"items[0].published", "2026-12-09T10:00:00.000Z"},
      {"items[1].title", "The next item is intact"},
      {"items[1].summary", "Plain text."}},
     {"<description>", "<title>"}},
    {"rss-control-characters.xml",
     {{"title", "Control Characters Weekly"}, {"items[0].title", "Formfeed inside"}},
     {"U+0001", "&#1;"}},
    {"rss-relative-links.xml",
     {{"link", "https://relative.example.com/site/home"},
      {"items[0].link", "https://relative.example.com/site/stories/one"},
      {"items[1].link", "https://relative.example.com/two?x=1"}}},
    {"rss-cut-off.xml",
     {{"title", "Cut Short News"}, {"items", "2"}, {"items[1].title", "Second complete story"}},
     {"ends inside an item", "not well-formed"}},
    {"json-feed-cut-off.json",
     {{"title", "Cut Short JSON"}, {"items", "1"}, {"items[0].title", "First {complete} \"story\" ]"}},
     {"ends early"}},
};

// Reads every fixture through parseFeed and compares the listed fields and the warnings. A failing
// feed does not keep the others from being checked.
TEST(FeedCorpus, EveryFeedReadsAsExpected) {
    for (const CorpusFeed& row : corpus) {
        // Adds the file name to any failure below, since field names such as "items[0].title"
        // repeat across the feeds.
        SCOPED_TRACE(row.file);
        // Made anew for each row, so a content type set for one feed cannot carry over to the
        // next.
        FeedOrigin origin{fixtureUrl, std::nullopt};
        // Set only when the row has one. The optional otherwise stays empty, which means no
        // header, not an empty header.
        if (row.contentType)
            origin.contentType = QString::fromUtf8(row.contentType);
        // Declared outside the try block because the checks after it need the result.
        ParsedFeed feed;
        try {
            feed = parseFeed(readFeedFixture(QString::fromUtf8(row.file)), origin);
        } catch (const FeedError& error) {
            // Records the failure without ending the test. The continue then skips the checks,
            // which would only compare an empty feed.
            ADD_FAILURE() << "not read: " << error.what();
            continue;
        }
        // Both sides are compared as UTF-8 text, so accented and Japanese values can be written
        // directly in the table. A wrong field does not stop the ones after it.
        for (const Check& check : row.checks)
            EXPECT_EQ(feedField(feed, QString::fromUtf8(check.field)).toStdString(), check.expected)
                << check.field;
        // Joined with line breaks so that one search covers them all. A part without a line break
        // cannot match across two warnings by accident.
        const std::string warnings = feed.warnings.join(QLatin1Char('\n')).toStdString();
        // Needed as a separate check: with an empty list the loop below tests nothing, and
        // unexpected warnings would go unnoticed.
        if (row.warnings.empty()) {
            EXPECT_EQ(warnings, "");
        }
        // Every listed part must be present, in any order. Further warnings do not fail the row,
        // so list each one that matters.
        for (const char* part : row.warnings)
            EXPECT_NE(warnings.find(part), std::string::npos) << "no warning with " << part << " in:\n"
                                                              << warnings;
    }
}

// A refusal is a FeedError whose message says what was wrong. The rows cover bodies that are
// empty, are neither XML nor JSON, or are readable documents without being feeds.
TEST(FeedCorpus, WhatIsNoFeedIsRefusedWithTheReason) {
    // The bodies are short enough to stand in the table, apart from the web page, which is a
    // fixture.
    struct Row {
        const char* name;
        QByteArray body;
        // A part of the error's message.
        const char* reason;
    };
    // The binary row gives its length of 16 because the bytes contain zeros, and without a length
    // QByteArray would stop at the first one. White space alone must give the same reason as no
    // bytes at all. The <opml> row is sound XML, so it has to be refused for its root element and
    // not for its syntax.
    const Row rows[] = {
        {"a web page", readFeedFixture(QStringLiteral("not-a-feed.html")),
         "not a feed: the document is <html>"},
        {"an empty body", QByteArray(), "empty"},
        {"white space", QByteArray(" \n\t "), "empty"},
        {"binary bytes", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "no XML element"},
        {"JSON without items", QByteArray(R"({"version": "https://jsonfeed.org/version/1.1", "title": "x"})"),
         "no list of items"},
        {"JSON that is not JSON", QByteArray("{ this is not JSON"), "cannot be read"},
        {"an XML document of another kind", QByteArray("<?xml version=\"1.0\"?><opml version=\"2.0\"/>"),
         "the document is <opml>"},
    };
    for (const Row& row : rows) {
        try {
            // The result is dropped because only the exception matters here.
            parseFeed(row.body, {fixtureUrl, std::nullopt});
            // Reached only when nothing was thrown, so a body accepted by mistake is reported and
            // the loop goes on.
            ADD_FAILURE() << row.name << ": read as a feed";
        } catch (const FeedError& error) {
            // Searches for the reason inside the message, so the words around it may change
            // without breaking the test.
            EXPECT_NE(std::string(error.what()).find(row.reason), std::string::npos)
                << row.name << ": " << error.what();
        }
    }
}

} // namespace
} // namespace halcyra::indexer::testing
