// A call as App sends it on the window and translation channels: decoded by the codec, then through
// each channel's argument checks, and a Chinese conversion with whatever text and target it carries.

#include "embedding/standard_method_codec.h"
#include "runner/channel_arguments.h"
#include "runner/chinese_script_conversion.h"

#include <cstdint>

using namespace halcyra;

// Building a transliterator compiles its rules (a second or more on a busy machine): done once here, so
// that no input is charged with it.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    (void)convertChineseScript(QStringLiteral("汉字"), QStringLiteral("zh-Hant"));
    (void)convertChineseScript(QStringLiteral("漢字"), QStringLiteral("zh-Hans"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MethodCall call;
    try {
        call = StandardMethodCodec::decodeMethodCall(
            QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    } catch (const CodecError&) {
        return 0;
    }
    (void)windowTitleArgument(call);
    const TranslationCall read = readTranslationCall(call);
    if (read.kind == TranslationCall::Kind::convertChinese)
        (void)convertChineseScript(read.text, read.target);
    return 0;
}
