// Decoding a feed document of about 2 MiB (the largest the cache keeps) into a NewsPage, and the
// date-time parse that every story needs.

#include "news_data/iso_date_time.h"
#include "news_data/news_page.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

namespace {

// Builds the document in the feed's shape. Only the id, title and the two URLs vary with the
// index. A story comes to about 600 bytes, 160 of them the summary, so the 4000 that
// decodeFeedPage asks for give roughly 2.4 million bytes. Adding or lengthening a field changes
// the size being measured.
QByteArray feedDocument(int stories) {
    nlohmann::json items = nlohmann::json::array();
    for (int i = 0; i < stories; ++i)
        items.push_back({{"article_id", "story-" + std::to_string(i)},
                         {"source_id", "wire"},
                         {"source_name", "Sample Wire · World"},
                         {"title", "A sample headline of ordinary length for story " + std::to_string(i)},
                         {"summary", std::string(160, 's')},
                         {"original_url", "https://publisher.example/world/" + std::to_string(i)},
                         {"language", "en"},
                         {"category", "world"},
                         {"country_or_region", "GB"},
                         {"published_at", "2026-03-07T08:15:00Z"},
                         {"reader_ready", true},
                         {"image_url", "https://publisher.example/i/" + std::to_string(i) + ".jpg"},
                         {"image_width", 1200},
                         {"image_height", 675},
                         {"tags", {"world", "politics"}}});
    // dump() without an indent writes no whitespace between tokens, so the bytes counted are
    // nearly all keys and values.
    return QByteArray::fromStdString(
        nlohmann::json{{"region", "global"}, {"reader_gate_version", 1}, {"items", items}}.dump());
}

// The document is built before the loop, so its cost stays out of the timing. Destroying each
// decoded page falls inside it.
void decodeFeedPage(benchmark::State& state) {
    const QByteArray document = feedDocument(4000);
    for (auto _ : state)
        benchmark::DoNotOptimize(halcyra::NewsPage::fromJson(document));
    // Set after the loop, when the iteration count is final. The rate needs the total over all
    // passes, while "bytes" is the size of one document.
    state.SetBytesProcessed(state.iterations() * document.size());
    state.counters["bytes"] = double(document.size());
}
BENCHMARK(decodeFeedPage)->Unit(benchmark::kMillisecond);

void parseDateTime(benchmark::State& state) {
    // Has both a fraction and a numeric offset, unlike the feed's plain "Z" form; it names
    // 06:15:00.250 UTC.
    const QString text = QStringLiteral("2026-03-07T08:15:00.250+02:00");
    for (auto _ : state)
        benchmark::DoNotOptimize(halcyra::parseIsoDateTimeMicros(text));
}
BENCHMARK(parseDateTime);

void localDateTime(benchmark::State& state) {
    // The feed stories' published_at as microseconds since the epoch.
    for (auto _ : state)
        benchmark::DoNotOptimize(halcyra::localDateTimeFromMicros(1'772'871'300'000'000));
}
BENCHMARK(localDateTime);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
