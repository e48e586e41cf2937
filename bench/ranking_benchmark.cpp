// Ranking the Today feed: rankArticles over 1,000 candidates with a profile built from 2,000 signals and
// 500 tag terms; building that profile from rows and from the store; and the tag-interest lookup through
// the term index against a plain scan of every term over every title (the peer).
#include "local_ranking/local_ranking_engine.h"
#include "local_ranking/rank_articles.h"
#include "local_ranking/recommendation_profile.h"
#include "local_store/local_news_store.h"
#include "news_data/news_article.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <benchmark/benchmark.h>

#include <random>

namespace {

using halcyra::LocalNewsStore;
using halcyra::NewsArticle;
using halcyra::RecommendationProfile;

// Milliseconds since the epoch. A fixed time keeps the ages of events and articles the same in
// every run; the rows, the feed, the ranking and the store's clock must all use it.
constexpr qint64 now = 1'780'000'000'000;
constexpr int candidates = 1000;
constexpr int events = 2000;
constexpr int terms = 500;

// The generators pick from this list with a literal `% 11`, so a change in its length has to be
// made there too.
const QStringList categories = {"top",     "world",   "local",         "business", "technology", "science",
                                "society", "culture", "entertainment", "sports",   "health"};
const char* const kinds[] = {"click", "dwell", "complete", "bookmark", "bookmark_remove", "skip", "search"};

// Words of 3 to 10 letters; the first `terms` of them are the profile's tag terms, so titles made of the
// whole list contain some of them.
QStringList words() {
    // Each generator has its own fixed seed, and the output of mt19937 is set by the C++ standard.
    // Plain `%` keeps the data equal across standard libraries, which the library's distributions
    // would not.
    std::mt19937 random(1);
    QStringList out;
    while (out.size() < 3000) {
        QString word;
        for (int n = 3 + int(random() % 8); n > 0; --n)
            word.append(QChar(u'a' + char16_t(random() % 26)));
        // Without repeats, the first 500 words are 500 different terms, the number BM_RankArticles
        // insists on.
        if (!out.contains(word))
            out.append(word);
    }
    return out;
}

// Makes the signals from the first `terms` words. A search row carries a single tag and no
// article, category or source; the others carry all three and one to six tags, which may repeat.
QList<LocalNewsStore::RecommendationEventRow> eventRows(const QStringList& vocabulary) {
    std::mt19937 random(2);
    QList<LocalNewsStore::RecommendationEventRow> rows;
    for (int i = 0; i < events; ++i) {
        const QString kind = QString::fromLatin1(kinds[random() % std::size(kinds)]);
        const bool search = kind == QLatin1String("search");
        QStringList tags;
        for (int n = search ? 1 : 1 + int(random() % 6); n > 0; --n)
            tags.append(QStringLiteral("\"%1\"").arg(vocabulary[int(random() % terms)]));
        // Ids run down from 2000 to 1, while the times are drawn at random and do not follow them.
        // The tags are joined into a JSON array by hand, such as ["abc","defgh"]; that works
        // because the words hold only the letters a to z and need no escaping.
        rows.append({.id = events - i,
                     .article_id = search ? QString() : QStringLiteral("seen-%1").arg(random() % 3000),
                     .category = search ? QString() : categories[qsizetype(random() % 11)],
                     .source_id = search ? QString() : QStringLiteral("source-%1").arg(random() % 80),
                     .tags_json = QLatin1Char('[') + tags.join(QLatin1Char(',')) + QLatin1Char(']'),
                     .kind = kind,
                     .value = kind == QLatin1String("dwell") ? double(4 + random() % 200) : 1.0,
                     .occurred_at = now - qint64(random() % 7'776'000'000ULL)});
    }
    return rows;
}

// The read ids are article-0, article-3 and so on to article-897, in the form feed() gives its
// candidates, so 300 of the 1,000 candidates are read ones. The other two article ids are not
// multiples of 3 and so stay outside that set. Renaming ids in one function without the other
// would end the overlap.
RecommendationProfile profile(const QStringList& vocabulary) {
    QSet<QString> read;
    for (int i = 0; i < 300; ++i)
        read.insert(QStringLiteral("article-%1").arg(i * 3));
    return RecommendationProfile::fromLocalRows(eventRows(vocabulary), {"article-5", "article-77"},
                                                {"source-3"}, read, now);
}

QList<NewsArticle> feed(const QStringList& vocabulary) {
    std::mt19937 random(3);
    QList<NewsArticle> articles;
    for (int i = 0; i < candidates; ++i) {
        QStringList title;
        // Eight to thirteen words from the whole vocabulary, so about one in six is a profile
        // term.
        for (int n = 8 + int(random() % 6); n > 0; --n)
            title.append(vocabulary[qsizetype(random() % unsigned(vocabulary.size()))]);
        // A capital makes lower-casing matter for matching the first word. Indexing is valid
        // because a title has at least eight words of at least three letters.
        title.first()[0] = title.first()[0].toUpper();
        QStringList tags;
        // None to five tags from the first 1,000 words, half of which are profile terms.
        for (int n = int(random() % 6); n > 0; --n)
            tags.append(vocabulary[qsizetype(random() % 1000)]);
        articles.append(
            NewsArticle({.article_id = QStringLiteral("article-%1").arg(i),
                         .source_id = QStringLiteral("source-%1").arg(random() % 80),
                         .title = title.join(QLatin1Char(' ')) + QStringLiteral(", report says"),
                         .category = categories[qsizetype(random() % 11)],
                         .published_at = QDateTime::fromMSecsSinceEpoch(now - qint64(random() % 172'800'000)),
                         .tags = tags}));
    }
    return articles;
}

void BM_RankArticles(benchmark::State& state) {
    const QStringList vocabulary = words();
    const RecommendationProfile p = profile(vocabulary);
    const QList<NewsArticle> articles = feed(vocabulary);
    // Terms are drawn at random, so this checks that each of the 500 turned up in some event. With
    // fewer, the figure would describe a smaller profile; after SkipWithError the loop below does
    // not run.
    if (p.tagWeights().size() != terms)
        state.SkipWithError("the profile does not have 500 tag terms");
    for (auto _ : state)
        benchmark::DoNotOptimize(halcyra::rankArticles(articles, p, now));
}
BENCHMARK(BM_RankArticles)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_ProfileFromRows(benchmark::State& state) {
    // The rows are made once, outside the timing; the empty sets leave the events as the only
    // input.
    const QList<LocalNewsStore::RecommendationEventRow> rows = eventRows(words());
    for (auto _ : state)
        benchmark::DoNotOptimize(RecommendationProfile::fromLocalRows(rows, {}, {}, {}, now));
}
BENCHMARK(BM_ProfileFromRows)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The engine's profile() on a cold cache: the four reads from the database file plus the build.
void BM_EngineProfileFromStore(benchmark::State& state) {
    // Declared before the store, so it is destroyed after it and the directory outlives the open
    // database.
    QTemporaryDir dir;
    LocalNewsStore store(dir.path());
    store.open();
    store.setClock([] { return now; });
    {
        // One transaction spares a separate commit for each of the 2,000 inserts. Leaving the
        // block without commit() would roll them back.
        SQLite::Transaction transaction(store.db());
        SQLite::Statement insert(store.db(),
                                 "INSERT INTO recommendation_events(article_id,category,source_id,"
                                 "tags_json,kind,value,occurred_at) VALUES(?,?,?,?,?,?,?)");
        const auto rows = eventRows(words());
        // Back to front, so the row built with id 1 goes in first and 2000 last. The insert itself
        // names no id.
        for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
            // SQLite needs a statement that has run to be reset before it takes new values. bind()
            // copies the text, so the temporary strings may die at once.
            insert.reset();
            insert.bind(1, it->article_id.toStdString());
            insert.bind(2, it->category.toStdString());
            insert.bind(3, it->source_id.toStdString());
            insert.bind(4, it->tags_json.toStdString());
            insert.bind(5, it->kind.toStdString());
            insert.bind(6, it->value);
            insert.bind(7, static_cast<int64_t>(it->occurred_at));
            insert.exec();
        }
        transaction.commit();
    }
    for (auto _ : state) {
        // A new engine in each pass, since one kept across passes could answer from what it had
        // already built. Its construction is timed as well.
        halcyra::LocalRankingEngine engine(store);
        benchmark::DoNotOptimize(engine.profile());
    }
}
BENCHMARK(BM_EngineProfileFromStore)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The tag-interest sums of all candidates (titles and tags lower-cased beforehand), through the term index
// and, as the peer, by testing every term against every article's tags and title.
using TagSum = double (*)(const RecommendationProfile&, const QString& lowerTitle,
                          const QStringList& lowerTags);

double indexSum(const RecommendationProfile& p, const QString& lowerTitle, const QStringList& lowerTags) {
    return p.tagTerms().sum(lowerTitle, lowerTags);
}

// A tag must equal the term, while a title only has to contain it: "cat" also matches "education".
// The `||` counts a term once per article, so one of weight 0.5 found in both places adds 0.5, not
// 1. Case matters, hence the lower-cased input.
double plainScanSum(const RecommendationProfile& p, const QString& lowerTitle, const QStringList& lowerTags) {
    double total = 0;
    for (auto it = p.tagWeights().begin(); it != p.tagWeights().end(); ++it)
        if (lowerTags.contains(it.key()) || lowerTitle.contains(it.key()))
            total += it.value();
    return total;
}

// Runs either sum over the same articles, as the seeds are fixed, so the two figures can be
// compared. Both are called through a function pointer and bear the same call cost.
void BM_TagInterest(benchmark::State& state, TagSum sum) {
    const QStringList vocabulary = words();
    const RecommendationProfile p = profile(vocabulary);
    std::vector<std::pair<QString, QStringList>> lowered;
    for (const NewsArticle& article : feed(vocabulary)) {
        QStringList tags;
        for (const QString& tag : article.tags())
            tags.append(tag.toLower());
        lowered.emplace_back(article.title().toLower(), tags);
    }
    for (auto _ : state) {
        // One pass covers all 1,000 articles; for the plain scan that is up to 500 terms each, or
        // 500,000 tests.
        double total = 0;
        for (const auto& [title, tags] : lowered)
            total += sum(p, title, tags);
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK_CAPTURE(BM_TagInterest, index, indexSum)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_TagInterest, plain_scan, plainScanSum)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

} // namespace

// Defines main(), so it has to stand outside the unnamed namespace.
BENCHMARK_MAIN();
