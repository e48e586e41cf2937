// A publisher page as it arrives: arbitrary bytes with an arbitrary content type, decoded and then
// extracted. The input is the content-type header value, a line break, one byte that picks the
// article's language, and the body. A result must survive the reader cache (written and read again).

#include "reader_extraction/decode_publisher_html.h"
#include "reader_extraction/extract_html.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

using namespace halcyra;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t lineEnd = input.find('\n');
    if (lineEnd == std::string_view::npos || lineEnd + 1 >= input.size())
        return 0;
    static const std::array<QString, 6> languages = {QStringLiteral("en"),      QStringLiteral("zh-Hans"),
                                                     QStringLiteral("ja"),      QStringLiteral("ko"),
                                                     QStringLiteral("zh-Hant"), QStringLiteral("fr")};
    // An empty header line stands for no content-type header at all.
    const std::string_view header = input.substr(0, lineEnd);
    const std::optional<QString> contentType =
        header.empty() ? std::nullopt
                       : std::optional(QString::fromLatin1(header.data(), qsizetype(header.size())));
    const QString& language = languages[std::uint8_t(input[lineEnd + 1]) % languages.size()];
    const std::string_view body = input.substr(lineEnd + 2);
    const QByteArray bytes(body.data(), qsizetype(body.size()));

    (void)declaredCharset(bytes, contentType);
    const std::optional<QString> html = decodePublisherHtml(bytes, contentType, language);
    if (!html)
        return 0;
    const std::optional<ReaderResult> result = extractHtml(
        *html, QStringLiteral("https://news.example/section/story.html"), QStringLiteral("Story"));
    if (!result)
        return 0;
    const QByteArray stored = result->toJsonText().toUtf8();
    if (ReaderResult::fromJsonText(std::string_view(stored.constData(), size_t(stored.size()))) != *result)
        std::abort();
    return 0;
}
