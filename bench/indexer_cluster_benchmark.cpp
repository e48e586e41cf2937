// Grouping stories into events: a week of 1,000 feeds (50,000 stories, English) grouped in one run, and
// the next run, when 1,000 new stories have come in and the events of the last run keep their ids (a
// run groups the whole window again). The stories are generated: 6,000 happenings, each with a few
// names of its own and reported by 1 to 30 feeds over up to two days, in titles and summaries that mix
// those names with common words (drawn as words of a language are: a few very often, most rarely).

#include "indexer/events/event_builder.h"

#include <QDateTime>
#include <QHash>
#include <benchmark/benchmark.h>

#include <random>

namespace {

using namespace halcyra::indexer;

// A fixed moment instead of the clock: it bounds the generated times and is also the `now` of the
// grouping, so the input and its age are the same on each run.
const QDateTime weekEnd = QDateTime::fromString(QStringLiteral("2026-12-18T12:00:00Z"), Qt::ISODate);

// Takes exactly `count` draws from the generator. With twelve parts there are 144 words of two
// syllables and 1,728 of three, so separate happenings can end up with the same name or place.
QString syllables(std::mt19937& random, int count) {
    static const char* parts[] = {"ka", "ro",  "mi", "ten", "bel", "dor",
                                  "sa", "vin", "lu", "mar", "os",  "ter"};
    QString word;
    for (int i = 0; i < count; ++i)
        word += QString::fromLatin1(parts[random() % std::size(parts)]);
    return word;
}

// `count` stories, the newest `skipNewest` left out (they come in the next run).
std::vector<halcyra::NewsArticle> generatedStories(int count, int feeds, int skipNewest = 0) {
    // The fixed seed makes equal arguments give equal stories, which
    // BM_NextRunWithThousandNewStories depends on when it calls this twice. Adding, removing or
    // reordering a draw changes all the data that follows it.
    std::mt19937 random(7);
    std::vector<QString> common;
    std::vector<double> frequency;
    for (int i = 0; i < 5000; ++i) {
        // Words have two or three syllables, so at most 1,872 different ones exist among the 5,000
        // entries. Repeated words add up their weights.
        common.push_back(syllables(random, 2 + int(random() % 2)));
        // The weight falls with the rank: the first entry is drawn twice as often as the second
        // and 5,000 times as often as the last.
        frequency.push_back(1.0 / (i + 1));
    }
    std::discrete_distribution<std::size_t> word(frequency.begin(), frequency.end());
    std::vector<halcyra::NewsArticle> stories;
    const qint64 weekMs = 7LL * 24 * 3600 * 1000;
    const qint64 endMs = weekEnd.toMSecsSinceEpoch();
    int happening = 0;
    // One pass makes one happening with 1 to 30 reports. The last happening is cut short when
    // `count` is reached, so the result has exactly `count` stories before the newest are dropped.
    while (int(stories.size()) < count) {
        const QString name = syllables(random, 3);
        const QString place = syllables(random, 2);
        const QString number = QString::number(random() % 900 + 10);
        // A whole second within the week before weekEnd. The week is 604,800 seconds, which fits
        // the 32-bit modulus, and the remainder keeps the start before the end.
        const qint64 startMs = endMs - weekMs + qint64(random() % std::uint32_t(weekMs / 1000)) * 1000;
        const int reports = 1 + int(random() % 30);
        for (int r = 0; r < reports && int(stories.size()) < count; ++r) {
            // The name and place start with a capital while the common words stay in lower case.
            // About half of the reports also carry the happening's number.
            QStringList title{name.left(1).toUpper() + name.mid(1), place.left(1).toUpper() + place.mid(1)};
            if (random() % 2)
                title.append(number);
            // Copied before the common words go into the title, so title and summary share the
            // names but get their own filler. A title ends up with 7 or 8 words and a summary with
            // 22 or 23.
            QStringList summary = title;
            // The modulus is size() + 1 so that a word can also land after the last one. It is
            // worked out again for each word because the list grows.
            for (int w = 0; w < 5; ++w)
                title.insert(int(random() % (title.size() + 1)), common[word(random)]);
            for (int w = 0; w < 20; ++w)
                summary.insert(int(random() % (summary.size() + 1)), common[word(random)]);
            // A report comes up to 48 hours after the start but never after weekEnd. A happening
            // that starts 10 hours before the end, with a delay of 30 hours, is dated weekEnd
            // itself.
            const qint64 at = std::min(endMs, startMs + qint64(random() % (48 * 3600)) * 1000);
            const QString feed = QStringLiteral("feed%1").arg(random() % feeds);
            stories.emplace_back(
                halcyra::NewsArticle::Fields{.article_id = QStringLiteral("h%1-%2").arg(happening).arg(r),
                                             .source_id = feed,
                                             .source_name = feed,
                                             .title = title.join(u' '),
                                             .summary = summary.join(u' ') + u'.',
                                             .language = QStringLiteral("en"),
                                             .published_at = QDateTime::fromMSecsSinceEpoch(at, Qt::UTC),
                                             .reader_ready = random() % 4 != 0});
        }
        ++happening;
    }
    // The oldest story must come first, because the next step drops the newest from the end. Equal
    // input sorts the same way each time, so a call with skipNewest gives a prefix of the call
    // without it.
    std::sort(stories.begin(), stories.end(),
              [](const auto& a, const auto& b) { return a.published_at() < b.published_at(); });
    // skipNewest must not be larger than `count`, since the subtraction is unsigned.
    stories.resize(stories.size() - std::size_t(skipNewest));
    return stories;
}

// The grouping window is the same seven days over which the stories are spread. Both benchmarks
// use these options, so their times can be compared.
EventOptions weekOptions() {
    EventOptions options{.now = weekEnd, .needsReaderReady = true};
    options.grouping.window = std::chrono::hours(7 * 24);
    return options;
}

void BM_GroupAWeek(benchmark::State& state) {
    const std::vector<halcyra::NewsArticle> stories = generatedStories(50'000, 1'000);
    std::size_t events = 0;
    for (auto _ : state) {
        const std::vector<EventRecord> built = buildEvents(stories, weekOptions());
        events = built.size();
        benchmark::DoNotOptimize(built.data());
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(stories.size()));
    state.counters["events"] = double(events);
}
BENCHMARK(BM_GroupAWeek)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_NextRunWithThousandNewStories(benchmark::State& state) {
    // `before` holds the oldest 50,000 of the same 51,000 stories that make up `after`, so exactly
    // 1,000 stories are new to the second run.
    const std::vector<halcyra::NewsArticle> before = generatedStories(51'000, 1'000, 1'000);
    const std::vector<halcyra::NewsArticle> after = generatedStories(51'000, 1'000);
    // Maps each article grouped in the first run to the id of its event. It is filled outside the
    // loop, so the first run is not part of the measured time.
    QHash<QString, QString> earlier;
    for (const EventRecord& event : buildEvents(before, weekOptions()))
        for (const QString& article : event.articleIds)
            earlier.insert(article, event.eventId);
    std::size_t kept = 0;
    for (auto _ : state) {
        const std::vector<EventRecord> built = buildEvents(after, weekOptions(), earlier);
        // An event counts if its first article was already grouped in the earlier run, or if its
        // id does not begin with "ev-". An event with the prefix must hold at least one article,
        // because front() needs a list that is not empty.
        kept = std::size_t(std::count_if(built.begin(), built.end(), [&](const EventRecord& event) {
            return !event.eventId.startsWith(QStringLiteral("ev-")) ||
                   earlier.contains(event.articleIds.front());
        }));
        benchmark::DoNotOptimize(built.data());
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(after.size()));
    state.counters["events_with_earlier_reports"] = double(kept);
}
BENCHMARK(BM_NextRunWithThousandNewStories)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
