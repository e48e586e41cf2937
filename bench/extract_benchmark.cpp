// Readable content extraction.
//
// - The shared corpus of real pages (HALCYRA_READER_CORPUS, by default the shared development data
//   beside the checkout): for every page the time of parsing alone (gumbo on the decoded text) and of
//   the reader's whole work (decoding and extraction, parsing included), taken in turns on the same page
//   and reported as the median and 90th percentile over the pages, with what extraction adds on top of
//   parsing. Times are the thread's CPU time, so that other work on the machine counts as little as
//   possible.
// - Hostile pages (the same kinds the tests use, generated here) and pages at the measurement limits:
//   decoding and extraction of each, up to the 5 MiB download cap.
// - Synthetic news pages of about 2 MiB and at the cap.
//
// Run with --benchmark_repetitions=N to get medians of the whole-run figures.

#include "reader_extraction/decode_publisher_html.h"
#include "reader_extraction/extract_html.h"
#include "reader_extraction/markup_shape.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <benchmark/benchmark.h>
#include <gumbo.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <vector>

namespace {

const QString pageUrl = QStringLiteral("https://news.example/world/2025/story.html");

// --- Synthetic news pages ---

QString sentence(int i) {
    return QStringLiteral(
               "Paragraph %1 of the story carries the reporting, quotes and context that readers came "
               "for, with enough words to look like real prose in a long article. ")
        .arg(i);
}

// A page of roughly `bytes` bytes: header, navigation, a nested article layout with paragraphs, figures
// and inline links, a related-stories sidebar and a footer, repeated in sections.
QString largePage(qsizetype bytes) {
    QString html =
        QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Story</title>"
                       "<meta property=\"og:image\" content=\"/lead.jpg\"><meta name=\"description\" "
                       "content=\"A long story\">"
                       "<meta name=\"author\" content=\"A Reporter\"></head><body><header><nav><ul>");
    for (int i = 0; i < 40; ++i)
        html += QStringLiteral("<li><a href=\"/section/%1\">Section %1</a></li>").arg(i);
    html += QStringLiteral("</ul></nav></header><div class=\"page\"><div class=\"layout\"><main>");
    for (int section = 0; html.size() < bytes; ++section) {
        html += QStringLiteral(
                    "<div class=\"row\"><div class=\"col\"><section class=\"story-part\"><h2>Part %1</h2>")
                    .arg(section);
        for (int p = 0; p < 30; ++p) {
            html += QStringLiteral("<p>") + sentence(p) +
                    QStringLiteral("<a href=\"/more/%1\">a related link</a> ").arg(p) + sentence(p + 1) +
                    QStringLiteral("</p>");
            if (p % 10 == 0)
                html +=
                    QStringLiteral("<figure><img data-src=\"/img/%1-%2.jpg\" src=\"/blank.gif\"><figcaption>"
                                   "Photo: Agency</figcaption></figure>")
                        .arg(section)
                        .arg(p);
        }
        html += QStringLiteral("</section></div><div class=\"sidebar\"><ul>");
        for (int i = 0; i < 20; ++i)
            html +=
                QStringLiteral("<li><a href=\"/other/%1\">Another headline worth a click %1</a></li>").arg(i);
        html += QStringLiteral("</ul></div></div>");
    }
    html += QStringLiteral("</main></div></div><footer><p>Copyright</p></footer></body></html>");
    return html;
}

void extractPage(benchmark::State& state, const QString& html) {
    for (auto _ : state) {
        auto result = halcyra::extractHtml(html, pageUrl, QStringLiteral("Story"));
        if (!result)
            state.SkipWithError("the page yielded nothing");
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(state.iterations() * html.toUtf8().size());
}

void BM_ExtractLargePage(benchmark::State& state) {
    static const QString html = largePage(2 * 1024 * 1024);
    extractPage(state, html);
}
BENCHMARK(BM_ExtractLargePage)->Unit(benchmark::kMillisecond);

void BM_ExtractPageAtTheDownloadCap(benchmark::State& state) {
    static const QString html = largePage(5 * 1024 * 1024 - 64 * 1024);
    extractPage(state, html);
}
BENCHMARK(BM_ExtractPageAtTheDownloadCap)->Unit(benchmark::kMillisecond);

// --- The real-page corpus: parsing alone against the whole of decoding and extraction ---

double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double timed(const std::function<void()>& run) {
    const double start = threadSeconds();
    run();
    return threadSeconds() - start;
}

QString corpusDir() {
    const QString fromEnvironment = qEnvironmentVariable("HALCYRA_READER_CORPUS");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QStringLiteral(HALCYRA_SOURCE_DIR "/../shared/data/readability-pages");
}

struct CorpusPage {
    QByteArray bytes; // as saved
    QByteArray utf8;  // decoded, as the parser gets it
};

std::vector<CorpusPage> loadCorpus() {
    std::vector<CorpusPage> pages;
    const QDir corpus(corpusDir());
    for (const QString& name : corpus.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        QFile file(corpus.filePath(name + QStringLiteral("/source.html")));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        CorpusPage page{file.readAll(), {}};
        const auto text = halcyra::decodePublisherHtml(page.bytes, std::nullopt, QStringLiteral("en"));
        if (!text)
            continue;
        page.utf8 = text->toUtf8();
        pages.push_back(std::move(page));
    }
    return pages;
}

// The parser alone, with the options extraction gives it (no list of parse errors).
void parseOnly(const QByteArray& utf8) {
    GumboOptions options = kGumboDefaultOptions;
    options.max_errors = 0;
    GumboOutput* output =
        gumbo_parse_with_options(&options, utf8.constData(), static_cast<std::size_t>(utf8.size()));
    benchmark::DoNotOptimize(output);
    gumbo_destroy_output(&options, output);
}

void decodeAndExtract(const QByteArray& bytes) {
    const auto text = halcyra::decodePublisherHtml(bytes, std::nullopt, QStringLiteral("en"));
    auto result =
        text ? halcyra::extractHtml(*text, QStringLiteral("http://fakehost/test/page.html"), QString())
             : std::nullopt;
    benchmark::DoNotOptimize(result);
}

double percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
    return values[index];
}

// Each iteration times every page five times both ways, in turns, and keeps each page's medians.
void BM_CorpusExtractionOverParsing(benchmark::State& state) {
    static const std::vector<CorpusPage> pages = loadCorpus();
    if (pages.empty()) {
        state.SkipWithError("no corpus pages (set HALCYRA_READER_CORPUS)");
        return;
    }
    constexpr int rounds = 5;
    std::vector<double> parse(pages.size()), full(pages.size()), overhead(pages.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < pages.size(); ++i) {
            std::vector<double> parseRuns, fullRuns;
            for (int round = 0; round < rounds; ++round) {
                parseRuns.push_back(timed([&] { parseOnly(pages[i].utf8); }));
                fullRuns.push_back(timed([&] { decodeAndExtract(pages[i].bytes); }));
            }
            parse[i] = percentile(parseRuns, 0.5) * 1e3;
            full[i] = percentile(fullRuns, 0.5) * 1e3;
            overhead[i] = full[i] / parse[i] - 1;
        }
    }
    double parseTotal = 0, fullTotal = 0;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        parseTotal += parse[i];
        fullTotal += full[i];
    }
    state.counters["pages"] = static_cast<double>(pages.size());
    state.counters["parse_median_ms"] = percentile(parse, 0.5);
    state.counters["parse_p90_ms"] = percentile(parse, 0.9);
    state.counters["full_median_ms"] = percentile(full, 0.5);
    state.counters["full_p90_ms"] = percentile(full, 0.9);
    state.counters["added_total_pct"] = (fullTotal / parseTotal - 1) * 100;
    state.counters["added_median_pct"] = percentile(overhead, 0.5) * 100;
    state.counters["added_p90_pct"] = percentile(overhead, 0.9) * 100;
}
BENCHMARK(BM_CorpusExtractionOverParsing)->Unit(benchmark::kMillisecond)->Iterations(1);

// --- Hostile pages, and pages at the measurement limits ---

QString repeated(const char* unit, qsizetype times) {
    return QString::fromLatin1(unit).repeated(times);
}

const QString story = QStringLiteral("<article>") + sentence(1) + sentence(2) + QStringLiteral("</article>");

void decodeAndExtractHostile(benchmark::State& state, const QString& body) {
    const QByteArray bytes = (QStringLiteral("<!DOCTYPE html><html><head><title>t</title></head><body>") +
                              body + QStringLiteral("</body></html>"))
                                 .toUtf8();
    const auto shape = halcyra::MarkupShape::measure(std::string_view(bytes.constData(), bytes.size()));
    for (auto _ : state) {
        const auto text = halcyra::decodePublisherHtml(bytes, std::nullopt, QStringLiteral("en"));
        auto result = text ? halcyra::extractHtml(*text, pageUrl, QString()) : std::nullopt;
        benchmark::DoNotOptimize(result);
    }
    state.counters["MiB"] = static_cast<double>(bytes.size()) / (1024.0 * 1024.0);
    state.counters["parsed"] = shape.withinLimits() ? 1 : 0;
}

void registerHostilePages() {
    struct Page {
        const char* name;
        std::function<QString()> body;
    };
    const std::vector<Page> pages = {
        {"50000_nested_divs", [] { return story + repeated("<div>", 50'000); }},
        {"100000_nested_divs", [] { return story + repeated("<div>", 100'000); }},
        {"260000_nested_spans", [] { return story + repeated("<span>", 260'000); }},
        {"nested_tables_and_lists", [] { return story + repeated("<table><tr><td><ul><li>", 20'000); }},
        {"million_unclosed_p", [] { return story + repeated("<p>", 1'000'000); }},
        {"5MB_attribute",
         [] {
             return QStringLiteral("<div data-x=\"") + QString(5'000'000, QLatin1Char('x')) +
                    QStringLiteral("\">") + story + QStringLiteral("</div>");
         }},
        {"200000_tiny_paragraphs",
         [] {
             return story + QStringLiteral("<div>") + repeated("<p>tiny</p>", 200'000) +
                    QStringLiteral("</div>");
         }},
        {"deepest_allowed_nesting", [] { return repeated("<div>", 505) + story; }},
        {"most_items_allowed", [] { return story + repeated("<br>", 399'000); }},
        {"most_work_allowed",
         [] { return story + repeated("<div>", 18) + repeated("<p>item of text</p>", 140'000); }},
        {"stray_end_tags_at_depth",
         [] { return story + repeated("<span>", 500) + repeated("</p>", 11'500); }},
        {"formatting_copied_into_every_block",
         [] {
             QString bolds;
             for (int i = 0; i < 300; ++i)
                 bolds += QStringLiteral("<b id=%1>").arg(i);
             return story + QStringLiteral("<div>") + bolds + QStringLiteral("</div>") +
                    repeated("<div>x</div>", 200'000);
         }},
        {"6000_distinct_attributes",
         [] {
             QString tag = QStringLiteral("<div");
             for (int i = 0; i < 6000; ++i)
                 tag += QStringLiteral(" a%1").arg(i);
             return tag + QStringLiteral(">") + story + QStringLiteral("</div>");
         }},
    };
    for (const Page& page : pages) {
        const auto body = page.body;
        benchmark::RegisterBenchmark(
            (std::string("BM_HostilePage/") + page.name).c_str(),
            [body](benchmark::State& state) { decodeAndExtractHostile(state, body()); })
            ->Unit(benchmark::kMillisecond)
            ->MinTime(0.5);
    }
}

} // namespace

int main(int argc, char** argv) {
    registerHostilePages();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
