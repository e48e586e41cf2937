// Work the translation path does on the UI thread: the host's Chinese script conversion of a whole
// article and the client's chunking of an article before it is sent.
#include "reader_translation/mac_offline_translator.h"
#include "runner/chinese_script_conversion.h"

#include <benchmark/benchmark.h>

using namespace halcyra;

namespace {

// A long article: about `units` UTF-16 code units in paragraphs of a few hundred.
QString article(const QString& sentence, qsizetype units) {
    QString text;
    while (text.size() < units) {
        for (int i = 0; i < 8; ++i)
            text += sentence;
        text += QStringLiteral("\n\n");
    }
    return text;
}

// `sentence` in the other script than `target` asks for; the transform is built before timing.
void convertScript(benchmark::State& state, const char* sentence, const char* target) {
    const QString text = article(QString::fromUtf8(sentence), state.range(0));
    convertChineseScript(QStringLiteral("预熱"), QString::fromLatin1(target));
    for (auto _ : state)
        benchmark::DoNotOptimize(convertChineseScript(text, QString::fromLatin1(target)));
    state.SetItemsProcessed(state.iterations() * text.size());
}

void chunkArticle(benchmark::State& state) {
    const QString text =
        article(QStringLiteral("The city council approved the new budget on Tuesday. "), state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(MacOfflineTranslator::chunks(text));
    state.SetItemsProcessed(state.iterations() * text.size());
}

} // namespace

BENCHMARK_CAPTURE(convertScript, toTraditional, "市议会周二通过了新的预算，用于修缮学校和发展公共交通。",
                  "zh-Hant")
    ->Arg(2'000)
    ->Arg(20'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(convertScript, toSimplified, "市議會週二通過了新的預算，用於修繕學校和發展公共交通。",
                  "zh-Hans")
    ->Arg(2'000)
    ->Arg(20'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(chunkArticle)->Arg(20'000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
