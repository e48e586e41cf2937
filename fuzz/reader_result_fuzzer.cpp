// A reader result as the reader cache stores it: arbitrary text through fromJsonText. What decodes must
// be written back to the same result (the cache stores what extraction made and reads it again).

#include "reader_extraction/reader_result.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace halcyra;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ReaderResult result;
    try {
        result = ReaderResult::fromJsonText(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const ReaderFormatError&) {
        return 0;
    } catch (const ReaderTypeError&) {
        return 0;
    }
    const QByteArray stored = result.toJsonText().toUtf8();
    if (ReaderResult::fromJsonText(std::string_view(stored.constData(), size_t(stored.size()))) != result)
        std::abort();
    return 0;
}
