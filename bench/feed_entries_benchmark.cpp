// Assembling a feed's entries: the Today feed over 300 stories of the eleven categories (half of them
// with images whose widths come from the URL), a category feed of 300 stories, and the list model's
// update when the next page of 50 stories is appended to 250 (the rows of the first 250 are kept).
#include "feed_view/feed_drawing.h"
#include "feed_view/feed_entries.h"
#include "feed_view/feed_entry_model.h"
#include "news_data/news_category.h"

#include <benchmark/benchmark.h>

namespace {

using namespace halcyra;

// Shared by the three benchmarks below. It must stay above 250, because modelAppendsAPage fills
// its model from the first 250 stories and then measures the arrival of the rest.
constexpr int storyCount = 300;

// Everything in a story follows from its index, so two calls give equal stories. Categories step
// by 7, which shares no factor with the eleven categories, so any eleven stories in a row cover
// each category once: positions 0, 7, 3, 10, 6 and so on.
QList<NewsArticle> stories(int count) {
    QList<NewsArticle> out;
    const QStringList& categories = NewsCategory::all();
    for (int i = 0; i < count; ++i) {
        std::optional<QString> image;
        // Only even indexes get an image. The width in the URL runs through seven values from 480
        // to 1440: story 0 has 480, story 2 has 800, story 8 has 640.
        if (i % 2 == 0)
            image = QStringLiteral("https://images.example/standard/%1/story-%2.jpg")
                        .arg(480 + (i % 7) * 160)
                        .arg(i);
        out.append(
            NewsArticle({.article_id = QStringLiteral("story-%1").arg(i),
                         .source_name = QStringLiteral("Publisher %1 · Section").arg(i % 13),
                         .title = QStringLiteral("A headline of ordinary length for story number %1").arg(i),
                         .category = categories[(i * 7) % categories.size()],
                         .reader_ready = true,
                         .image_url = image}));
    }
    return out;
}

// Builds model rows as the list needs them: the entry, its drawing control for that position, and
// one default StoryMarks for each story in the entry, so the marks line up with the stories by
// index.
QList<FeedEntryModel::Row> rows(const QList<FeedEntry>& entries, const QString& category) {
    QList<FeedEntryModel::Row> out;
    for (qsizetype i = 0; i < entries.size(); ++i)
        out.append({entries[i], FeedDrawing::control(entries[i], i, false, category),
                    QList<StoryMarks>(entries[i].stories.size())});
    return out;
}

void todayEntries300(benchmark::State& state) {
    const QList<NewsArticle> base = stories(storyCount);
    // The displayed stories are the first 60 of the base list, so each of them also occurs in the
    // base.
    const QList<NewsArticle> display = base.mid(0, 60);
    const QList<NewsEvent> events{NewsEvent({.event_id = QStringLiteral("e")})};
    for (auto _ : state)
        benchmark::DoNotOptimize(todayEntries(display, base, events, 1280));
}
BENCHMARK(todayEntries300)->Unit(benchmark::kMicrosecond);

void categoryEntries300(benchmark::State& state) {
    const QList<NewsArticle> base = stories(storyCount);
    for (auto _ : state)
        benchmark::DoNotOptimize(categoryEntries(QStringLiteral("science"), base));
}
BENCHMARK(categoryEntries300)->Unit(benchmark::kMicrosecond);

void modelAppendsAPage(benchmark::State& state) {
    const QList<NewsArticle> all = stories(storyCount);
    // Both row lists come from the same stories and are built before the loop, so the measured
    // time holds no entry assembly.
    const QList<FeedEntryModel::Row> before =
        rows(categoryEntries(QStringLiteral("science"), all.mid(0, 250)), "science");
    const QList<FeedEntryModel::Row> after = rows(categoryEntries(QStringLiteral("science"), all), "science");
    for (auto _ : state) {
        // Each iteration needs a new model that holds just the first 250 stories. With one model
        // kept across iterations, the second update would replace the rows with equal ones and
        // nothing would be appended.
        state.PauseTiming();
        FeedEntryModel model;
        model.update(before);
        state.ResumeTiming();
        model.update(after);
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(modelAppendsAPage)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
