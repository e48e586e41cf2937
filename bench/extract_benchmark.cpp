// Readable content extraction on large pages: a synthetic news page of about 2 MiB and one at the
// 5 MiB download cap (deep layout, sidebars, link lists, images), and a real page from the corpus.
// Run with --benchmark_repetitions=N to get the median.

#include "reader_extraction/decode_publisher_html.h"
#include "reader_extraction/extract_html.h"

#include <QFile>
#include <QString>
#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

const QString pageUrl = QStringLiteral("https://news.example/world/2025/story.html");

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

void BM_DecodeAndExtractCorpusPage(benchmark::State& state) {
    const auto path = std::filesystem::path(__FILE__).parent_path().parent_path() /
                      "tests/fixtures/reader_corpus/gmw/source.html";
    QFile file(QString::fromStdString(path.string()));
    if (!file.open(QIODevice::ReadOnly)) {
        state.SkipWithError("corpus page not found");
        return;
    }
    const QByteArray bytes = file.readAll();
    for (auto _ : state) {
        const auto text = halcyra::decodePublisherHtml(bytes, std::nullopt, QStringLiteral("zh-Hans"));
        auto result =
            text ? halcyra::extractHtml(*text, QStringLiteral("http://fakehost/test/page.html"), QString())
                 : std::nullopt;
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_DecodeAndExtractCorpusPage)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
