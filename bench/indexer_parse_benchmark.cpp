// Reading feeds: parsing a feed and normalising its items into stories, in items per second, for an
// RSS 2.0 feed and an Atom feed of 50 items each with the elements real feeds carry. Writing the
// documents of a large publication: 25,000 reader-ready stories (500 feeds of 50) in five languages and
// ten categories, with the size of the largest document against what the news program keeps of one.

#include "indexer/feeds/parse_feed.h"
#include "indexer/normalise/normalise_item.h"
#include "indexer/publish/document_tree.h"
#include "indexer/publish/publisher.h"
#include "main/app_limits.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace halcyra::indexer;

// The first arg() fills each %1 at once and the second fills %2, so their order matters. Item 7 is
// dated 09:07:00, and the minutes start again at 00 from item 60. In the link, &amp; is decoded by
// the XML reader; inside the CDATA section it stays as written, so the description still holds
// HTML with its own entity to resolve.
QByteArray rssFeed(int items) {
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<rss version=\"2.0\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
                     "xmlns:media=\"http://search.yahoo.com/mrss/\"><channel><title>Bench</title>"
                     "<link>https://bench.example/</link><language>en-gb</language>\n";
    for (int i = 0; i < items; ++i)
        xml +=
            QStringLiteral(
                "<item><title>Council votes on the harbour budget, part %1</title>"
                "<link>https://bench.example/news/%1.html?utm_source=rss&amp;id=%1</link>"
                "<guid isPermaLink=\"false\">bench-%1</guid><pubDate>Fri, 18 Dec 2026 09:%2:00 GMT</pubDate>"
                "<dc:creator>Reporter %1</dc:creator><category>world</category><category>politics</category>"
                "<media:content url=\"https://bench.example/img/%1.jpg\" medium=\"image\" width=\"1200\" "
                "height=\"800\"/><description><![CDATA[<p>The council met on Friday to talk about the "
                "<b>harbour</b> and the railway &amp; the new library. <a href=\"/more/%1\">More</a> "
                "about the budget, the tunnel and the stadium follows in the full story.</p>]]>"
                "</description></item>\n")
                .arg(i)
                .arg(i % 60, 2, 10, QLatin1Char('0'))
                .toUtf8();
    return xml + "</channel></rss>\n";
}

// Here the HTML is escaped instead of wrapped in CDATA, so reading the XML once yields markup in
// both title and content. The published time carries an offset: entry 7 at 08:07+01:00 is 07:07
// UTC. With minutes from 00 to 59, each entry is published before its updated time of 09:00 UTC.
QByteArray atomFeed(int items) {
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<feed xmlns=\"http://www.w3.org/2005/Atom\" xml:lang=\"en\"><title>Bench</title>"
                     "<link href=\"https://bench.example/\"/><id>urn:bench</id>"
                     "<updated>2026-12-18T10:00:00Z</updated>\n";
    for (int i = 0; i < items; ++i)
        xml += QStringLiteral(
                   "<entry><title type=\"html\">Engineers open the tunnel &lt;em&gt;%1&lt;/em&gt;</title>"
                   "<link rel=\"alternate\" href=\"https://bench.example/a/%1\"/><id>urn:bench:%1</id>"
                   "<published>2026-12-18T08:%2:00+01:00</published><updated>2026-12-18T09:00:00Z</updated>"
                   "<author><name>Writer %1</name></author><category term=\"science\"/>"
                   "<content type=\"html\">&lt;p&gt;Long text of the story %1, with &lt;img "
                   "src=\"/pic/%1.png\"&gt; a picture and several sentences about the glacier and the "
                   "reservoir.&lt;/p&gt;</content></entry>\n")
                   .arg(i)
                   .arg(i % 60, 2, 10, QLatin1Char('0'))
                   .toUtf8();
    return xml + "</feed>\n";
}

// Shared by the RSS and Atom benchmarks. The callers build the body before the loop starts, so
// only parsing and normalising are timed, and the rates for both formats are worked out in the
// same way.
void readFeed(benchmark::State& state, const QByteArray& body) {
    const FeedOrigin origin{QUrl(QStringLiteral("https://bench.example/feed")),
                            QStringLiteral("application/xml")};
    const NewsSource source{.url = QStringLiteral("https://bench.example/feed"),
                            .sourceId = QStringLiteral("bench"),
                            .category = QStringLiteral("world"),
                            .sourceRole = QStringLiteral("CORE_NEWS")};
    // Taken once, so each iteration normalises the items against the same moment.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    std::int64_t items = 0;
    for (auto _ : state) {
        const ParsedFeed feed = parseFeed(body, origin);
        for (const FeedItem& item : feed.items) {
            std::optional<NormalisedItem> story = normaliseItem(item, source, feed, now);
            benchmark::DoNotOptimize(story);
        }
        // Counts the items the parser returned, including any for which normaliseItem gives no
        // story.
        items += std::int64_t(feed.items.size());
    }
    state.SetItemsProcessed(items);
    state.SetBytesProcessed(std::int64_t(state.iterations()) * body.size());
}

void BM_ReadRssFeed(benchmark::State& state) {
    readFeed(state, rssFeed(50));
}
BENCHMARK(BM_ReadRssFeed);

void BM_ReadAtomFeed(benchmark::State& state) {
    readFeed(state, atomFeed(50));
}
BENCHMARK(BM_ReadAtomFeed);

// Language and category both follow from the source number, and ten is a multiple of five, so each
// category has a single language: science (s % 10 = 3) is in French and local (9) in Japanese.
// English fills two of the five places, so it gets two fifths of the sources. With 500 sources of
// 50 stories, each category holds 2,500 stories.
std::vector<halcyra::NewsArticle> publication(int sources, int perSource) {
    static const char* languages[] = {"en", "en", "de", "fr", "ja"};
    static const char* categories[] = {"world",   "business", "technology",    "science", "society",
                                       "culture", "sports",   "entertainment", "health",  "local"};
    // Read once, so the ages of the stories are exact relative to each other. Report 3 of source 2
    // is 2 * 97 + 3 * 1800 = 5,594 seconds old. With 500 sources of 50 stories no two stories
    // share a time, and the oldest is about 38 hours old.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    std::vector<halcyra::NewsArticle> stories;
    // The id joins source and report number, so it is unique within the list. The summary is the
    // same text in each story, while title, URLs and author vary with the numbers.
    for (int s = 0; s < sources; ++s)
        for (int i = 0; i < perSource; ++i)
            stories.emplace_back(halcyra::NewsArticle::Fields{
                .article_id = QStringLiteral("%1-%2").arg(s).arg(i),
                .source_id = QStringLiteral("source-%1").arg(s),
                .source_name = QStringLiteral("Generated source %1").arg(s),
                .title = QStringLiteral("Council votes on the harbour budget in district %1, report %2")
                             .arg(s)
                             .arg(i),
                .summary =
                    QStringLiteral("The council met on Friday to talk about the harbour and the railway, "
                                   "the new library and the tunnel; residents asked what the budget "
                                   "means for them over the next years."),
                .original_url = QStringLiteral("https://news%1.example/story/%2.html").arg(s).arg(i),
                .canonical_url = QStringLiteral("https://news%1.example/story/%2.html").arg(s).arg(i),
                .language = QString::fromLatin1(languages[s % 5]),
                .category = QString::fromLatin1(categories[s % 10]),
                .country_or_region = QStringLiteral("GB"),
                .published_at = now.addSecs(-97 * s - 1800 * i),
                .author = QStringLiteral("Reporter %1").arg(i % 9),
                .reader_ready = true,
                .image_url = QStringLiteral("https://news%1.example/img/%2.jpg").arg(s).arg(i),
                .image_width = 1200,
                .image_height = 800,
                .tags = {QStringLiteral("politics"), QStringLiteral("harbour")}});
    return stories;
}

void BM_WriteDocuments(benchmark::State& state) {
    const std::vector<halcyra::NewsArticle> stories = publication(500, 50);
    // The clock is read after the stories were made, so in normal running none of them lies in the
    // future of these options. All iterations use the same moment and generation.
    const DocumentOptions options{.now = QDateTime::currentDateTimeUtc(), .generation = QStringLiteral("g1")};
    std::size_t documents = 0;
    // The maximum over all documents and iterations. It is reported next to the limit on stored
    // documents, so a run shows how much room the largest one leaves.
    qint64 largest = 0;
    for (auto _ : state) {
        const std::vector<Document> written = buildDocuments(stories, options);
        documents = written.size();
        for (const Document& document : written)
            largest = std::max(largest, qint64(document.body.size()));
    }
    // The rate is in stories, not documents: each iteration writes the whole publication of 25,000
    // stories.
    state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(stories.size()));
    state.counters["documents"] = double(documents);
    state.counters["largest_bytes"] = double(largest);
    state.counters["stored_limit_bytes"] = double(halcyra::limits::storedNewsDocumentBytes);
}
BENCHMARK(BM_WriteDocuments)->Unit(benchmark::kMillisecond);

// Checking those documents with the program's decoders and publishing them (written aside, synced to
// disk, switched in) into a temporary folder.
void BM_CheckAndPublishDocuments(benchmark::State& state) {
    const std::vector<halcyra::NewsArticle> stories = publication(500, 50);
    // One folder serves all iterations, so from the second on, publishing goes into a folder that
    // already holds the earlier generations' output. The folder is removed when this object is
    // destroyed.
    QTemporaryDir dir;
    int round = 0;
    for (auto _ : state) {
        // Building the documents is measured by BM_WriteDocuments, so it is left out here. The
        // timer must run again before the check, since checking and publishing are both part of
        // the figure.
        state.PauseTiming();
        // The counter is raised before use, so the generations are g1, g2 and g3, and no iteration
        // publishes under the name of an earlier one.
        const std::vector<Document> documents =
            buildDocuments(stories, {.now = QDateTime::currentDateTimeUtc(),
                                     .generation = QStringLiteral("g%1").arg(++round)});
        state.ResumeTiming();
        checkDocuments(documents);
        Publisher(dir.path()).publish(documents, QDateTime::currentDateTimeUtc());
        state.counters["documents"] = double(documents.size());
    }
}
// The count is fixed at three, because each iteration also rebuilds all the documents outside the
// measured time, which the library would not take into account when choosing a count itself.
BENCHMARK(BM_CheckAndPublishDocuments)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
