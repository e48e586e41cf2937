// Encoding and decoding of typical channel messages.
#include "embedding/standard_method_codec.h"

#include <benchmark/benchmark.h>

using namespace halcyra;

namespace {

// The loop adds whole phrases until there are at least 1200 UTF-16 units, and left() cuts the text
// to exactly 1200. The sample mixes accented Latin with Chinese, so it is not plain ASCII, and the
// map covers strings, a list and a bool.
MethodCall translateCall() {
    QString text;
    while (text.size() < 1200)
        text += QStringLiteral("Le conseil municipal a voté le budget. 市议会通过了预算。");
    return {"translate", EncodableMap{{"text", text.left(1200)},
                                      {"source", "fr"},
                                      {"target", "zh-Hans"},
                                      {"paragraphs", EncodableList{"1", "2", "3", "4"}},
                                      {"final", true}}};
}

void encodeSetTitle(benchmark::State& state) {
    // Built outside the loop so that only the encoding is timed.
    const MethodCall call{"setTitle", QStringLiteral("HALCYRA News")};
    for (auto _ : state)
        benchmark::DoNotOptimize(StandardMethodCodec::encodeMethodCall(call));
}

void encodeTranslate(benchmark::State& state) {
    const MethodCall call = translateCall();
    qint64 bytes = 0;
    for (auto _ : state) {
        const QByteArray encoded = StandardMethodCodec::encodeMethodCall(call);
        // Throughput is counted in encoded bytes, summed from the real output of each pass.
        bytes += encoded.size();
        benchmark::DoNotOptimize(encoded.data());
    }
    state.SetBytesProcessed(bytes);
}

void decodeTranslate(benchmark::State& state) {
    const QByteArray encoded = StandardMethodCodec::encodeMethodCall(translateCall());
    for (auto _ : state)
        benchmark::DoNotOptimize(StandardMethodCodec::decodeMethodCall(encoded));
    // The input is the same in each pass, so iterations times its size gives the total; encoding
    // it beforehand is not timed.
    state.SetBytesProcessed(state.iterations() * encoded.size());
}

} // namespace

BENCHMARK(encodeSetTitle);
BENCHMARK(encodeTranslate);
BENCHMARK(decodeTranslate);
BENCHMARK_MAIN();
